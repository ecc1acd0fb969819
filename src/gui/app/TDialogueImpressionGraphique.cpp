/*
 * Builds the print dialog as two panels in one fixed-size layout: the settings and the page
 * preview, only one of them shown at a time. Options reads every control into an
 * OptionsImpression. Printing and each preview page build a new DocumentImpression from those
 * options, so the preview always follows the current choices. Configurer gives the chosen
 * orientation to the shared QPrinter before the system dialog and reads it back afterwards.
 * "Défaut" stores the options' bits both in the configuration and in the settings store.
 */
#include "gui/app/TDialogueImpressionGraphique.h"

#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/app/DocumentImpression.h"
#include "gui/ui/BoitesMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

// The same help page opens from the "Aide" button and from F1.
const char* const kPageAide = "\\Fichiers\\impressionDocuments.htm";
// The preview picture: a sheet of paper at about 72 dots per inch.
constexpr int kPetitCote = 595;
constexpr int kGrandCote = 842;
// Room kept on the screen around the preview: its button row, the dialog's frame.
constexpr int kMargeEcran = 110;

} // namespace

TDialogueImpressionGraphique::TDialogueImpressionGraphique(Travail& travail,
                                                           Configuration& configuration,
                                                           QPrinter& imprimante,
                                                           const OptionsImpression& options,
                                                           QSize ecran, QWidget* parent)
    : QDialog(parent), travail_(travail), configuration_(configuration), imprimante_(imprimante),
      ecran_(ecran), reglages_(new QWidget(this)), panneauApercu_(new QWidget(this)),
      noirBlanc_(new QCheckBox(tr(" Noir et Blanc"))),
      grille_(new QCheckBox(tr(" Imprimer les grilles"))),
      titreGeneral_(new QCheckBox(tr(" Imprimer le titre général"))),
      titreFenetre_(new QCheckBox(tr(" Imprimer le titre des fenêtres"))),
      numeroFenetre_(new QCheckBox(tr(" Imprimer le numéro des fenêtres"))),
      courbes_(new QCheckBox(tr(" Courbes"))),
      calculs_(new QCheckBox(tr(" Calculs et traitements"))),
      parametrage_(new QCheckBox(tr(" Paramétrage"))), notes_(new QCheckBox(tr(" Notes"))),
      fenetres_(new QComboBox), copies_(new QSpinBox), portrait_(new QRadioButton(tr("Portrait"))),
      paysage_(new QRadioButton(tr("Paysage"))), vue_(new QLabel), libellePage_(new QLabel) {
    // The title names the printer; Configurer builds it again, since the printer or the file may
    // change there.
    setWindowTitle(Legende(imprimante_));
    noirBlanc_->setObjectName(QStringLiteral("CaseNoirBlanc"));
    grille_->setObjectName(QStringLiteral("CaseGrille"));
    titreGeneral_->setObjectName(QStringLiteral("CaseTitreGeneral"));
    titreFenetre_->setObjectName(QStringLiteral("CaseTitreFenetre"));
    numeroFenetre_->setObjectName(QStringLiteral("CaseNumeroFenetre"));
    fenetres_->setObjectName(QStringLiteral("FenetresListe"));

    auto* groupeOptions = new QGroupBox(tr("Options"));
    auto* colonneOptions = new QVBoxLayout(groupeOptions);
    for (QCheckBox* c : {noirBlanc_, grille_, titreGeneral_, titreFenetre_, numeroFenetre_})
        colonneOptions->addWidget(c);

    auto* groupeParties = new QGroupBox(tr("Parties à imprimer"));
    auto* colonneParties = new QVBoxLayout(groupeParties);
    for (QCheckBox* c : {courbes_, calculs_, parametrage_, notes_})
        colonneParties->addWidget(c);

    auto* groupeCourbes = new QGroupBox(tr("Paramètres pour les courbes"));
    auto* formulaire = new QFormLayout(groupeCourbes);
    // Each entry shows the window's title and keeps its number as item data, which Options reads
    // back.
    for (const auto& [titre, numero] : impression::ListeFenetres(travail_.TableDesFenetres()))
        fenetres_->addItem(titre, numero);
    formulaire->addRow(tr("Fenêtres"), fenetres_);
    // The copies can never go below 1 or above OptionsImpression::CopiesMax.
    copies_->setRange(1, OptionsImpression::CopiesMax);
    formulaire->addRow(tr("Copies"), copies_);
    auto* groupeOrientation = new QGroupBox(tr("Orientation"));
    groupeOrientation->setObjectName(QStringLiteral("GroupeOrientation"));
    auto* ligneOrientation = new QHBoxLayout(groupeOrientation);
    ligneOrientation->addWidget(portrait_);
    ligneOrientation->addWidget(paysage_);
    formulaire->addRow(groupeOrientation);

    auto* imprimer = new QPushButton(tr("Imprimer"));
    auto* apercu = new QPushButton(tr("Aperçu"));
    auto* configurer = new QPushButton(tr("Configurer"));
    auto* defaut = new QPushButton(tr("Défaut"));
    auto* aide = new QPushButton(tr("Aide"));
    auto* annuler = new QPushButton(tr("Annuler"));
    imprimer->setDefault(true);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {imprimer, apercu, configurer, defaut, aide, annuler})
        boutons->addWidget(b);

    auto* colonneReglages = new QVBoxLayout(reglages_);
    colonneReglages->setContentsMargins(0, 0, 0, 0);
    auto* ligneGroupes = new QHBoxLayout;
    ligneGroupes->addWidget(groupeOptions);
    ligneGroupes->addWidget(groupeParties);
    colonneReglages->addLayout(ligneGroupes);
    colonneReglages->addWidget(groupeCourbes);
    colonneReglages->addLayout(boutons);

    // The preview panel: the page, its number, the page buttons.
    auto* precedente = new QPushButton(tr("<< Page précédente"));
    auto* suivante = new QPushButton(tr("Page suivante >>"));
    auto* imprimerApercu = new QPushButton(tr("Imprimer"));
    auto* fermer = new QPushButton(tr("Fermer l'aperçu"));
    auto* ligneApercu = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{libellePage_, precedente, suivante,
                                                      imprimerApercu, fermer})
        ligneApercu->addWidget(w);
    auto* colonneApercu = new QVBoxLayout(panneauApercu_);
    colonneApercu->setContentsMargins(0, 0, 0, 0);
    colonneApercu->addLayout(ligneApercu);
    colonneApercu->addWidget(vue_, 1, Qt::AlignCenter);
    // The dialog opens on the settings; MontrerApercu swaps the two panels.
    panneauApercu_->hide();

    auto* colonne = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take the size of whichever panel is visible, and adjustSize
    // after each swap applies it.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    colonne->addWidget(reglages_);
    colonne->addWidget(panneauApercu_);

    noirBlanc_->setChecked(options.noirEtBlanc);
    grille_->setChecked(options.grilles);
    titreGeneral_->setChecked(options.titreGeneral);
    titreFenetre_->setChecked(options.titreFenetres);
    numeroFenetre_->setChecked(options.numeroFenetres);
    courbes_->setChecked(options.courbes);
    calculs_->setChecked(options.calculs);
    parametrage_->setChecked(options.parametrage);
    notes_->setChecked(options.notes);
    // findData gives -1 when the stored window is not in the list; the first entry is chosen then.
    fenetres_->setCurrentIndex(std::max(fenetres_->findData(options.fenetre), 0));
    copies_->setValue(options.copies);
    (options.paysage ? paysage_ : portrait_)->setChecked(true);

    // Ticking or clearing the curves ticks or clears the grids too; the grid box can still be
    // changed on its own afterwards.
    connect(courbes_, &QCheckBox::toggled, grille_, &QCheckBox::setChecked);
    connect(imprimer, &QPushButton::clicked, this, [this] {
        // The dialog closes only when printing succeeded; after an error it stays open with its
        // settings.
        if (Imprimer()) accept();
    });
    connect(apercu, &QPushButton::clicked, this, [this] { MontrerApercu(true); });
    connect(configurer, &QPushButton::clicked, this, [this] { Configurer(); });
    connect(defaut, &QPushButton::clicked, this, [this] {
        if (BoitesMessages::Question(this, tr("Enregistrer ces options par défaut"), true))
            EnregistrerDefauts();
    });
    connect(aide, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(kPageAide)); });
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    // AllerPage clamps, so "previous" on page 1 stays on page 1 and "next" on the last page stays
    // there.
    connect(precedente, &QPushButton::clicked, this, [this] { AllerPage(pageApercu_ - 1); });
    connect(suivante, &QPushButton::clicked, this, [this] { AllerPage(pageApercu_ + 1); });
    connect(imprimerApercu, &QPushButton::clicked, this, [this] {
        // The preview is closed first, so after a failed print the settings panel is shown again.
        MontrerApercu(false);
        if (Imprimer()) accept();
    });
    connect(fermer, &QPushButton::clicked, this, [this] { MontrerApercu(false); });
}

