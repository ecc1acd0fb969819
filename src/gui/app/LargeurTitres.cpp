#include "gui/app/LargeurTitres.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

namespace pelavorine {

namespace {
// The title bar's icon, its three buttons and their margins, as window managers draw them.
constexpr int kBordsDeTitre = 110;
} // namespace

int LargeurTitres::LargeurPourTitre(const QWidget& fenetre) {
    QFont gras = QApplication::font();
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(fenetre.windowTitle().trimmed()) + kBordsDeTitre;
}

void LargeurTitres::Elargir(QWidget& fenetre) {
    const int voulue = std::min(LargeurPourTitre(fenetre), fenetre.maximumWidth());
    if (fenetre.width() >= voulue) return;
    fenetre.resize(voulue, fenetre.height());
}

bool LargeurTitres::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::Show && objet->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objet);
        const Qt::WindowType type = w->windowType();
        // The system's own windows (files, printer, message boxes) size themselves.
        if ((type == Qt::Dialog || type == Qt::Tool) &&
            QByteArray(w->metaObject()->className()).startsWith("pelavorine::"))
            Elargir(*w);
    }
    return QObject::eventFilter(objet, event);
}

} // namespace pelavorine
