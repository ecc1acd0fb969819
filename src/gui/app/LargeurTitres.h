#pragma once

#include <QObject>

class QWidget;

namespace pelavorine {

// Installed on the application: each of the program's own windows with a title bar (dialogs
// and tool windows) opens at least wide enough for the window manager to show its whole title
// beside the icon and the buttons, instead of "Quit… giciel".
class LargeurTitres : public QObject {
public:
    using QObject::QObject;

    // The width a window needs for its title: the title in a bold face plus the bar's icon and
    // three buttons.
    static int LargeurPourTitre(const QWidget& fenetre);
    // Widens a window that is narrower than its title and that may be widened.
    static void Elargir(QWidget& fenetre);

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
};

} // namespace pelavorine
