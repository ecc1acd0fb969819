/*
 * Implements a four-tab dialog (definition, properties, mosaics, sequence) that edits champs_, a
 * working copy of a SyntheseHarmonique's EnregistrementSynthese. Ouvrir reloads that copy and
 * Afficher pushes it into the widgets. Colour, digit-count and mosaic choices write straight into
 * champs_, while the text, check, combo and spin fields reach it only through Lire. Ok and
 * Sequence both run Lire and then accept, and sequence_ records whether a sequence was requested.
 * Appliquer copies champs_ field by field into a caller's record. Ouvrir has to run before the
 * dialog is shown, since the widgets start empty.
 */
#include "gui/analysis/TFicheSynthese.h"

#include "core/analysis/SyntheseHarmonique.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/DialogueChiffres.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace pelavorine {

namespace {

using E = EnregistrementSynthese;

// Size of the mosaic icons; IconeForme treats shape coordinates as running from 0 to 1000 across
// this size.
constexpr QSize kTailleForme(72, 52);

// A mosaic shape drawn as its four rectangles: the signal, the table, the cosine and the sine
// windows, each in its colour.
QIcon IconeForme(const FormeMosaiqueSynthese& forme) {
    QPixmap image(kTailleForme);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    // A coordinate of 1000 maps to the last pixel: with a width of 72, sx is 71/1000 = 0.071, so x
    // = 500 lands on qRound(35.5) = 36.
    const double sx = (kTailleForme.width() - 1) / 1000.0;
    const double sy = (kTailleForme.height() - 1) / 1000.0;
    const std::pair<QRect, QColor> cases[] = {
        {forme.signal, QColor(0xB4, 0xD2, 0xF0)},
        {forme.tableau, QColor(0xFF, 0xFF, 0xE1)},
        {forme.cosinus, QColor(0xF0, 0xB4, 0xF0)},
        {forme.sinus, QColor(0xF0, 0xB4, 0xB4)},
    };
    for (const auto& [r, couleur] : cases) {
        // A window with no width is left out of the drawing.
        if (r.width() <= 0) continue;
        p.setBrush(couleur);
        const QPoint a(qRound(r.left() * sx), qRound(r.top() * sy));
        const QPoint b(qRound((r.left() + r.width()) * sx), qRound((r.top() + r.height()) * sy));
        // QRect(a, b) includes the corner b, so one pixel is trimmed from the right and bottom to
        // keep each window within its scaled extent.
        p.drawRect(QRect(a, b).adjusted(0, 0, -1, -1));
    }
    return QIcon(image);
}

QString TexteChiffres(int n) {
    return TFicheSynthese::tr("Nb de chiffres affichés : ") + QString::number(n);
}

} // namespace

TFicheSynthese::TFicheSynthese(SyntheseHarmonique& synthese, const TableVariables& variables,
                               Hote& hote, QWidget* parent)
    : QDialog(parent), synthese_(synthese), variables_(variables), hote_(hote) {
    setObjectName(QStringLiteral("FicheSynthese"));
    setWindowTitle(tr("Synthese harmonique"));

    // The tabs are added in the order that the page constants follow: Ouvrir compares tab indices
    // with PageSequence.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PagesSynthese"));
    pages_->addTab(CreerPageDefinition(), tr("Définition"));
    pages_->addTab(CreerPageProprietes(), tr("Propriétés"));
    pages_->addTab(CreerPageMosaiques(), tr("Mosaïques"));
    pages_->addTab(CreerPageSequence(), tr("Sequence"));

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("Ok"), QString::fromLatin1(PageAide));
    ok_ = boutons.ok;
    ok_->setObjectName(QStringLiteral("BoutonOk"));
    boutons.annuler->setObjectName(QStringLiteral("BoutonAnnuler"));
    boutons.aide->setObjectName(QStringLiteral("BoutonAide"));
    // An extra action-role button next to Ok, Cancel and Help. Unlike Ok, it refuses to go on when
    // no signal is chosen.
    QPushButton* sequence = boutons.rangee->addButton(tr("Séquence"), QDialogButtonBox::ActionRole);
    sequence->setObjectName(QStringLiteral("BoutonSequence"));
    sequence->setAccessibleName(sequence->text());
    // Ok calls accept only after Lire succeeds, so a field that fails its check keeps the dialog
    // open.
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] { Ok(); });
    connect(sequence, &QPushButton::clicked, this, [this] { Sequence(); });

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pages_, 1);
    principal->addWidget(boutons.rangee);
}

