/*
 * A five-tab options dialog that edits a ChoixOptions built from the configuration, the work and
 * the system's base colour. Lire copies the stored values into the controls when the dialog opens.
 * The tint, colour and standard-colour controls change the ChoixOptions at once and repaint
 * through MontrerCouleurs, which also calls couleursChangees if set. Every other control is copied
 * back by Ecrire only on Ok. accept asks whether to save as defaults before Valider; reject calls
 * Annuler. Both then call couleursChangees again, so its receiver sees the colours that remain.
 */
#include "gui/app/TFicheOptions.h"

#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/configuration/Teintes.h"
#include "gui/app/Aide.h"
#include "gui/app/TeintesDialogues.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/CouleursWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

// The help page of each page, in page order; the number display belongs to the display.
constexpr const char* kPagesAide[] = {
    "\\Interface\\OptionsAffichage.htm", "\\Interface\\OptionsCouleurs.htm",
    "\\Interface\\OptionsAffichage.htm", "\\Interface\\OptionsDefaut.htm",
    "\\Interface\\OptionsDossiers.htm"};

// Upper bound of the refresh-mode spin box, whose range is 0 to 20.
constexpr int kEcranMax = 20;

std::int32_t CouleurSysteme() {
    // The base colour of the application palette, turned into the Windows form the options use, is
    // the system colour given to the ChoixOptions.
    return VersWindows(QApplication::palette().color(QPalette::Base));
}

QCheckBox* Case(const QString& texte, const char* nom, QWidget* parent) {
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(QString::fromLatin1(nom));
    return c;
}

void PeindreBouton(QPushButton* bouton, std::int32_t couleur) {
    // The button's background shows the colour through a style sheet; name() gives the colour as
    // #rrggbb.
    bouton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; }").arg(DepuisWindows(couleur).name()));
}

} // namespace

