/*
 * Builds the two-page estimation dialog over a Modelisation and keeps its field values in a
 * ValeursEstimer that the caller owns, so they come back at the next opening. The constructor
 * fills the fields from those values, and the first time it takes them from the modelled variable.
 * EstimerOrdonnee and EstimerCourbe validate their fields, ask the model for the result and report
 * a failure through the host's error box. done() copies every field back through Retenir on each
 * way out. F1 is claimed before the shortcuts so that the dialog's own "Aide" button answers it.
 */
#include "gui/modelling/TFicheEstimer.h"

#include "core/modelling/Modelisation.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/ListeVariables.h"
#include "core/store/Nombres.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampReel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// The points spin box runs from 2 to this bound, so a curve always has at least two points.
constexpr int kMaxPoints = 65535;
// The destination and its abscissa, destination + "_X", are both names of 12 characters at
// most.
constexpr int kLongueurDestination = 10;

// With autoDefault off, no button becomes the default when it gets focus, so Enter in a field
// presses none of them; Enter in the X field reaches its own returnPressed connection instead.
QPushButton* Bouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

// The ordinate to a thousandth of its magnitude.
QString TexteOrdonnee(double y) {
    return FormeSimple(ArrondiMultiple(ArrondiPuissanceDix(y) / 1000.0, y));
}

} // namespace