TFicheSynthese::~TFicheSynthese() = default;

QWidget* TFicheSynthese::CreerPageDefinition() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageDefinition"));
    auto* grille = new QGridLayout(page);

    destination_ = new ChampChaine(page);
    destination_->setObjectName(QStringLiteral("EditNomDestin"));
    destination_->FixerGenre(GenreChaine::geIdent);
    // Left empty, the destination takes a unique name made from "Synthé".
    destination_->FixerChaineVideValide(true);
    destination_->setMaxLength(E::LongueurNom);
    auto* etiquetteDestin = new QLabel(tr("Signal synthétisé"), page);
    etiquetteDestin->setBuddy(destination_);
    grille->addWidget(etiquetteDestin, 0, 0);
    grille->addWidget(destination_, 0, 1);

    auto* options = new QGroupBox(tr("Options"), page);
    options->setObjectName(QStringLiteral("GroupeOptions"));
    auto* colonne = new QVBoxLayout(options);
    recalcul_ = new QCheckBox(tr(" Recalcul automatique"), options);
    recalcul_->setObjectName(QStringLiteral("CheckBoxRecalcul"));
    echelles_ = new QCheckBox(tr(" Echelles automatiques"), options);
    echelles_->setObjectName(QStringLiteral("CheckBoxEchelles"));
    conserver_ = new QCheckBox(tr(" Conserver les variables spectres"), options);
    conserver_->setObjectName(QStringLiteral("CheckBoxConserver"));
    for (QCheckBox* c : {recalcul_, echelles_, conserver_})
        colonne->addWidget(c);
    auto* ligneValidite = new QHBoxLayout;
    validite_ = new QSpinBox(options);
    validite_->setObjectName(QStringLiteral("SpinEditValidite"));
    validite_->setRange(0, EnregistrementAnalyse::ValiditeMaximum);
    validite_->setToolTip(tr("de 0 à 10%"));
    auto* etiquetteValidite = new QLabel(tr("Niveau de validité en %"), options);
    etiquetteValidite->setBuddy(validite_);
    ligneValidite->addWidget(etiquetteValidite);
    ligneValidite->addWidget(validite_);
    ligneValidite->addStretch();
    colonne->addLayout(ligneValidite);
    grille->addWidget(options, 1, 0, 1, 2);

    // The combo is filled in Afficher, because the sources on offer depend on the variables at the
    // time of opening.
    source_ = new QComboBox(page);
    source_->setObjectName(QStringLiteral("ComboBoxSource"));
    auto* etiquetteSource = new QLabel(tr("Utiliser les composantes spectrales de"), page);
    etiquetteSource->setBuddy(source_);
    grille->addWidget(etiquetteSource, 2, 0, 1, 2);
    grille->addWidget(source_, 3, 0, 1, 2);
    grille->setRowStretch(4, 1);
    grille->setColumnStretch(1, 1);
    return page;
}

QPushButton* TFicheSynthese::NouveauBoutonCouleur(const char* nom, const QString& texte,
                                                  QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    b->setAccessibleName(tr("Couleur de %1").arg(texte));
    b->setToolTip(b->accessibleName());
    // The button is twice as wide as its preferred height, which makes a small colour swatch.
    b->setFixedWidth(b->sizeHint().height() * 2);
    // Every colour button shares ChoisirCouleur, which tells the buttons apart by pointer.
    connect(b, &QPushButton::clicked, this, [this, b] { ChoisirCouleur(b); });
    return b;
}