TFicheOptions::TFicheOptions(Configuration& configuration, Travail& travail,
                             StockageConfiguration& stockage, QWidget* parent)
    : QDialog(parent), config_(configuration), stockage_(stockage),
      choix_(configuration, travail, CouleurSysteme()) {
    setWindowTitle(tr("Options de configuration"));
    pages_ = new QTabWidget(this);

    // "Affichage"
    auto* affichage = new QWidget(pages_);
    auto* groupeAffichage = new QGroupBox(tr("Options d'affichage"), affichage);
    grille_ = Case(tr(" Afficher la grille"), "grille", groupeAffichage);
    discontinuites_ = Case(tr(" Effacer les discontinuïtés"), "discontinuites", groupeAffichage);
    origines_ = Case(tr(" Afficher les origines des axes (niveau 0)"), "origines", groupeAffichage);
    pointsEspaces_ =
        Case(tr(" Styles combinés en points espacés"), "pointsEspaces", groupeAffichage);
    menusOutils_ = Case(tr(" Menus des outils toujours visibles"), "menusOutils", groupeAffichage);
    arrondi_ = Case(tr(" Arrondir les facteurs d'échelle"), "arrondi", groupeAffichage);
    grecques_ = Case(tr(" Utiliser les lettres grecques"), "grecques", groupeAffichage);
    auto* libelleEcran = new QLabel(
        tr("Mode de rafraîchissement d'écran.  (changer en cas d'anomalie)"), groupeAffichage);
    ecran_ = new QSpinBox(groupeAffichage);
    ecran_->setObjectName(QStringLiteral("ecran"));
    ecran_->setRange(0, kEcranMax);
    ecran_->setToolTip(
        tr("A incrémenter en cas d'anomalie d'effacement en acquisition permanente"));
    libelleEcran->setBuddy(ecran_);
    {
        auto* l = new QVBoxLayout(groupeAffichage);
        for (QCheckBox* c : {grille_, discontinuites_, origines_, pointsEspaces_, menusOutils_,
                             arrondi_, grecques_})
            l->addWidget(c);
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(libelleEcran);
        ligne->addWidget(ecran_);
        ligne->addStretch();
        l->addLayout(ligne);
        (new QVBoxLayout(affichage))->addWidget(groupeAffichage);
    }
    pages_->addTab(affichage, tr("Affichage"));

    // "Couleurs"
    auto* couleurs = new QWidget(pages_);
    auto* dialogues = new QGroupBox(tr("Boîtes de dialogue"), couleurs);
    auto* nuances = new QGroupBox(tr("Nuances de couleur"), dialogues);
    auto* grilleNuances = new QGridLayout(nuances);
    // The tints fill columns of four rows: tint 5, for example, goes to row 1 of column 1.
    for (int t = 0; t < Teintes::Nombre; ++t) {
        auto* r = new QRadioButton(Teintes::Nom(t), nuances);
        r->setObjectName(QStringLiteral("teinte%1").arg(t));
        teintes_ << r;
        grilleNuances->addWidget(r, t % 4, t / 4);
        connect(r, &QRadioButton::toggled, this, [this, t](bool oui) {
            // toggled also fires for the button that goes off; only the one turned on changes the
            // tint.
            if (!oui) return;
            choix_.ChoisirTeinte(t);
            // A tint can change the black-and-white setting, so the box follows the ChoixOptions.
            noirEtBlanc_->setChecked(choix_.valeurs.noirEtBlanc);
            MontrerCouleurs();
        });
    }
    (new QVBoxLayout(dialogues))->addWidget(nuances);

    auto* ligneEtat = new QGroupBox(tr("Ligne d'état"), couleurs);
    couleurEtat_ = new QPushButton(tr("Couleur de fond"), ligneEtat);
    couleurEtat_->setObjectName(QStringLiteral("couleurEtat"));
    (new QVBoxLayout(ligneEtat))->addWidget(couleurEtat_);
    connect(couleurEtat_, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog gives an invalid colour and nothing changes.
        const QColor c = QColorDialog::getColor(DepuisWindows(choix_.valeurs.couleurEtat), this);
        if (c.isValid()) ChoisirCouleurEtat(c);
    });

    auto* fenetres = new QGroupBox(tr("Fenêtres d'affichage"), couleurs);
    couleurFond_ = new QPushButton(tr("Couleur de fond"), fenetres);
    couleurFond_->setObjectName(QStringLiteral("couleurFond"));
    standard_ = Case(tr(" Prendre les couleurs standard de Windows"), "standard", fenetres);
    noirEtBlanc_ = Case(tr(" Fenêtres en noir et blanc"), "noirEtBlanc", fenetres);
    {
        auto* l = new QVBoxLayout(fenetres);
        l->addWidget(couleurFond_);
        l->addWidget(standard_);
        l->addWidget(noirEtBlanc_);
    }
    connect(couleurFond_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(DepuisWindows(choix_.valeurs.couleurFond), this);
        if (c.isValid()) ChoisirCouleurFond(c);
    });
    // clicked fires only on a user's action, so the setChecked calls in Lire and
    // ChoisirCouleurFond do not come back here.
    connect(standard_, &QCheckBox::clicked, this, [this](bool oui) {
        choix_.PrendreCouleursStandard(oui);
        MontrerCouleurs();
    });
    // The flag goes to the values at once, with no repaint, since the colour buttons do not show
    // it.
    connect(noirEtBlanc_, &QCheckBox::clicked, this,
            [this](bool oui) { choix_.valeurs.noirEtBlanc = oui; });
    {
        auto* l = new QVBoxLayout(couleurs);
        l->addWidget(dialogues);
        l->addWidget(ligneEtat);
        l->addWidget(fenetres);
    }
    pages_->addTab(couleurs, tr("Couleurs"));

    // "Nombres"
    auto* nombres = new QWidget(pages_);
    auto* groupeNombres = new QGroupBox(tr(" Affichage des valeurs numériques "), nombres);
    auto* libelleChiffres = new QLabel(tr("Nb de chiffres à afficher"), groupeNombres);
    chiffres_ = new QSpinBox(groupeNombres);
    chiffres_->setObjectName(QStringLiteral("chiffres"));
    // The digit count can only take values between the ChoixOptions bounds.
    chiffres_->setRange(ChoixOptions::ChiffresMin, ChoixOptions::ChiffresMax);
    libelleChiffres->setBuddy(chiffres_);
    ingenieur_ = Case(tr(" Utiliser la notation ingénieur"), "ingenieur", groupeNombres);
    sansZeros_ =
        Case(tr(" Supprimer les zéros en fin de partie décimale"), "sansZeros", groupeNombres);
    sansZeros_->setToolTip(tr("Ex: 17.500  devient  17.5"));
    seuil_ = Case(tr(" Utiliser un seuil de validité "), "seuil", groupeNombres);
    seuil_->setToolTip(tr("Affichage de 0+ ou 0- pour les très faibles valeurs des tableaux"));
    {
        auto* l = new QVBoxLayout(groupeNombres);
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(libelleChiffres);
        ligne->addWidget(chiffres_);
        ligne->addStretch();
        l->addLayout(ligne);
        for (QCheckBox* c : {ingenieur_, sansZeros_, seuil_})
            l->addWidget(c);
        (new QVBoxLayout(nombres))->addWidget(groupeNombres);
    }
    pages_->addTab(nombres, tr("Nombres"));

    // "Défaut"
    auto* defaut = new QWidget(pages_);
    auto* groupeDefaut = new QGroupBox(tr("Options prises par défaut"), defaut);
    casse_ = Case(tr(" Distinction minuscules/majuscules"), "casse", groupeDefaut);
    historique_ = Case(tr(" Afficher liste historique des fichiers"), "historique", groupeDefaut);
    discret_ = Case(tr(" Acquisition en style discret"), "discret", groupeDefaut);
    vesk_ = Case(tr(" Activer la détection Vesk"), "vesk", groupeDefaut);
    // Hidden, the box is still filled by Lire and read by Ecrire, so the stored setting goes
    // through unchanged.
    vesk_->hide(); // the automatic identification keeps its setting without a control
    {
        auto* l = new QVBoxLayout(groupeDefaut);
        for (QCheckBox* c : {casse_, historique_, discret_, vesk_})
            l->addWidget(c);
        (new QVBoxLayout(defaut))->addWidget(groupeDefaut);
    }
    pages_->addTab(defaut, tr("Défaut"));

    // "Dossiers"
    auto* dossiers = new QWidget(pages_);
    {
        auto* l = new QGridLayout(dossiers);
        // Each directory takes two grid rows: its label across both columns on row 2×rang, its
        // field and button on the row below. The two directories use rows 0 to 3, and the stretch
        // on row 4 keeps them at the top.
        const auto ligne = [this, dossiers, l](int rang, const QString& libelle, const char* nom) {
            auto* champ = new QLineEdit(dossiers);
            champ->setObjectName(QString::fromLatin1(nom));
            auto* etiquette = new QLabel(libelle, dossiers);
            etiquette->setBuddy(champ);
            auto* parcourir = new QPushButton(tr("Parcourir"), dossiers);
            parcourir->setObjectName(QString::fromLatin1(nom) + QStringLiteral("Parcourir"));
            // Without auto-default, Enter in a field triggers Ok, the default button, and not
            // "Parcourir".
            parcourir->setAutoDefault(false);
            l->addWidget(etiquette, 2 * rang, 0, 1, 2);
            l->addWidget(champ, 2 * rang + 1, 0);
            l->addWidget(parcourir, 2 * rang + 1, 1);
            connect(parcourir, &QPushButton::clicked, this, [this, champ] { Parcourir(champ); });
            return champ;
        };
        travail_ = ligne(0, tr("Répertoire de travail"), "dossierTravail");
        images_ = ligne(1, tr("Répertoire fichiers images"), "dossierImages");
        l->setRowStretch(4, 1);
    }
    pages_->addTab(dossiers, tr("Dossiers"));

    auto* rangee = new QDialogButtonBox(this);
    QPushButton* ok = rangee->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    rangee->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    rangee->addButton(tr("Aide"), QDialogButtonBox::HelpRole);
    connect(rangee, &QDialogButtonBox::accepted, this, &TFicheOptions::accept);
    connect(rangee, &QDialogButtonBox::rejected, this, &TFicheOptions::reject);
    // The help button and F1 open the page of the tab being shown.
    const auto aide = [this] { Aide::Ouvrir(PageAide()); };
    connect(rangee, &QDialogButtonBox::helpRequested, this, aide);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, aide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(rangee);
    Lire();
    MontrerCouleurs();
}