// valeurs is held by reference and written at every close, so it must outlive the dialog.
TFicheEstimer::TFicheEstimer(Modelisation& modele, Travail& travail, ValeursEstimer& valeurs,
                             QWidget* parent)
    : QDialog(parent), modele_(modele), travail_(travail), valeurs_(valeurs) {
    setObjectName(QStringLiteral("FicheEstimer"));
    setWindowTitle(tr("Estimations"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PagesEstimer"));
    pages_->setAccessibleName(tr("Estimations"));
    // Both page titles stay whole: the dialog is as wide as they are.
    pages_->setUsesScrollButtons(false);
    pages_->setElideMode(Qt::ElideNone);

    auto* pageY = new QWidget(pages_);
    pageY->setObjectName(QStringLiteral("PageOrdonnee"));
    auto* formeY = new QFormLayout(pageY);
    x_ = new ChampReel(pageY);
    x_->setObjectName(QStringLiteral("EditX"));
    y_ = new QLineEdit(pageY);
    y_->setObjectName(QStringLiteral("EditY"));
    // The field only shows the result of the last estimate.
    y_->setReadOnly(true);
    calculerY_ = Bouton("BoutonEstimerOrdonnee", tr("Calculer"), pageY);
    // The label is the field's buddy, so the label's mnemonic moves focus to the field.
    formeY->addRow(Etiqueter(x_, tr("Valeur en X proposée")), x_);
    formeY->addRow(Etiqueter(y_, tr("Valeur en Y calculée")), y_);
    formeY->addRow(QString(), calculerY_);
    pages_->addTab(pageY, tr("Estimer une ordonnée"));

    auto* pageC = new QWidget(pages_);
    pageC->setObjectName(QStringLiteral("PageCourbe"));
    auto* colonne = new QVBoxLayout(pageC);
    auto* formeC = new QFormLayout;
    points_ = new QSpinBox(pageC);
    points_->setObjectName(QStringLiteral("SpinPoints"));
    points_->setRange(2, kMaxPoints);
    destination_ = new QComboBox(pageC);
    destination_->setObjectName(QStringLiteral("ListeDestination"));
    destination_->setEditable(true);
    // A typed name is not added to the list here; EstimerCourbe adds it after a successful curve.
    destination_->setInsertPolicy(QComboBox::NoInsert);
    destination_->lineEdit()->setMaxLength(kLongueurDestination);
    formeC->addRow(Etiqueter(points_, tr("Nombre de points")), points_);
    formeC->addRow(Etiqueter(destination_, tr("Variable destination")), destination_);
    colonne->addLayout(formeC);
    limites_ = new QGroupBox(tr(" Limites d'abscisse "), pageC);
    limites_->setObjectName(QStringLiteral("GroupeLimites"));
    auto* formeL = new QFormLayout(limites_);
    inferieure_ = new ChampReel(limites_);
    inferieure_->setObjectName(QStringLiteral("EditInferieure"));
    superieure_ = new ChampReel(limites_);
    superieure_->setObjectName(QStringLiteral("EditSuperieure"));
    formeL->addRow(Etiqueter(inferieure_, tr("Inférieure")), inferieure_);
    formeL->addRow(Etiqueter(superieure_, tr("Supérieure")), superieure_);
    colonne->addWidget(limites_);
    calculerCourbe_ = Bouton("BoutonEstimerCourbe", tr("Calculer la courbe"), pageC);
    colonne->addWidget(calculerCourbe_, 0, Qt::AlignRight);
    colonne->addStretch();
    pages_->addTab(pageC, tr("Estimer une courbe"));

    aide_ = Bouton("BoutonAide", tr("Aide"), this);
    fermer_ = Bouton("BoutonFermer", tr("Fermer"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(aide_);
    boutons->addWidget(fermer_);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pages_);
    principal->addLayout(boutons);

    connect(calculerY_, &QPushButton::clicked, this, [this] { EstimerOrdonnee(); });
    // "Calculer" and Enter in the X field run the same estimate; its result is ignored here.
    connect(x_, &QLineEdit::returnPressed, this, [this] { EstimerOrdonnee(); });
    connect(calculerCourbe_, &QPushButton::clicked, this, [this] { EstimerCourbe(); });
    connect(aide_, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    // accept() goes through done(), so "Fermer" also saves the fields.
    connect(fermer_, &QPushButton::clicked, this, &QDialog::accept);

    // The variables an estimated curve may replace, or a new name.
    const TableVariables& table = travail_.Variables();
    destination_->addItems(
        TextesListe(ListerVariables(table, fenetreListe::SansCondition, genre::Acquise)));
    // The names are trimmed so that setCurrentText and findText compare them with the trimmed text
    // that EstimerCourbe and Retenir use.
    for (int k = 0; k < destination_->count(); ++k)
        destination_->setItemText(k, destination_->itemText(k).trimmed());

    if (!valeurs_.definies) {
        // The first time: the modelled curve's points and abscissas.
        const TypeId* v = table.Variable(modele_.Variable());
        // The defaults of ValeursEstimer (101 points, 0 to 1) stay when the variable is missing or
        // has fewer than two points; otherwise the limits are the abscissas of points 1 and
        // NbPoints.
        const int fenetre = modele_.Enregistrement().fenetre;
        if (v && v->NbPoints > 1) {
            valeurs_.points = v->NbPoints;
            valeurs_.inferieure = v->Abscisse(1, fenetre);
            valeurs_.superieure = v->Abscisse(v->NbPoints, fenetre);
        }
        valeurs_.destination = QStringLiteral("Estimation"); // a variable name
    }
    x_->FixerValeur(valeurs_.x);
    points_->setValue(valeurs_.points);
    destination_->setCurrentText(valeurs_.destination);
    inferieure_->FixerValeur(valeurs_.inferieure);
    superieure_->FixerValeur(valeurs_.superieure);
    // The page that was current at the last close comes back.
    pages_->setCurrentIndex(valeurs_.page);
}

// The label takes the field's parent, so the field must already have one.
QLabel* TFicheEstimer::Etiqueter(QWidget* champ, const QString& texte) {
    auto* e = new QLabel(texte, champ->parentWidget());
    e->setBuddy(champ);
    return e;
}

// y_ is cleared first so that a failure never leaves an older result on show. An X that fails
// Valider returns false without a message from this method.
bool TFicheEstimer::EstimerOrdonnee() {
    y_->clear();
    if (!x_->Valider()) return false;
    const Modelisation::Ordonnee o = modele_.EstimerOrdonnee(x_->Valeur());
    // Any nonzero status fails: 500 selects the abscissa message, every other value the generic
    // one.
    if (o.statut != 0) {
        travail_.hote().Erreur(o.statut == 500 ? Modelisation::MessageAbscisseIncorrecte()
                                               : Modelisation::MessageEstimationImpossible());
        return false;
    }
    y_->setText(TexteOrdonnee(o.y));
    return true;
}

// Both limits must pass Valider before the model runs. A nonzero return from EstimerCourbe reports
// the error and returns false.
bool TFicheEstimer::EstimerCourbe() {
    if (!inferieure_->Valider() || !superieure_->Valider()) return false;
    const QString destination = destination_->currentText().trimmed();
    if (modele_.EstimerCourbe(points_->value(), destination, inferieure_->Valeur(),
                              superieure_->Valeur()) != 0) {
        travail_.hote().Erreur(Modelisation::MessageCourbeImpossible());
        return false;
    }
    // A new destination name joins the list, so it is offered again while the dialog stays open.
    if (destination_->findText(destination) < 0) destination_->addItem(destination);
    return true;
}

// Setting definies stops the constructor from seeding the fields from the variable at the next
// opening.
void TFicheEstimer::Retenir() {
    valeurs_.definies = true;
    valeurs_.page = pages_->currentIndex();
    valeurs_.x = x_->Valeur();
    valeurs_.points = points_->value();
    valeurs_.destination = destination_->currentText().trimmed();
    valeurs_.inferieure = inferieure_->Valeur();
    valeurs_.superieure = superieure_->Valeur();
}

// Accept, reject, Escape and the title bar all end in done(), so every way out saves the fields.
void TFicheEstimer::done(int resultat) {
    Retenir();
    QDialog::done(resultat);
}

bool TFicheEstimer::event(QEvent* e) {
    // F1 anywhere in the dialog is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // Accepting the override makes Qt deliver F1 as an ordinary key press, which keyPressEvent
        // turns into a click on "Aide".
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TFicheEstimer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // Clicking the button runs the same help connection as a mouse click.
        aide_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace pelavorine
