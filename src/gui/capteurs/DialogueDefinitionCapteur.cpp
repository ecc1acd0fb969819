/*
 * Edits one sensor record held as a private copy in capteur_ and shows one channel at a time,
 * channel 1 first. Montrer fills the fields from capteur_, and Lire writes them back, checking
 * every number before it changes anything. Each action that changes channel, calibrates or accepts
 * reads the fields first. The two-point group measures voltages on an interface input and shows
 * the scale and offset they give, which accept then applies to the channel shown. Accept checks
 * the names, stores the record in the file, copies it into its socket of the box, and updates the
 * inputs that use it.
 */
#include "gui/capteurs/DialogueDefinitionCapteur.h"

#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/BoiteIdentification.h"
#include "core/acquisition/EtalonnageCapteur.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/interface/CoucheInterface.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Records numbered below this keep their description read-only and their scale field disabled; the
// other fields stay editable for every record.
constexpr std::uint32_t kPremierModifiable = 256;

template <class T> T* Nomme(T* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}

// A null pointer gives an empty string; otherwise the bytes are converted by
// codage::DepuisWindows1252.
QString Texte(const char* t) {
    return t ? codage::DepuisWindows1252(QByteArray(t)) : QString();
}

// Asks LireInfos for labels 1, 2, 3… up to 255 and stops at the first empty one, so labels "A",
// "B", "" give two entries. With no LireInfos the list is empty.
QStringList Libelles(const PointsEntree& e, int type, int entree) {
    QStringList l;
    if (!e.LireInfos) return l;
    for (int k = 1; k <= 255; ++k) {
        const QString t = Texte(e.LireInfos(type, entree, k));
        if (t.isEmpty()) break;
        l << t;
    }
    return l;
}

// A field left empty has no value; a text that does not read is refused by the field.
std::optional<double> Valeur(ChampReel* champ) {
    if (champ->text().trimmed().isEmpty() || !champ->Valider()) return std::nullopt;
    return champ->Valeur();
}

} // namespace

