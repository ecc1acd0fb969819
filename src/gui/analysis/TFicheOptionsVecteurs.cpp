/*
 * Builds a modal dialog that edits an OptionsVecteurs held by reference. The constructor fills the
 * scale fields, check boxes, three colour buttons and style combo from those options, and Ok reads
 * them back. Each colour button holds its current Windows-style value in its "couleur" property,
 * and both the colour picker and Ok read it from there. Ok copies into the referenced options only
 * once the scale check passes, then writes them with reglages_vecteurs::Ecrire, calls Synchroniser
 * on that storage and lets the dialog accept.
 */
#include "gui/analysis/TFicheOptionsVecteurs.h"

#include "core/configuration/ReglagesVecteurs.h"
#include "core/configuration/StockageConfiguration.h"
#include "gui/app/Aide.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/CouleursWindows.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace pelavorine {

namespace {

// Keeps up to six significant digits, so 0.5 shows as "0.5" and 1234567 as "1.23457e+06".
QString Texte(double v) {
    return QString::number(v, 'g', 6);
}

// A decimal comma is accepted as well as the point.
std::optional<double> Echelle(const QString& texte) {
    bool ok = false;
    const double v =
        QString(texte).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Zero, negatives, infinities, NaN and unparsable text all give nullopt; e.g. " 2,5 " becomes
    // 2.5, while "0" and "-1" are refused.
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

} // namespace

TFicheOptionsVecteurs::TFicheOptionsVecteurs(OptionsVecteurs& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setObjectName(QStringLiteral("TFicheTest"));
    setWindowTitle(tr(" Affichage"));

    auto* echelles = new QGroupBox(tr("Echelles"), this);
    automatique_ = new QCheckBox(tr("Echelle automatique"), echelles);
    automatique_->setObjectName(QStringLiteral("CaseEchelleAutomatique"));
    automatique_->setChecked(options.echelleAutomatique);
    echelleVitesse_ = new QLineEdit(Texte(options.echelleVitesse), echelles);
    echelleVitesse_->setObjectName(QStringLiteral("EditEchelleVitesse"));
    echelleAcceleration_ = new QLineEdit(Texte(options.echelleAcceleration), echelles);
    echelleAcceleration_->setObjectName(QStringLiteral("EditEchelleAcceleration"));
    auto* aideEchelle = new QPushButton(tr("?"), echelles);
    aideEchelle->setObjectName(QStringLiteral("BoutonAideEchelle"));
    aideEchelle->setAccessibleName(tr("Aide sur les échelles"));
    connect(aideEchelle, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageEchelle)); });
    auto* formeEchelles = new QFormLayout(echelles);
    formeEchelles->addRow(automatique_, aideEchelle);
    formeEchelles->addRow(tr("Vitesse (unités par unité tracée)"), echelleVitesse_);
    formeEchelles->addRow(tr("Accélération (unités par unité tracée)"), echelleAcceleration_);
    // The manual scale fields can be edited only while the automatic box is unchecked.
    const auto manuelles = [this](bool automatique) {
        echelleVitesse_->setEnabled(!automatique);
        echelleAcceleration_->setEnabled(!automatique);
    };
    connect(automatique_, &QCheckBox::toggled, this, manuelles);
    // The initial setChecked ran before the connection, so no toggled signal applied it; the
    // enabled state is set by hand once here.
    manuelles(options.echelleAutomatique);

    auto* trace = new QGroupBox(tr("Tracé"), this);
    vitesse_ = new QCheckBox(tr("Vecteurs vitesse"), trace);
    vitesse_->setObjectName(QStringLiteral("CaseVitesse"));
    vitesse_->setChecked(options.afficheVitesse);
    acceleration_ = new QCheckBox(tr("Vecteurs accélération"), trace);
    acceleration_->setObjectName(QStringLiteral("CaseAcceleration"));
    acceleration_->setChecked(options.afficheAcceleration);
    // Slots 0, 1 and 2 are the speed, acceleration and curve colours, and Ok reads them back in
    // that order.
    couleurs_[0] = CreerCouleur("BoutonCouleurVitesse", options.couleurVitesse);
    couleurs_[1] = CreerCouleur("BoutonCouleurAcceleration", options.couleurAcceleration);
    couleurs_[2] = CreerCouleur("BoutonCouleurCourbe", options.couleurCourbe);
    style_ = new QComboBox(trace);
    style_->setObjectName(QStringLiteral("ComboStyleCourbe"));
    style_->addItems({tr("Ligne"), tr("Point"), tr("Croix"), tr("Cercle"), tr("Ligne et croix"),
                      tr("Ligne et cercles")});
    // A stored style above StyleMaximum is lowered to it, so the combo is not given a larger
    // index.
    style_->setCurrentIndex(std::min<int>(options.styleCourbe, OptionsVecteurs::StyleMaximum));
    auto* formeTrace = new QFormLayout(trace);
    formeTrace->addRow(vitesse_, couleurs_[0]);
    formeTrace->addRow(acceleration_, couleurs_[1]);
    formeTrace->addRow(tr("Courbe"), couleurs_[2]);
    formeTrace->addRow(tr("Style de la courbe"), style_);

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(PageAide));
    // Accepting goes through Ok, so the dialog stays open while a scale is refused.
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] {
        if (Ok()) accept();
    });

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(echelles);
    colonne->addWidget(trace);
    colonne->addWidget(boutons.rangee);
}

