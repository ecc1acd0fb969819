/*
 * Edits a copy of the icon bar's configuration. Each control changes configuration_, pushes the
 * whole copy to the bar with Appliquer, and then rebuilds the list, keeping the selection on the
 * row the change reports. depart_ keeps the configuration as it was at opening. Every way of
 * closing goes through done, which compares the two and, when they differ and the user agrees,
 * writes the copy to the settings. The bar already shows the changes whatever the answer.
 */
#include "gui/app/DialogueIcones.h"

#include "core/configuration/StockageConfiguration.h"
#include "gui/app/Aide.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/ui/BoitesMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

constexpr const char* kPageAide = "\\Interface\\PersonnaliserIcones.htm";

using B = ConfigurationIcones::Boutons;

// Linear search of the bar's actions by object name. Returns nullptr when no action has that name,
// for example a name held in the configuration that the bar does not have.
QAction* Action(const QToolBar* barre, const QString& nom) {
    for (QAction* a : barre->actions())
        if (a->objectName() == nom) return a;
    return nullptr;
}

} // namespace

// depart_ is initialised from configuration_. This works because configuration_ is declared before
// depart_, so it is built first.
DialogueIcones::DialogueIcones(BarreDesIcones& barre, StockageConfiguration& stockage,
                               QWidget* parent)
    : QDialog(parent), barre_(barre), stockage_(stockage),
      configuration_(barre.ConfigurationActuelle()), depart_(configuration_) {
    setWindowTitle(tr(" Barre d'icônes"));
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("ListeIcones"));
    liste_->setIconSize(QSize(24, 24));
    liste_->setMinimumSize(300, 360);

    const auto bouton = [this](const QString& texte, const char* nom) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        // Not auto-default, so Enter goes to Fermer, the default button, rather than to whichever
        // button has focus.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* afficher = bouton(tr("Afficher"), "Afficher");
    QPushButton* masquer = bouton(tr("Masquer"), "Masquer");
    QPushButton* haut = bouton(tr("Haut"), "Haut");
    QPushButton* bas = bouton(tr("Bas"), "Bas");
    total_ = bouton(tr("Total"), "Total");
    total_->setCheckable(true);
    QPushButton* aide = bouton(tr("Aide"), "Aide");
    QPushButton* fermer = bouton(tr("Fermer"), "Fermer");
    fermer->setDefault(true);

    bordures_ = new QCheckBox(tr(" Afficher les bordures"), this);
    // These initial states are set before the signals are connected below, so setting them does
    // not call Changer or alter the configuration.
    bordures_->setChecked(configuration_.etat & ConfigurationIcones::Bordures);
    auto* boutons = new QGroupBox(this);
    grands_ = new QRadioButton(tr(" Grands boutons"), boutons);
    sansLegende_ = new QRadioButton(tr(" Petits boutons sans légende"), boutons);
    avecLegende_ = new QRadioButton(tr(" Petits boutons avec légende"), boutons);
    const B look = configuration_.LesBoutons();
    grands_->setChecked(look == B::Grands);
    sansLegende_->setChecked(look == B::PetitsSansLegende);
    avecLegende_->setChecked(look == B::PetitsAvecLegende);
    auto* lignesBoutons = new QVBoxLayout(boutons);
    // The three radio buttons share one parent, so they are mutually exclusive.
    for (QRadioButton* r : {grands_, sansLegende_, avecLegende_})
        lignesBoutons->addWidget(r);

    auto* droite = new QVBoxLayout;
    for (QPushButton* b : {afficher, masquer, haut, bas, total_})
        droite->addWidget(b);
    droite->addSpacing(8);
    droite->addWidget(bordures_);
    droite->addWidget(boutons);
    droite->addStretch();
    droite->addWidget(aide);
    droite->addWidget(fermer);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(liste_, 1);
    layout->addLayout(droite);

    connect(afficher, &QPushButton::clicked, this, [this] {
        configuration_.Montrer(Courante(), true);
        Changer(Courante());
    });
    connect(masquer, &QPushButton::clicked, this, [this] {
        configuration_.Montrer(Courante(), false);
        Changer(Courante());
    });
    // Monter and Descendre return the row where the moved icon lands, so the selection follows the
    // icon.
    connect(haut, &QPushButton::clicked, this,
            [this] { Changer(configuration_.Monter(Courante())); });
    connect(bas, &QPushButton::clicked, this,
            [this] { Changer(configuration_.Descendre(Courante())); });
    // Connected on toggled rather than clicked, so the checkable button's new state is what Total
    // receives.
    connect(total_, &QPushButton::toggled, this, [this](bool enfonce) {
        configuration_.Total(enfonce);
        Changer(Courante());
    });
    connect(bordures_, &QCheckBox::toggled, this, [this](bool oui) {
        configuration_.FixerBordures(oui);
        Changer(Courante());
    });
    const auto choisir = [this](QRadioButton* r, B b) {
        // toggled also fires for the button being switched off. Only the button switched on sets
        // the look, so each change of look is applied once.
        connect(r, &QRadioButton::toggled, this, [this, b](bool oui) {
            if (!oui) return;
            configuration_.FixerBoutons(b);
            Changer(Courante());
        });
    };
    choisir(grands_, B::Grands);
    choisir(sansLegende_, B::PetitsSansLegende);
    choisir(avecLegende_, B::PetitsAvecLegende);
    const auto ouvrirAide = [] { Aide::Ouvrir(QString::fromLatin1(kPageAide)); };
    connect(aide, &QPushButton::clicked, this, ouvrirAide);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, ouvrirAide);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

    // The list starts with the first row selected.
    Remplir(0);
}

int DialogueIcones::Courante() const {
    return liste_->currentRow();
}

void DialogueIcones::Remplir(int courante) {
    liste_->clear();
    const QToolBar* barre = barre_.Barre();
    for (const IconeConfiguree& i : configuration_.icones) {
        auto* item = new QListWidgetItem(liste_);
        const QAction* a = Action(barre, i.nom);
        // A row counts as a separator when the configuration marks it so, or when the bar's action
        // of that name is a separator.
        if (i.separateur || (a && a->isSeparator())) {
            item->setText(tr(" SÉPARATEUR "));
        } else if (a) {
            item->setIcon(a->icon());
            item->setText(a->toolTip());
        } else {
            // A name with no matching action on the bar is shown as it stands, with no picture.
            item->setText(i.nom);
        }
        // Hidden icons in grey italics.
        item->setData(Qt::UserRole, i.visible);
        if (!i.visible) {
            QFont f = item->font();
            f.setItalic(true);
            item->setFont(f);
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    // Keeps the selection on the same row after the rebuild, clamped to the list. For example,
    // courante -1 (no selection) becomes row 0, and courante 9 on a 9-row list becomes row 8.
    if (liste_->count() > 0) liste_->setCurrentRow(std::clamp(courante, 0, liste_->count() - 1));
}

void DialogueIcones::Changer(int courante) {
    // The whole configuration is applied each time, not just the latest change.
    barre_.Appliquer(configuration_);
    Remplir(courante);
}

void DialogueIcones::done(int resultat) {
    // Fermer, Escape and the title bar all end here. Declining the question leaves the bar as
    // changed but does not touch the settings.
    if (Modifie() && BoitesMessages::Question(this, tr("Enregistrer les modifications"), true)) {
        configuration_.Ecrire(stockage_);
        stockage_.Synchroniser();
    }
    QDialog::done(resultat);
}

} // namespace pelavorine