DialogueDefinitionCapteur::DialogueDefinitionCapteur(Travail& travail,
                                                     const EnregistrementCapteur& capteur,
                                                     BoiteIdentification* boite, QWidget* parent)
    : QDialog(parent), travail_(travail), capteur_(capteur), boite_(boite) {
    setWindowTitle(Titre);
    setObjectName(QStringLiteral("dialogueDefinitionCapteur"));
    // For example, a record numbered 300 is editable, while one numbered 12 shows its description
    // and scale as read-only.
    const bool modifiable = capteur_.numero >= kPremierModifiable;
    auto* colonne = new QVBoxLayout(this);

    auto* fiche = new QFormLayout;
    descripteur_ = Nomme(new QLineEdit(capteur_.description, this), QStringLiteral("descripteur"));
    descripteur_->setMaxLength(EnregistrementCapteur::LongueurDescription);
    descripteur_->setReadOnly(!modifiable);
    fiche->addRow(tr("Descripteur"), descripteur_);
    numero_ = Nomme(new QLabel(FichierCapteurs::TexteNumero(capteur_.numero), this),
                    QStringLiteral("numero"));
    fiche->addRow(tr("Numéro"), numero_);
    colonne->addLayout(fiche);

    // autoDefault is off on the dialog's action buttons so that Enter in a field does not press
    // them.
    boutonVoie_ = Nomme(new QPushButton(PremiereVoie, this), QStringLiteral("voie"));
    boutonVoie_->setAutoDefault(false);
    connect(boutonVoie_, &QPushButton::clicked, this, &DialogueDefinitionCapteur::ChangerVoie);
    colonne->addWidget(boutonVoie_);

    auto* voie = new QFormLayout;
    nom_ = Nomme(new ChampChaine(this), QStringLiteral("nom"));
    nom_->setMaxLength(EnregistrementCapteur::LongueurNom);
    nom_->FixerChaineVideValide(true);
    voie->addRow(tr("Nom"), nom_);
    unite_ = Nomme(new QComboBox(this), QStringLiteral("unite"));
    // activated fires only when the user picks an item, so the clear-and-refill in Montrer never
    // calls ChoisirUnite.
    connect(unite_, &QComboBox::activated, this, &DialogueDefinitionCapteur::ChoisirUnite);
    voie->addRow(tr("Unité"), unite_);
    ampli_ = Nomme(new ChampReel(this), QStringLiteral("ampli"));
    ampli_->setEnabled(modifiable);
    voie->addRow(tr("Ampli"), ampli_);
    decal_ = Nomme(new ChampReel(this), QStringLiteral("decal"));
    voie->addRow(tr("Décal"), decal_);
    minimum_ = Nomme(new ChampReel(this), QStringLiteral("minimum"));
    voie->addRow(tr("Minimum"), minimum_);
    maximum_ = Nomme(new ChampReel(this), QStringLiteral("maximum"));
    voie->addRow(tr("Maximum"), maximum_);
    colonne->addLayout(voie);

    auto* actions = new QHBoxLayout;
    auto* defaut = Nomme(new QPushButton(tr("Défaut"), this), QStringLiteral("defaut"));
    defaut->setAutoDefault(false);
    connect(defaut, &QPushButton::clicked, this, &DialogueDefinitionCapteur::Defaut);
    actions->addWidget(defaut);
    etalonner_ = Nomme(new QPushButton(tr("Étalonner"), this), QStringLiteral("etalonner"));
    etalonner_->setAutoDefault(false);
    connect(etalonner_, &QPushButton::clicked, this, &DialogueDefinitionCapteur::Etalonner);
    // The button shows only when EtalonnageCapteur allows it for this record, given whether an
    // interface system is present.
    etalonner_->setVisible(
        EtalonnageCapteur::EtalonnagePossible(capteur_, !travail_.Interface().SansSysteme()));
    actions->addWidget(etalonner_);
    actions->addStretch();
    colonne->addLayout(actions);

    // Two points measured on an input of the interface.
    deuxPoints_ =
        Nomme(new QGroupBox(tr("Étalonnage en deux points"), this), QStringLiteral("deuxPoints"));
    auto* grille = new QGridLayout(deuxPoints_);
    entree_ = Nomme(new QComboBox(deuxPoints_), QStringLiteral("entree"));
    const CoucheInterface& couche = travail_.Interface();
    for (int e = couche.PremiereEntree(); e <= couche.DerniereEntree(); ++e)
        entree_->addItem(QStringLiteral(" Entrée n° ") + QString::number(e), e);
    // The box's socket for this record takes precedence over the socket stored in the record.
    // Socket n selects input n-1, so socket 3 selects the item whose data is 2. A socket of 0
    // keeps the first item.
    const int douille = boite_ ? boite_->DouilleDe(capteur_.numero) : capteur_.douille;
    if (douille >= 1) entree_->setCurrentIndex(entree_->findData(douille - 1));
    // The index is set before this connection because calibre_ and gain_ do not exist yet. They
    // are filled by the explicit RemplirEntree call at the end of the constructor.
    connect(entree_, &QComboBox::currentIndexChanged, this,
            &DialogueDefinitionCapteur::RemplirEntree);
    calibre_ = Nomme(new QComboBox(deuxPoints_), QStringLiteral("calibre"));
    gain_ = Nomme(new QComboBox(deuxPoints_), QStringLiteral("gain"));
    grille->addWidget(entree_, 0, 0);
    grille->addWidget(new QLabel(tr("Calibre"), deuxPoints_), 0, 1);
    grille->addWidget(calibre_, 0, 2);
    grille->addWidget(new QLabel(tr("Gain"), deuxPoints_), 0, 3);
    grille->addWidget(gain_, 0, 4);
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        // y_ holds the values and x_ holds the voltages. Both accept an empty text, and each
        // validation recomputes the result.
        y_[k] = Nomme(new ChampReel(deuxPoints_), QStringLiteral("valeur") + n);
        x_[k] = Nomme(new ChampReel(deuxPoints_), QStringLiteral("tension") + n);
        for (ChampReel* c : {y_[k], x_[k]}) {
            c->FixerChaineVideValide(true);
            connect(c, &ChampReel::valide, this, &DialogueDefinitionCapteur::Recalculer);
        }
        auto* mesurer =
            Nomme(new QPushButton(tr("Mesurer"), deuxPoints_), QStringLiteral("mesurer") + n);
        mesurer->setAutoDefault(false);
        connect(mesurer, &QPushButton::clicked, this, [this, k] { Mesurer(k + 1); });
        grille->addWidget(new QLabel(tr("Valeur %1").arg(k + 1), deuxPoints_), k + 1, 0);
        grille->addWidget(y_[k], k + 1, 1);
        grille->addWidget(mesurer, k + 1, 2);
        grille->addWidget(new QLabel(tr("Tension %1 (V)").arg(k + 1), deuxPoints_), k + 1, 3);
        grille->addWidget(x_[k], k + 1, 4);
    }
    resultat_ = Nomme(new QLabel(deuxPoints_), QStringLiteral("resultat"));
    // The result label spans all five columns under the two point rows.
    grille->addWidget(resultat_, 3, 0, 1, 5);
    deuxPoints_->setVisible(!couche.SansSysteme());
    colonne->addWidget(deuxPoints_);

    const BoutonsDialogue boutons = BoutonsDialogue::Creer(this, tr("OK"), PageAide);
    boutons.ok->setObjectName(QStringLiteral("ok"));
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, &DialogueDefinitionCapteur::accept);
    colonne->addWidget(boutons.rangee);

    RemplirEntree();
    Montrer();
}