QPushButton* TFicheOptionsVecteurs::CreerCouleur(const char* nom, std::int32_t couleur) {
    auto* bouton = new QPushButton(tr("Couleur…"), this);
    bouton->setObjectName(QString::fromLatin1(nom));
    Peindre(bouton, couleur);
    // The picker starts from the colour stored on the button; a cancelled picker returns an
    // invalid colour and leaves the button as it was.
    connect(bouton, &QPushButton::clicked, this, [this, bouton] {
        const QColor choisie = QColorDialog::getColor(
            DepuisWindows(bouton->property("couleur").toInt()), this, tr("Couleur"));
        if (choisie.isValid()) Peindre(bouton, VersWindows(choisie));
    });
    return bouton;
}

void TFicheOptionsVecteurs::Peindre(QPushButton* bouton, std::int32_t couleur) {
    // The property is the only record of the chosen colour; the style sheet only shows it.
    bouton->setProperty("couleur", couleur);
    bouton->setStyleSheet(
        QStringLiteral("background-color: %1").arg(DepuisWindows(couleur).name()));
}

bool TFicheOptionsVecteurs::Ok() {
    const auto vitesse = Echelle(echelleVitesse_->text());
    const auto acceleration = Echelle(echelleAcceleration_->text());
    // Scales are checked only in manual mode; with the automatic box ticked, a bad entry is not
    // stored, and the dialog still closes.
    if (!automatique_->isChecked() && (!vitesse || !acceleration)) {
        // If the speed scale parses, the acceleration one is the bad one; otherwise focus goes to
        // speed, even when both are bad.
        QLineEdit* fautif = vitesse ? echelleAcceleration_ : echelleVitesse_;
        fautif->setFocus();
        fautif->selectAll();
        return false;
    }
    options_.echelleAutomatique = automatique_->isChecked();
    // An unparsable scale, possible only in automatic mode, leaves the previous value in the
    // options.
    if (vitesse) options_.echelleVitesse = *vitesse;
    if (acceleration) options_.echelleAcceleration = *acceleration;
    options_.couleurVitesse = couleurs_[0]->property("couleur").toInt();
    options_.couleurAcceleration = couleurs_[1]->property("couleur").toInt();
    options_.couleurCourbe = couleurs_[2]->property("couleur").toInt();
    // currentIndex is -1 on an empty combo; max raises it to 0 before it is narrowed to uint8_t.
    options_.styleCourbe = static_cast<std::uint8_t>(std::max(style_->currentIndex(), 0));
    options_.afficheVitesse = vitesse_->isChecked();
    options_.afficheAcceleration = acceleration_->isChecked();
    // Ecrire stores the whole options struct, and Synchroniser is then called on the same storage
    // before it goes out of scope.
    StockageConfiguration stockage;
    reglages_vecteurs::Ecrire(stockage, options_);
    stockage.Synchroniser();
    return true;
}

} // namespace pelavorine
