/*
 * Builds a main window's toolbar from IconesDuBureau and keeps it in step with the stored settings
 * and the menu states. Each icon becomes an action stored in icones_ under its command. Two
 * commands open a window menu through MenuBureau with a fixed tag, and the others emit
 * commandeChoisie. Every button gets this object as its event filter so that its hint is placed by
 * MontrerBulle, which is why PreparerBouton must run again for each button the toolbar recreates.
 * ConfigurationActuelle and Appliquer convert between the bar and a ConfigurationIcones (order,
 * visibility, size, captions, borders), which is read and written through the stored settings.
 */
#include "gui/app/BarreDesIcones.h"

#include "core/bureau/ActivationMenus.h"
#include "core/configuration/StockageConfiguration.h"
#include "gui/app/MenuBureau.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVariant>

namespace pelavorine {

namespace {

using C = Commande;

// Icon edge in pixels; Appliquer picks the large size when the Grands flag is set.
constexpr int kPetits = 24;
constexpr int kGrands = 36;
// The desk's bar knows its icon bar through this property.
constexpr const char* kPropriete = "barreDesIcones";
// An icon whose caption stands for its picture shows it in every look.
constexpr const char* kLegendeFixe = "legendeFixe";
// An icon with a negative tag is never shown.
constexpr const char* kTag = "tag";

// The picture of an icon: its drawing in the icons folder; the initials of its hint when the
// drawing is missing (a program folder without its pictures still has a usable bar).
QIcon Image(const QString& dossier, const IconeBureau& icone, const QString& bulle) {
    const QString fichier = QDir(dossier).filePath(QString::fromLatin1(icone.nom) + ".svg");
    if (QFileInfo::exists(fichier)) return QIcon(fichier);
    QString initiales;
    for (const QString& mot : bulle.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (mot.size() > 2 && initiales.size() < 3) initiales += mot.front().toUpper();
    // A hint with no such word falls back to its first two characters.
    if (initiales.isEmpty()) initiales = bulle.left(2);
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, initiales);
    return QIcon(image);
}

} // namespace

BarreDesIcones::BarreDesIcones(QMainWindow& bureau, const MenuBureau& menus, bool ingenieur,
                               const QString& dossierIcones)
    : bureau_(bureau), menus_(menus) {
    barre_ = bureau_.addToolBar(tr("Barre des icônes"));
    barre_->setObjectName(QStringLiteral("BarreIcones"));
    barre_->setMovable(false);
    barre_->setIconSize(QSize(kPetits, kPetits));
    // Stored on the toolbar so that De can find this object from the QToolBar alone.
    barre_->setProperty(kPropriete, QVariant::fromValue<QObject*>(this));
    // Starts with the font for a 1024-pixel-wide screen, which is 7 points.
    FixerLargeurEcran(1024);
    for (const IconeBureau& i : IconesDuBureau()) {
        const QString bulle = QCoreApplication::translate("MenusBureau", i.bulle);
        QAction* a = barre_->addAction(Image(dossierIcones, i, bulle), bulle);
        a->setObjectName(QString::fromLatin1(i.nom));
        a->setToolTip(bulle);
        a->setVisible(i.visibleParDefaut);
        // An icon with a caption shows it under its picture.
        if (i.legende) {
            a->setIconText(QString::fromUtf8(i.legende));
            a->setProperty(kLegendeFixe, true);
        }
        // Prepared right after adding, once the toolbar has made the button for this action.
        PreparerBouton(a);
        icones_.insert(i.commande, a);
        if (i.commande == C::ChoisirMosaique || i.commande == C::ChoisirCalibrage) {
            // These two commands open a menu under their icon instead of emitting a command; the
            // tag is passed to MontrerMenuFenetre.
            const int tag = i.commande == C::ChoisirMosaique ? 200 : 100;
            connect(a, &QAction::triggered, this, [this, a, tag] { MontrerPopup(a, tag); });
        } else {
            if (i.commande == C::NotationIngenieur) {
                // The NotationIngenieur icon is checkable and starts checked from the ingenieur
                // argument.
                a->setCheckable(true);
                a->setChecked(ingenieur);
            }
            connect(a, &QAction::triggered, this,
                    [this, c = i.commande] { emit commandeChoisie(c); });
        }
    }
}

void BarreDesIcones::PreparerBouton(QAction* a) {
    QWidget* w = barre_->widgetForAction(a);
    // No widget for the action means there is nothing to prepare yet.
    if (!w) return;
    w->setObjectName(a->objectName());
    w->setAccessibleName(a->toolTip());
    // Removed first, so a button prepared again keeps a single filter.
    w->removeEventFilter(this);
    w->installEventFilter(this); // its hint is placed here
    if (auto* bouton = qobject_cast<QToolButton*>(w)) {
        // Buttons are flat (auto-raise) unless the Bordures flag is set.
        bouton->setAutoRaise(!(etat_ & ConfigurationIcones::Bordures));
        if (a->property(kLegendeFixe).toBool())
            bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
}

BarreDesIcones* BarreDesIcones::De(const QToolBar* barre) {
    return barre ? qobject_cast<BarreDesIcones*>(barre->property(kPropriete).value<QObject*>())
                 : nullptr;
}

void BarreDesIcones::FixerLargeurEcran(int largeur) {
    QFont police = barre_->font();
    // Below 1000 pixels of width, captions use 6 points; otherwise they use 7.
    police.setPointSize(largeur < 1000 ? 6 : 7);
    barre_->setFont(police);
}

ConfigurationIcones BarreDesIcones::ConfigurationActuelle() const {
    ConfigurationIcones c;
    c.etat = etat_;
    // Records every action in bar order, separators included, with its tag and visibility.
    for (QAction* a : barre_->actions())
        c.icones.append(
            {a->objectName(), a->property(kTag).toInt(), a->isSeparator(), a->isVisible()});
    return c;
}

void BarreDesIcones::Appliquer(const ConfigurationIcones& configuration) {
    // The order: the icons named, then the others as they were.
    QList<QAction*> avant = barre_->actions();
    QList<QAction*> ordre;
    for (const IconeConfiguree& i : configuration.icones)
        for (QAction* a : avant)
            if (a->objectName() == i.nom && !ordre.contains(a)) {
                ordre << a;
                // A negative tag keeps an icon hidden whatever the configuration says; actions not
                // named keep their visibility.
                a->setVisible(i.visible && a->property(kTag).toInt() >= 0);
                break;
            }
    for (QAction* a : avant)
        if (!ordre.contains(a)) ordre << a;
    // The bar is rebuilt only when the order changed; otherwise the existing buttons are kept.
    if (ordre != avant) {
        // The bar makes a new button for an action put back: each is prepared again.
        // The old buttons go later: they lose their names now, so that the new ones are
        // the ones found by name.
        for (QAction* a : avant) {
            if (QWidget* w = barre_->widgetForAction(a)) {
                w->setObjectName(QString());
                w->removeEventFilter(this);
            }
            barre_->removeAction(a);
        }
        barre_->addActions(ordre);
    }
    etat_ = configuration.etat;
    const int taille = (etat_ & ConfigurationIcones::Grands) ? kGrands : kPetits;
    barre_->setIconSize(QSize(taille, taille));
    barre_->setToolButtonStyle((etat_ & ConfigurationIcones::Legendes) ? Qt::ToolButtonTextUnderIcon
                                                                       : Qt::ToolButtonIconOnly);
    // Every button is prepared again, since the order, size or border flag may have changed its
    // widget or style.
    for (QAction* a : ordre)
        PreparerBouton(a);
}

bool BarreDesIcones::LireConfigurationIcones(const StockageConfiguration& stockage) {
    ConfigurationIcones c = ConfigurationActuelle();
    // If reading fails, the bar is left as it is and false is returned.
    if (!c.Lire(stockage)) return false;
    Appliquer(c);
    return true;
}

void BarreDesIcones::EcrireConfigurationIcones(StockageConfiguration& stockage) const {
    ConfigurationActuelle().Ecrire(stockage);
}

BarreDesIcones::~BarreDesIcones() {
    // The buttons' filters are taken off before this object goes.
    for (QAction* a : barre_->actions())
        if (QWidget* w = barre_->widgetForAction(a)) w->removeEventFilter(this);
}

void BarreDesIcones::Actualiser(const ActivationMenus& etats,
                                const std::function<bool(Commande)>& disponible) const {
    for (auto it = icones_.cbegin(); it != icones_.cend(); ++it) {
        // An icon is enabled only when icons are active overall and its command is available;
        // MosaiqueGenerale also needs IconeMosaiqueActive.
        bool active = etats.IconesActives() && disponible(it.key());
        if (it.key() == C::MosaiqueGenerale) active = active && etats.IconeMosaiqueActive();
        it.value()->setEnabled(active);
    }
}

void BarreDesIcones::MontrerPopup(QAction* icone, int tag) {
    QWidget* bouton = barre_->widgetForAction(icone);
    // The menu opens at the button's bottom-left corner, or at the cursor when the action has no
    // widget.
    menus_.MontrerMenuFenetre(tag, bouton ? bouton->mapToGlobal(QPoint(0, bouton->height()))
                                          : QCursor::pos());
}

void BarreDesIcones::MontrerBulle(QWidget* bouton) {
    if (bouton->toolTip().isEmpty()) return;
    QToolTip::showText(bouton->mapToGlobal(QPoint(0, bouton->height())), bouton->toolTip(), bouton);
    QWidget* bulle = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) bulle = w;
    if (!bulle) return;
    // Just below the icon, or above it when the current window fills the desk.
    const bool dessus = fenetreAgrandie && fenetreAgrandie();
    bulle->move(
        bouton->mapToGlobal(dessus ? QPoint(0, -bulle->height()) : QPoint(0, bouton->height())));
}

bool BarreDesIcones::eventFilter(QObject* objet, QEvent* event) {
    // Only tooltip events of the bar's own child widgets are handled, and they are consumed so
    // that Qt shows no tooltip of its own.
    if (event->type() == QEvent::ToolTip && objet->isWidgetType() && objet->parent() == barre_) {
        MontrerBulle(static_cast<QWidget*>(objet));
        return true;
    }
    return QObject::eventFilter(objet, event);
}

} // namespace pelavorine