void DialogueDefinitionCapteur::Montrer() {
    // voie_ is 1 or 2; ChangerVoie is the only code that switches it.
    const VoieCapteur& v = capteur_.Voie(voie_);
    boutonVoie_->setVisible(capteur_.nbVoies == 2);
    boutonVoie_->setText(voie_ == 1 ? PremiereVoie : SecondeVoie);
    nom_->setText(v.courant.nom);
    unite_->clear();
    unite_->addItem(v.defaut.unite);
    for (const UniteCapteur& u : capteur_.unites)
        unite_->addItem(u.nom);
    // Item 0 is the channel's own default unit and items 1..n are the record's extra units. An
    // out-of-range index falls back to 0; with two extra units, uniteEnCours 3 shows item 0.
    const int unite = capteur_.uniteEnCours <= capteur_.unites.size() ? capteur_.uniteEnCours : 0;
    unite_->setCurrentIndex(unite);
    // A unit in use that was typed rather than chosen stays shown as it is.
    if (unite == 0 && v.courant.unite != v.defaut.unite) unite_->setItemText(0, v.courant.unite);
    ampli_->FixerValeur(v.courant.echelle);
    decal_->FixerValeur(v.courant.decalage);
    minimum_->FixerValeur(v.courant.minimum);
    maximum_->FixerValeur(v.courant.maximum);
}

bool DialogueDefinitionCapteur::Lire() {
    // Every number is checked before anything is written, so a refused field leaves capteur_
    // exactly as it was.
    for (ChampReel* c : {ampli_, decal_, minimum_, maximum_})
        if (!c->Valider()) return false;
    capteur_.description = descripteur_->text().trimmed();
    ValeursVoieCapteur& v = capteur_.Voie(voie_).courant;
    v.nom = nom_->text().trimmed();
    v.unite = unite_->currentText();
    v.echelle = ampli_->Valeur();
    v.decalage = decal_->Valeur();
    v.minimum = minimum_->Valeur();
    v.maximum = maximum_->Valeur();
    // A combo with no current item gives -1, which is stored as 0, the default unit.
    capteur_.uniteEnCours = static_cast<std::uint8_t>(std::max(0, unite_->currentIndex()));
    return true;
}

EnregistrementCapteur DialogueDefinitionCapteur::Capteur() {
    // Returns capteur_ whether or not Lire accepted the fields.
    Lire();
    return capteur_;
}

void DialogueDefinitionCapteur::ChangerVoie() {
    // The channel shown is read back before switching, so its edits survive. A refused number
    // keeps the same channel on screen.
    if (capteur_.nbVoies != 2 || !Lire()) return;
    voie_ = voie_ == 1 ? 2 : 1;
    Montrer();
}

void DialogueDefinitionCapteur::ChoisirUnite(int unite) {
    // Only the fields take the unit's values, and capteur_ gets them at the next Lire. The unit
    // index itself is stored at once.
    const ValeursVoieCapteur v = EtalonnageCapteur::Valeurs(capteur_, voie_, unite);
    capteur_.uniteEnCours = static_cast<std::uint8_t>(std::max(0, unite));
    ampli_->FixerValeur(v.echelle);
    decal_->FixerValeur(v.decalage);
    minimum_->FixerValeur(v.minimum);
    maximum_->FixerValeur(v.maximum);
}

void DialogueDefinitionCapteur::Defaut() {
    // Confirmed defaults reset every channel, not only the channel shown, and go back to the
    // default unit.
    if (!BoitesMessages::Question(this, QuestionDefaut, true)) return;
    for (VoieCapteur& v : capteur_.voies)
        v.courant = v.defaut;
    capteur_.uniteEnCours = 0;
    Montrer();
}