TDialogueImpressionGraphique::~TDialogueImpressionGraphique() = default;

QString TDialogueImpressionGraphique::Legende(const QPrinter& imprimante) {
    // For a PDF only the file name is shown, without its directory.
    const QString nom = imprimante.outputFormat() == QPrinter::PdfFormat
                            ? QFileInfo(imprimante.outputFileName()).fileName()
                            : imprimante.printerName();
    return tr(" IMPRIMANTE : ") + nom;
}

OptionsImpression TDialogueImpressionGraphique::Options() const {
    OptionsImpression o;
    o.noirEtBlanc = noirBlanc_->isChecked();
    o.grilles = grille_->isChecked();
    o.titreGeneral = titreGeneral_->isChecked();
    o.titreFenetres = titreFenetre_->isChecked();
    o.numeroFenetres = numeroFenetre_->isChecked();
    o.courbes = courbes_->isChecked();
    o.calculs = calculs_->isChecked();
    o.parametrage = parametrage_->isChecked();
    o.notes = notes_->isChecked();
    // With an empty window list the current data is invalid and the window number becomes 0.
    o.fenetre = fenetres_->currentData().toInt();
    o.copies = copies_->value();
    o.paysage = paysage_->isChecked();
    return o;
}

bool TDialogueImpressionGraphique::Imprimer() {
    DocumentImpression document(travail_, Options(), ecran_);
    const QString erreur = document.Imprimer(imprimante_);
    if (erreur.isEmpty()) return true;
    BoitesMessages::Erreur(this, erreur);
    return false;
}