QWidget* TFicheSynthese::CreerPageProprietes() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageProprietes"));

    auto* series = new QGroupBox(tr("Spectres"), page);
    series->setObjectName(QStringLiteral("GroupeSeries"));
    auto* grilleS = new QGridLayout(series);
    grilleS->addWidget(new QLabel(tr("Nom"), series), 0, 1);
    grilleS->addWidget(new QLabel(tr("Couleur"), series), 0, 2);
    // Builds one grid row (label, name field, colour button). The new widgets are handed back
    // through the reference parameters, which are the member pointers passed in.
    const auto rangee = [this, series, grilleS](int ligne, const QString& texte,
                                                const char* nomChamp, const char* nomCouleur,
                                                ChampChaine*& champ, QPushButton*& couleur) {
        champ = new ChampChaine(series);
        champ->setObjectName(QLatin1String(nomChamp));
        champ->FixerGenre(GenreChaine::geIdent);
        champ->setMaxLength(SpectreAnalyse::LongueurNom);
        auto* etiquette = new QLabel(texte, series);
        etiquette->setBuddy(champ);
        couleur = NouveauBoutonCouleur(nomCouleur, texte, series);
        grilleS->addWidget(etiquette, ligne, 0);
        grilleS->addWidget(champ, ligne, 1);
        grilleS->addWidget(couleur, ligne, 2);
    };
    rangee(1, tr("Série sinus"), "EditNomSinus", "BoutonCouleurSinus", nomSinus_, couleurSinus_);
    rangee(2, tr("Série cosinus"), "EditNomCosinus", "BoutonCouleurCosinus", nomCosinus_,
           couleurCosinus_);
    grilleS->setColumnStretch(3, 1);

    auto* signal = new QGroupBox(tr("Signal synthétisé"), page);
    signal->setObjectName(QStringLiteral("GroupeSignal"));
    auto* grilleD = new QGridLayout(signal);
    style_ = new QComboBox(signal);
    style_->setObjectName(QStringLiteral("ComboBoxStyleDestin"));
    style_->setAccessibleName(tr("Style"));
    style_->addItems({tr(" Bâtons"), tr(" Bâtons en T"), QStringLiteral(" ———")});
    couleurDestin_ = NouveauBoutonCouleur("BoutonCouleurDestin", tr("Signal synthétisé"), signal);
    auto* etiquetteStyle = new QLabel(tr("Style"), signal);
    etiquetteStyle->setBuddy(style_);
    grilleD->addWidget(etiquetteStyle, 0, 0);
    grilleD->addWidget(style_, 0, 1);
    grilleD->addWidget(couleurDestin_, 0, 2);
    grilleD->setColumnStretch(3, 1);

    auto* tableau = new QGroupBox(tr("Tableau des composantes"), page);
    tableau->setObjectName(QStringLiteral("GroupeTableau"));
    auto* ligneT = new QHBoxLayout(tableau);
    // The starting text comes from a default-constructed record; Afficher replaces it with the
    // record's real digit count.
    chiffres_ = new QLabel(TexteChiffres(E{}.nbChiffres), tableau);
    chiffres_->setObjectName(QStringLiteral("LabelChiffres"));
    auto* modifier = new QPushButton(tr("Modifier"), tableau);
    modifier->setObjectName(QStringLiteral("BoutonChiffres"));
    modifier->setAutoDefault(false);
    connect(modifier, &QPushButton::clicked, this, &TFicheSynthese::ChoisirChiffres);
    ligneT->addWidget(chiffres_);
    ligneT->addWidget(modifier);
    ligneT->addStretch();

    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(series);
    colonne->addWidget(signal);
    colonne->addWidget(tableau);
    colonne->addStretch();
    return page;
}

