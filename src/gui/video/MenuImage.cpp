/*
 * Builds the image window's pop-up menu: an inactive title entry, the window's commands, an
 * "Edition" submenu, and then Vecteurs and Aide behind separators. Each action gets an objectName
 * so the window can find it with findChild and connect it; the menu does nothing by itself. Texts
 * are translated in the "MenuImage" context.
 */
#include "gui/video/MenuImage.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace pelavorine {

namespace {

QAction* Entree(QMenu* menu, const char* nom, const char* texte) {
    // The untranslated text is the lookup key. The objectName is set separately, so lookups do not
    // depend on the language.
    QAction* a = menu->addAction(QCoreApplication::translate("MenuImage", texte));
    a->setObjectName(QString::fromLatin1(nom));
    return a;
}

} // namespace

QMenu* CreerMenuImage(QWidget* parent) {
    auto* menu = new QMenu(QCoreApplication::translate("MenuImage", "-- IMAGE --"), parent);
    menu->setObjectName(QStringLiteral("PopupMenuImage"));
    // The title heads the pop-up as its first, inactive entry, like the tools' menus.
    Entree(menu, "ItemTitre", "-- IMAGE --")->setEnabled(false);
    Entree(menu, "ActionOptimiser", "Optimiser");
    Entree(menu, "ActionOrigine", "Origine");
    Entree(menu, "ActionEtalonnage", "Étalonnage");
    Entree(menu, "ActionMvtRelatif", "Mvt. Relatif");
    Entree(menu, "ActionTemporel", "Temporel");
    Entree(menu, "ActionPointeur", "Pointeur");
    QMenu* edition = menu->addMenu(QCoreApplication::translate("MenuImage", "Edition"));
    edition->setObjectName(QStringLiteral("MenuEdition"));
    // The submenu's own action is named as well, so it can be found like the others.
    edition->menuAction()->setObjectName(QStringLiteral("ItemEdition"));
    Entree(edition, "ActionNouvelleImage", "Nouvelle image");
    Entree(edition, "ActionReinitialiser", "Réinitialiser");
    Entree(edition, "ActionPreferences", "Préférences");
    menu->addSeparator();
    Entree(menu, "ActionVecteurs", "Vecteurs");
    menu->addSeparator();
    QAction* aide = Entree(menu, "ActionAide", "Aide");
    // Shown beside the entry; the window itself answers F1, so the key stays local here.
    aide->setShortcut(QKeySequence(Qt::Key_F1));
    aide->setShortcutContext(Qt::WidgetShortcut);
    return menu;
}

} // namespace pelavorine