void TDialogueImpressionGraphique::MontrerApercu(bool oui) {
    reglages_->setVisible(!oui);
    panneauApercu_->setVisible(oui);
    if (!oui) {
        // The rendered page is released and adjustSize shrinks the dialog back to the settings.
        image_ = QImage();
        vue_->clear();
        adjustSize();
        return;
    }
    libellePage_->setText(tr("Veuillez patienter ...."));
    // Lets the waiting text be painted before page 1, which may take a while, is rendered.
    QApplication::processEvents();
    AllerPage(1);
}

void TDialogueImpressionGraphique::AllerPage(int page) {
    const bool paysage = paysage_->isChecked();
    // Landscape swaps the sides: 842 by 595 instead of 595 by 842.
    image_ = QImage(paysage ? kGrandCote : kPetitCote, paysage ? kPetitCote : kGrandCote,
                    QImage::Format_RGB32);
    DocumentImpression document(travail_, Options(), ecran_);
    // Apercu draws the asked page, never below 1, and returns the number of pages of the document.
    totalApercu_ = document.Apercu(image_, std::max(page, 1));
    // For example, page 5 of a 3-page document becomes 3 and is drawn again below; with no page at
    // all it becomes 1.
    pageApercu_ = std::clamp(page, 1, std::max(totalApercu_, 1));
    // A page beyond the end is drawn again as the last one.
    if (pageApercu_ != page) document.Apercu(image_, pageApercu_);
    AfficherPage();
}

void TDialogueImpressionGraphique::AfficherPage() {
    // The page is shown whole: on a small screen it is scaled down to the room left there.
    QPixmap page = QPixmap::fromImage(image_);
    // With no screen the rectangle is invalid: the page is neither scaled nor kept on the screen.
    const QRect ecran = screen() ? screen()->availableGeometry() : QRect();
    const int hauteurMax = ecran.height() - kMargeEcran;
    // For example, a screen 768 high leaves 658, so an 842-high page is scaled to 658; when 200 or
    // less would be left, the page keeps its full size.
    if (ecran.isValid() && page.height() > hauteurMax && hauteurMax > 200)
        page = page.scaledToHeight(hauteurMax, Qt::SmoothTransformation);
    vue_->setPixmap(page);
    adjustSize();
    if (ecran.isValid()) {
        // Kept inside the screen, its buttons in reach.
        QRect cadre = frameGeometry();
        // The bottom is clamped before the top, so a dialog taller than the screen keeps its top
        // edge and title bar visible; only the right edge is clamped on that side.
        cadre.moveBottom(std::min(cadre.bottom(), ecran.bottom()));
        cadre.moveTop(std::max(cadre.top(), ecran.top()));
        cadre.moveRight(std::min(cadre.right(), ecran.right()));
        move(cadre.topLeft());
    }
    libellePage_->setText(tr("PAGE n° ") + QString::number(pageApercu_) + QLatin1Char('/') +
                          QString::number(totalApercu_));
}

void TDialogueImpressionGraphique::EnregistrerDefauts() {
    // The option bits are kept in 16 bits, the type of the configuration's field.
    configuration_.impression = static_cast<std::uint16_t>(Options().Bits());
    StockageConfiguration stockage;
    stockage.EcrireEntier(QStringLiteral("Options"), QStringLiteral("Impression"),
                          configuration_.impression);
    // Writes the stored value out now rather than when the store goes.
    stockage.Synchroniser();
}

void TDialogueImpressionGraphique::Configurer() {
    // The system dialog opens with the orientation chosen here.
    imprimante_.setPageOrientation(paysage_->isChecked() ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
    // The former file name tells whether the system dialog chose another PDF file.
    const QString fichier = imprimante_.outputFileName();
    QPrintDialog dialogue(&imprimante_, this);
    // Lets the system dialog offer printing to a file.
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogue.exec() == QDialog::Accepted) {
        (imprimante_.pageLayout().orientation() == QPageLayout::Landscape ? paysage_ : portrait_)
            ->setChecked(true);
        // Set only here and never cleared, so one new PDF name during the dialog's life is enough.
        if (imprimante_.outputFormat() == QPrinter::PdfFormat &&
            imprimante_.outputFileName() != fichier)
            fichierChoisi_ = true;
    }
    // Run on cancel too, which does no harm since the title is read from the printer.
    setWindowTitle(Legende(imprimante_));
}

void TDialogueImpressionGraphique::keyPressEvent(QKeyEvent* evenement) {
    // F1 opens the help; every other key, Escape among them, gets the dialog's usual handling.
    if (evenement->key() == Qt::Key_F1) {
        Aide::Ouvrir(QString::fromLatin1(kPageAide));
        return;
    }
    QDialog::keyPressEvent(evenement);
}

} // namespace pelavorine