QWidget* TFicheSynthese::CreerPageMosaiques() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageMosaiques"));
    auto* groupe = new QGroupBox(tr("Formes de mosaïques"), page);
    groupe->setObjectName(QStringLiteral("GroupeFormes"));
    auto* grille = new QGridLayout(groupe);
    const auto& formes = SyntheseHarmonique::Mosaiques();
    // Six shapes are read from Mosaiques, so that list must hold at least six entries. They go in
    // a three-column grid at row i / 3 and column i % 3.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(groupe);
        b->setObjectName(QStringLiteral("BoutonForme%1").arg(i + 1));
        b->setAccessibleName(tr("Forme %1").arg(i + 1));
        b->setToolTip(b->accessibleName());
        b->setCheckable(true);
        b->setIcon(IconeForme(formes[static_cast<std::size_t>(i)]));
        b->setIconSize(kTailleForme);
        // Shapes are numbered from 1 because mosaique 0 means no shape; clicking the checked
        // button unchecks it and clears the choice.
        connect(b, &QToolButton::clicked, this,
                [this, i](bool cochee) { FormeChoisie(i + 1, cochee); });
        formes_[static_cast<std::size_t>(i)] = b;
        grille->addWidget(b, i / 3, i % 3);
    }
    auto* legende =
        new QLabel(tr("Une forme cochée place les fenêtres au début de la synthèse."), groupe);
    legende->setWordWrap(true);
    grille->addWidget(legende, 2, 0, 1, 3);
    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(groupe);
    colonne->addStretch();
    return page;
}

QWidget* TFicheSynthese::CreerPageSequence() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageSequence"));
    auto* grille = new QGridLayout(page);
    termes_ = new QSpinBox(page);
    termes_->setObjectName(QStringLiteral("SpinEditTermes"));
    auto* etiquetteTermes = new QLabel(tr("Nb maximum de termes"), page);
    etiquetteTermes->setBuddy(termes_);
    grille->addWidget(etiquetteTermes, 0, 0);
    grille->addWidget(termes_, 0, 1);

    auto* progression = new QGroupBox(tr("Progression"), page);
    progression->setObjectName(QStringLiteral("GroupeProgression"));
    auto* grilleP = new QGridLayout(progression);
    automatique_ = new QRadioButton(tr(" Automatique"), progression);
    automatique_->setObjectName(QStringLiteral("RadioAutomatique"));
    manuelle_ = new QRadioButton(tr(" Manuelle"), progression);
    manuelle_->setObjectName(QStringLiteral("RadioManuelle"));
    temporisation_ = new ChampReel(progression);
    temporisation_->setObjectName(QStringLiteral("EditTemporisation"));
    auto* etiquetteTempo = new QLabel(tr("Temporisation en secondes"), progression);
    etiquetteTempo->setBuddy(temporisation_);
    grilleP->addWidget(automatique_, 0, 0);
    grilleP->addWidget(etiquetteTempo, 0, 1);
    grilleP->addWidget(temporisation_, 0, 2);
    grilleP->addWidget(manuelle_, 1, 0);
    // The delay field follows the automatic radio button. Both radios have the same parent, so Qt
    // keeps them mutually exclusive.
    connect(automatique_, &QRadioButton::toggled, temporisation_, &QWidget::setEnabled);
    grille->addWidget(progression, 1, 0, 1, 3);
    grille->setColumnStretch(2, 1);
    grille->setRowStretch(2, 1);
    return page;
}

QToolButton* TFicheSynthese::BoutonForme(int forme) const {
    // Shapes are numbered 1 to 6; any other number gives nullptr.
    return forme >= 1 && forme <= 6 ? formes_[static_cast<std::size_t>(forme - 1)] : nullptr;
}

QPushButton* TFicheSynthese::Bouton(const char* nom) const {
    // Looks up a push button by object name among the dialog's descendants, giving nullptr when
    // none matches.
    return findChild<QPushButton*>(QLatin1String(nom));
}

// --- Showing the record ----------------------------------------------------------------------

void TFicheSynthese::Ouvrir(int page) {
    // The working copy is reloaded on each opening, so edits from an earlier cancelled opening are
    // dropped.
    synthese_.Ouvrir();
    champs_ = synthese_.Enregistrement();
    sequence_ = false;
    // Opening on the sequence page hides every other tab, and Ok then also counts as a sequence
    // request.
    sequenceSeule_ = page == PageSequence;
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabVisible(i, !sequenceSeule_ || i == PageSequence);
    Afficher();
    // The page is clamped: -1 opens the first tab and 9 opens the last.
    pages_->setCurrentIndex(std::clamp(page, 0, pages_->count() - 1));
}

