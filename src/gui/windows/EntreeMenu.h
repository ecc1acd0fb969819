#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace pelavorine {

// An entry of a tool's pop-up menu, named for the tests; the action (none for a title) runs
// in the tool's context, so it is dropped with the tool.
inline QAction* AjouterEntree(QMenu* menu, QObject* contexte, const char* nom, const QString& texte,
                              std::function<void()> action) {
    QAction* a = menu->addAction(texte);
    a->setObjectName(QString::fromLatin1(nom));
    if (action) QObject::connect(a, &QAction::triggered, contexte, std::move(action));
    return a;
}

} // namespace pelavorine