QString TFicheOptions::PageAide() const {
    // The index is clamped into the table: -1, with no current tab, gives the first page.
    const int page =
        std::clamp(pages_->currentIndex(), 0, static_cast<int>(std::size(kPagesAide)) - 1);
    return QString::fromLatin1(kPagesAide[page]);
}

void TFicheOptions::Lire() {
    const ValeursOptions& v = choix_.valeurs;
    grille_->setChecked(v.grille);
    discontinuites_->setChecked(v.discontinuites);
    origines_->setChecked(v.origines);
    pointsEspaces_->setChecked(v.pointsEspaces);
    menusOutils_->setChecked(v.menusOutils);
    arrondi_->setChecked(v.arrondiFacteurs);
    grecques_->setChecked(v.lettresGrecques);
    ecran_->setValue(v.ecran);
    for (int t = 0; t < teintes_.size(); ++t) {
        // Blocked signals keep the toggled handler from calling ChoisirTeinte and repainting while
        // the buttons are only being set.
        const QSignalBlocker bloque(teintes_[t]);
        teintes_[t]->setChecked(t == v.teinte);
    }
    standard_->setChecked(v.couleursStandard);
    noirEtBlanc_->setChecked(v.noirEtBlanc);
    chiffres_->setValue(v.chiffres);
    ingenieur_->setChecked(v.ingenieur);
    sansZeros_->setChecked(v.sansZeros);
    seuil_->setChecked(v.seuilValidite);
    casse_->setChecked(v.casse);
    historique_->setChecked(v.historique);
    discret_->setChecked(v.styleDiscret);
    vesk_->setChecked(v.identificationCapteurs);
    travail_->setText(v.dossierTravail);
    images_->setText(v.dossierImages);
}