void TFicheSynthese::Afficher() {
    const E& e = champs_;
    destination_->setText(e.destination);
    recalcul_->setChecked(e.recalculAutomatique);
    echelles_->setChecked(e.echellesAutomatiques);
    conserver_->setChecked(e.conserverSpectres);
    validite_->setValue(e.validite);
    // The list is rebuilt on every display so it reflects the current variables. Item 0 is the
    // blank that stands for no source.
    source_->clear();
    source_->addItems(SyntheseHarmonique::Sources(variables_));
    int index = 0;
    if (!e.source.trimmed().isEmpty()) {
        // The signals are offered after a blank.
        index = -1;
        // Matching ignores case and surrounding spaces, because items may carry a leading space.
        for (int i = 1; i < source_->count() && index < 0; ++i)
            if (source_->itemText(i).trimmed().compare(e.source.trimmed(), Qt::CaseInsensitive) ==
                0)
                index = i;
        // The source of an editing under way is hidden from its window meanwhile, and so not
        // offered: it is shown all the same. A source gone leaves the choice on the first
        // signal rather than on a new spectrum, which would clear the destination.
        if (index < 0 && variables_.IndexVariable(e.source.trimmed()) != 0) {
            source_->addItem(QLatin1Char(' ') + e.source.trimmed());
            index = source_->count() - 1;
        }
        // For example, a source that is neither listed nor still a variable selects item 1 when a
        // signal is listed, and otherwise the blank at 0.
        if (index < 0) index = source_->count() > 1 ? 1 : 0;
    }
    source_->setCurrentIndex(index);

    nomSinus_->setText(e.nomSinus);
    nomCosinus_->setText(e.nomCosinus);
    MontrerCouleur(couleurSinus_, e.couleurSinus);
    MontrerCouleur(couleurCosinus_, e.couleurCosinus);
    MontrerCouleur(couleurDestin_, e.couleur);
    // The style is clamped to the three entries, so a stored 7 shows as the last one.
    style_->setCurrentIndex(std::clamp<int>(e.style, 0, style_->count() - 1));
    chiffres_->setText(TexteChiffres(e.nbChiffres));

    // Exactly one shape button is checked when mosaique is 1 to 6, and none when it is 0.
    for (int i = 1; i <= 6; ++i)
        BoutonForme(i)->setChecked(e.mosaique == i);

    // The term limit is half the point count and at least 1, so 101 points allow 50 terms. The
    // range is set before the value so QSpinBox clamps the stored count into it.
    termes_->setRange(1, std::max(1, variables_.NbPoint() / 2));
    termes_->setValue(e.nbTermesMaximum);
    automatique_->setChecked(e.progression == E::Automatique);
    manuelle_->setChecked(e.progression == E::Manuelle);
    temporisation_->setEnabled(e.progression == E::Automatique);
    temporisation_->FixerValeur(e.temporisation);
}

