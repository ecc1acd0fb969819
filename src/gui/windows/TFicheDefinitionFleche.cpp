/*
 * Edits a copy of an arrow's colour, shape and tip in a dialog whose preview redraws that copy
 * after every change. Each control writes straight into valeurs_ and then calls Montrer, which
 * hides the tip buttons for a line and repaints the preview. Demander builds the dialog and runs
 * it, or passes it to the interception a test has set. On OK it copies only the colour, tip and
 * shape back into the caller's arrow, so any other field of the caller's value keeps its own
 * content.
 */
#include "gui/windows/TFicheDefinitionFleche.h"

#include "dessin/DessinFleches.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/CouleursWindows.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

TFicheDefinitionFleche::Interception& InterceptionCourante() {
    static TFicheDefinitionFleche::Interception interception;
    return interception;
}

// The "Resultat" box: the arrow drawn from (5, 110) to (80, 5) on the window colour.
class ApercuFleche : public QWidget {
public:
    // Holds a reference to the dialog's valeurs_, not a copy, so each repaint shows the values as
    // currently edited.
    ApercuFleche(const FlecheFenetre& fleche, const QColor& fond, QWidget* parent)
        : QWidget(parent), fleche_(fleche), fond_(fond) {
        setObjectName(QStringLiteral("Apercu"));
        setFixedSize(90, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), fond_);
        StyleFleche style;
        style.fond = fond_;
        // Qt's origin is the top-left corner, so the arrow runs from near the lower-left corner of
        // the 90×120 box to near its upper-right one.
        DessinerFleche(p, {5, 110}, {80, 5}, fleche_, style);
    }

private:
    const FlecheFenetre& fleche_;
    QColor fond_;
};

} // namespace

TFicheDefinitionFleche::TFicheDefinitionFleche(const FlecheFenetre& valeurs, const QColor& fond,
                                               bool droiteSeule, QWidget* parent)
    : QDialog(parent), valeurs_(valeurs), fond_(fond) {
    setObjectName(QStringLiteral("FicheDefinitionFleche"));
    setWindowTitle(tr("Définition de la flêche"));
    auto* layout = new QVBoxLayout(this);
    auto* onglets = new QTabWidget(this);
    auto* page = new QWidget(onglets);
    onglets->addTab(page, tr("Fleches"));
    layout->addWidget(onglets);
    auto* rangee = new QHBoxLayout(page);

    auto* proprietes = new QGroupBox(tr("Propriétés"), page);
    auto* colonne = new QVBoxLayout(proprietes);
    couleur_ = new QPushButton(tr("Couleur"), proprietes);
    couleur_->setObjectName(QStringLiteral("BoutonCouleur"));
    connect(couleur_, &QPushButton::clicked, this, &TFicheDefinitionFleche::ChoisirCouleur);
    colonne->addWidget(couleur_);
    colonne->addWidget(new QLabel(tr("Allure"), proprietes));
    allure_ = new QComboBox(proprietes);
    allure_->setObjectName(QStringLiteral("ComboBoxAllure"));
    allure_->addItems({tr("Pointe unique"), tr("Double pointe"), tr("Droite")});
    allure_->setAccessibleName(tr("Allure"));
    colonne->addWidget(allure_);
    panneauPointe_ = new QGroupBox(tr("Pointe"), proprietes);
    auto* boutons = new QHBoxLayout(panneauPointe_);
    // The button ids 0 to 3 are the tip values themselves: idClicked stores its id in
    // valeurs_.pointe unchanged.
    pointes_ = new QButtonGroup(this);
    const char* noms[] = {"BoutonFlecheSimple", "BoutonflechePleine", "BoutonFlecheVide",
                          "BoutonFlechePointue"};
    const QString bulles[] = {tr("Simple"), tr("Pleine"), tr("Vide"), tr("Pointue")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(panneauPointe_);
        b->setObjectName(QString::fromLatin1(noms[i]));
        b->setCheckable(true);
        b->setText(bulles[i]);
        b->setToolTip(bulles[i]);
        pointes_->addButton(b, i);
        boutons->addWidget(b);
    }
    colonne->addWidget(panneauPointe_);
    rangee->addWidget(proprietes);

    auto* resultat = new QGroupBox(tr("Resultat"), page);
    auto* boite = new QVBoxLayout(resultat);
    // The preview is built before the shape is forced below. This works because it reads valeurs_
    // by reference at paint time.
    apercu_ = new ApercuFleche(valeurs_, fond_, resultat);
    boite->addWidget(apercu_);
    rangee->addWidget(resultat);

    // For a line only, the shape is forced to Trait before the combo is set. The combo is then
    // disabled, so the shape stays there.
    if (droiteSeule) valeurs_.forme = FlecheFenetre::Trait;
    // Stored values beyond the last item are clamped only for display: a forme of 5 shows "Droite"
    // and a pointe of 7 checks button 3. The signals are connected afterwards, so valeurs_ keeps 5
    // and 7 until the user touches a control.
    allure_->setCurrentIndex(std::min<int>(valeurs_.forme, 2));
    allure_->setEnabled(!droiteSeule);
    if (QAbstractButton* b = pointes_->button(std::min<int>(valeurs_.pointe, 3)))
        b->setChecked(true);
    connect(allure_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The clamp maps an index of -1, which the combo reports when it has no current item, to
        // 0.
        valeurs_.forme = static_cast<std::uint8_t>(std::clamp(i, 0, 2));
        Montrer();
    });
    connect(pointes_, &QButtonGroup::idClicked, this, [this](int i) {
        valeurs_.pointe = static_cast<std::uint8_t>(i);
        Montrer();
    });

    // The help page depends on whether only a line is being edited.
    const BoutonsDialogue rang = BoutonsDialogue::Creer(
        this, tr("OK"), QString::fromLatin1(droiteSeule ? PageDroites : PageFleches));
    connect(rang.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(rang.rangee);
    Montrer();
}

QAbstractButton* TFicheDefinitionFleche::BoutonPointe(int pointe) const {
    return pointes_->button(pointe);
}

void TFicheDefinitionFleche::FixerCouleur(const QColor& couleur) {
    // The colour is converted with VersWindows into the form the arrow stores; Montrer then
    // repaints the preview with it.
    valeurs_.couleur = VersWindows(couleur);
    Montrer();
}

void TFicheDefinitionFleche::ChoisirCouleur() {
    const QColor choisie =
        QColorDialog::getColor(DepuisWindows(valeurs_.couleur), this, tr("Couleur"));
    // QColorDialog returns an invalid colour on cancel, and the arrow then keeps its colour.
    if (choisie.isValid()) FixerCouleur(choisie);
}

void TFicheDefinitionFleche::Montrer() {
    // A line has no tip.
    panneauPointe_->setVisible(valeurs_.forme != FlecheFenetre::Trait);
    apercu_->update();
}

void TFicheDefinitionFleche::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

bool TFicheDefinitionFleche::Demander(FlecheFenetre& valeurs, const QColor& fond, bool droiteSeule,
                                      QWidget* parent) {
    TFicheDefinitionFleche d(valeurs, fond, droiteSeule, parent);
    const bool ok =
        InterceptionCourante() ? InterceptionCourante()(d) : d.exec() == QDialog::Accepted;
    if (!ok) return false;
    valeurs.couleur = d.valeurs_.couleur;
    valeurs.pointe = d.valeurs_.pointe;
    valeurs.forme = d.valeurs_.forme;
    return true;
}

} // namespace pelavorine