void TFicheOptions::Ecrire() {
    ValeursOptions& v = choix_.valeurs;
    v.grille = grille_->isChecked();
    v.discontinuites = discontinuites_->isChecked();
    v.origines = origines_->isChecked();
    v.pointsEspaces = pointsEspaces_->isChecked();
    v.menusOutils = menusOutils_->isChecked();
    v.arrondiFacteurs = arrondi_->isChecked();
    v.lettresGrecques = grecques_->isChecked();
    v.ecran = ecran_->value();
    // The colours, the tint and the standard-colour flag are not copied: the ChoixOptions already
    // holds them from the moment they were chosen.
    v.noirEtBlanc = noirEtBlanc_->isChecked();
    v.chiffres = chiffres_->value();
    v.ingenieur = ingenieur_->isChecked();
    v.sansZeros = sansZeros_->isChecked();
    v.seuilValidite = seuil_->isChecked();
    v.casse = casse_->isChecked();
    v.historique = historique_->isChecked();
    v.styleDiscret = discret_->isChecked();
    v.identificationCapteurs = vesk_->isChecked();
    v.dossierTravail = travail_->text();
    v.dossierImages = images_->text();
}

void TFicheOptions::ChoisirCouleurEtat(const QColor& couleur) {
    choix_.ChoisirCouleurEtat(VersWindows(couleur));
    MontrerCouleurs();
}

void TFicheOptions::ChoisirCouleurFond(const QColor& couleur) {
    choix_.ChoisirCouleurFond(VersWindows(couleur));
    // A chosen background colour can clear the standard-colour flag, and its box follows.
    standard_->setChecked(choix_.valeurs.couleursStandard);
    MontrerCouleurs();
}

void TFicheOptions::MontrerCouleurs() {
    PeindreBouton(couleurEtat_, choix_.valeurs.couleurEtat);
    PeindreBouton(couleurFond_, choix_.valeurs.couleurFond);
    TeintesDialogues::Appliquer(this, choix_.valeurs.teinte);
    Signaler();
}

void TFicheOptions::Signaler() {
    if (couleursChangees) couleursChangees();
}

void TFicheOptions::Parcourir(QLineEdit* champ) {
    // The browser starts from the field's directory when it exists, from the program's directory
    // otherwise.
    const QString depart =
        QFileInfo(champ->text()).isDir() ? champ->text() : config_.dossierProgramme;
    const QString choisi =
        QFileDialog::getExistingDirectory(this, tr("Sélection d'un répertoire"), depart);
    // A cancelled browser returns an empty name and leaves the field as it was.
    if (!choisi.isEmpty()) champ->setText(QDir::toNativeSeparators(choisi));
}

void TFicheOptions::accept() {
    // The answer only says whether Valider is to save; the values are validated either way, and
    // the dialog closes even after the error box.
    const bool enregistrer = BoitesMessages::Question(
        this,
        tr("Enregistrer ces options comme options par défaut\nVous devez disposer de droits "
           "administateurs pour cette opération."),
        true);
    Ecrire();
    if (!choix_.Valider(enregistrer, stockage_))
        BoitesMessages::Erreur(this, tr("Impossible d'enregistrer les options"));
    Signaler();
    QDialog::accept();
}

void TFicheOptions::reject() {
    // Annuler is left to deal with the colours already changed in the ChoixOptions before the
    // dialog closes.
    choix_.Annuler();
    Signaler();
    QDialog::reject();
}

} // namespace pelavorine