void TFicheSynthese::MontrerCouleur(QPushButton* bouton, std::int32_t couleur) {
    // A negative colour value is shown as black.
    const QColor c = couleur < 0 ? QColor(Qt::black) : DepuisWindows(couleur);
    bouton->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// --- The user's choices ----------------------------------------------------------------------

void TFicheSynthese::ChoisirCouleur(QPushButton* bouton) {
    // Binds to the champs_ field of the button: any button other than the two series ones edits
    // the colour of the synthesized signal.
    std::int32_t& couleur = bouton == couleurSinus_     ? champs_.couleurSinus
                            : bouton == couleurCosinus_ ? champs_.couleurCosinus
                                                        : champs_.couleur;
    const QColor choisie =
        QColorDialog::getColor(DepuisWindows(std::max(couleur, 0)), this, bouton->accessibleName());
    if (!choisie.isValid()) return;
    couleur = VersWindows(choisie);
    MontrerCouleur(bouton, couleur);
}

void TFicheSynthese::ChoisirChiffres() {
    if (const std::optional<int> n =
            DialogueChiffres::Demander(champs_.nbChiffres, this, QString::fromLatin1(PageAide))) {
        // The answer is made positive and kept within 1 to 15, so -3 becomes 3 and 40 becomes 15.
        champs_.nbChiffres = static_cast<std::uint8_t>(std::clamp(std::abs(*n), 1, 15));
        chiffres_->setText(TexteChiffres(champs_.nbChiffres));
    }
}

void TFicheSynthese::FormeChoisie(int forme, bool cochee) {
    // Unchecking the current shape sets 0. The loop then syncs every button, which unchecks the
    // previous shape when another is picked.
    champs_.mosaique = static_cast<std::uint8_t>(cochee ? forme : 0);
    for (int i = 1; i <= 6; ++i)
        BoutonForme(i)->setChecked(champs_.mosaique == i);
}

bool TFicheSynthese::Lire() {
    // Any field that fails its check stops the read before champs_ changes; earlier colour, digit
    // and mosaic choices are already in it.
    for (ChampChaine* c : {destination_, nomSinus_, nomCosinus_})
        if (!c->Valider()) return false;
    if (!temporisation_->Valider()) return false;
    E& e = champs_;
    e.destination = destination_->text().trimmed();
    e.recalculAutomatique = recalcul_->isChecked();
    e.echellesAutomatiques = echelles_->isChecked();
    e.conserverSpectres = conserver_->isChecked();
    e.validite = static_cast<std::uint8_t>(validite_->value());
    // Index 0 is the blank, and -1 means an empty list: both clear the source and set variable
    // index 0.
    if (source_->currentIndex() <= 0) {
        e.source.clear();
        e.variableSource = 0;
    } else {
        e.source = source_->currentText().trimmed();
        // The index is looked up again so that variableSource matches the variables as they are
        // when the fields are read.
        e.variableSource = variables_.IndexVariable(e.source);
    }
    // A series left without a name keeps the one it had.
    if (!nomSinus_->text().trimmed().isEmpty()) e.nomSinus = nomSinus_->text().trimmed();
    if (!nomCosinus_->text().trimmed().isEmpty()) e.nomCosinus = nomCosinus_->text().trimmed();
    e.style = static_cast<std::uint8_t>(std::max(style_->currentIndex(), 0));
    e.nbTermesMaximum = termes_->value();
    // Any state other than the manual button checked, including neither being checked, counts as
    // automatic.
    e.progression = manuelle_->isChecked() ? E::Manuelle : E::Automatique;
    e.temporisation = temporisation_->Valeur();
    return true;
}

// Copies the edited fields one by one into the caller's record; a field added to the dialog has to
// be added here to reach the record.
void TFicheSynthese::Appliquer(EnregistrementSynthese& e) const {
    const E& c = champs_;
    e.source = c.source;
    e.variableSource = c.variableSource;
    e.destination = c.destination;
    e.recalculAutomatique = c.recalculAutomatique;
    e.echellesAutomatiques = c.echellesAutomatiques;
    e.conserverSpectres = c.conserverSpectres;
    e.validite = c.validite;
    e.nomSinus = c.nomSinus;
    e.nomCosinus = c.nomCosinus;
    e.couleurSinus = c.couleurSinus;
    e.couleurCosinus = c.couleurCosinus;
    e.style = c.style;
    e.couleur = c.couleur;
    e.nbChiffres = c.nbChiffres;
    e.mosaique = c.mosaique;
    e.nbTermesMaximum = c.nbTermesMaximum;
    e.progression = c.progression;
    e.temporisation = c.temporisation;
}

bool TFicheSynthese::Ok() {
    if (!Lire()) return false;
    // On the sequence page alone, "Ok" confirms the sequence.
    sequence_ = sequenceSeule_;
    accept();
    return true;
}

bool TFicheSynthese::Sequence() {
    // This check runs before Lire, so a missing signal is reported, and nothing is read, even when
    // the other fields are valid.
    if (source_->currentIndex() <= 0) {
        hote_.Erreur(SyntheseHarmonique::MessageChoisirSignal());
        return false;
    }
    if (!Lire()) return false;
    sequence_ = true;
    accept();
    return true;
}

} // namespace pelavorine