void DialogueDefinitionCapteur::RemplirEntree() {
    const int entree = entree_->currentData().toInt();
    const PointsEntree& e = travail_.Interface().Entrees();
    calibre_->clear();
    calibre_->addItems(Libelles(e, PELAVORINE_INFO_CALIBRE_ENTREE, entree));
    // A combo with a single choice or none is disabled, since there is nothing to choose.
    calibre_->setEnabled(calibre_->count() >= 2);
    gain_->clear();
    gain_->addItems(Libelles(e, PELAVORINE_INFO_GAIN, entree));
    gain_->setEnabled(gain_->count() >= 2);
}

void DialogueDefinitionCapteur::Mesurer(int point) {
    const CoucheInterface& couche = travail_.Interface();
    // Nothing happens without a system, with no input selected, or for a point other than 1 or 2.
    if (couche.SansSysteme() || entree_->currentIndex() < 0 || point < 1 || point > 2) return;
    const PointsEntree& e = couche.Entrees();
    const auto entree = static_cast<std::uint8_t>(entree_->currentData().toInt());
    // The combos are 0-based while the interface numbers calibres and gains from 1, so the first
    // item writes 1. An empty combo also writes 1.
    e.EcrireCalibreEA(entree, static_cast<std::uint8_t>(std::max(0, calibre_->currentIndex()) + 1));
    e.EcrireGain(entree, static_cast<std::uint8_t>(std::max(0, gain_->currentIndex()) + 1));
    // The voltage measured goes into the point's voltage field, and the result is then recomputed.
    x_[point - 1]->FixerValeur(e.LireEA_Reel(entree, 20));
    Recalculer();
}

std::optional<DialogueDefinitionCapteur::Resultat>
DialogueDefinitionCapteur::EtalonnageDeuxPoints() {
    // An empty field or a refused field passes no value, and DeuxPoints decides whether the four
    // values give a line.
    const auto d =
        EtalonnageCapteur::DeuxPoints(Valeur(x_[0]), Valeur(y_[0]), Valeur(x_[1]), Valeur(y_[1]));
    if (!d) return std::nullopt;
    return Resultat{d->echelle, d->decalage};
}

void DialogueDefinitionCapteur::Recalculer() {
    // Reading the fields signals them read again.
    if (recalcul_) return;
    recalcul_ = true;
    const auto r = EtalonnageDeuxPoints();
    recalcul_ = false;
    // The C locale with six significant digits turns 0.0123456789 into "0.0123457"; the label is
    // emptied when the points give nothing.
    const QLocale c = QLocale::c();
    resultat_->setText(r ? tr("Ampli = %1    Décal = %2")
                               .arg(c.toString(r->echelle, 'g', 6), c.toString(r->decalage, 'g', 6))
                         : QString());
}

void DialogueDefinitionCapteur::Etalonner() {
    // The fields are read first so that the calibration works on what is on screen.
    if (!Lire()) return;
    const QString erreur = EtalonnageCapteur::Executer(travail_, capteur_, boite_);
    if (!erreur.isEmpty()) {
        BoitesMessages::Erreur(this, erreur);
        return;
    }
    // The calibration may change the record, so the description and the channel fields are shown
    // again.
    descripteur_->setText(capteur_.description);
    Montrer();
}

void DialogueDefinitionCapteur::accept() {
    if (!Lire()) return;
    // The description and the name of each channel must all be non-empty; with two channels, an
    // empty second name is enough to refuse.
    bool nomme = !capteur_.description.isEmpty();
    for (int k = 1; k <= capteur_.nbVoies; ++k)
        nomme = nomme && !capteur_.Voie(k).courant.nom.isEmpty();
    if (!nomme) {
        BoitesMessages::Erreur(this, NomEtDescription);
        return;
    }
    // A valid two-point result overrides the scale and offset of the channel shown only.
    if (const auto r = EtalonnageDeuxPoints()) {
        capteur_.Voie(voie_).courant.echelle = r->echelle;
        capteur_.Voie(voie_).courant.decalage = r->decalage;
    }
    const FichierCapteurs fichiers(travail_.capteurs.fichierFourni,
                                   travail_.capteurs.fichierUtilisateur);
    // On failure the dialog stays open with its edits.
    if (!fichiers.Stocker(capteur_, true)) {
        BoitesMessages::Erreur(this, FichierCapteurs::MessageInvalide);
        return;
    }
    int douille = 0;
    if (boite_) {
        douille = boite_->DouilleDe(capteur_.numero);
        // When the box holds this sensor, its socket gets the edited record as well. Otherwise
        // socket 0 goes to MettreAJour.
        if (douille) boite_->douilles[static_cast<std::size_t>(douille - 1)] = capteur_;
    }
    AffectationCapteurs(travail_).MettreAJour(capteur_, douille);
    QDialog::accept();
}

} // namespace pelavorine
