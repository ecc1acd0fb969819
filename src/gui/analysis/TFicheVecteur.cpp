/*
 * Builds and runs the modal dialog that drives a TraceVecteurs plot. The constructor reads the
 * stored options into the plot and opens the work's saved record into it, creates the graph window
 * and the animation timer, and lays out the variable, read-out and command panels. Only then does
 * it choose the variables and fill the lists. Each user action passes a choice to trace_ and then
 * refreshes the display through Actualiser, which calls ActualiserLectures, which in turn calls
 * ActualiserEtats. Terminer, reached from its button, from Escape or from the close box, stops the
 * timer, writes the options back and closes the plot into the work once.
 */
#include "gui/analysis/TFicheVecteur.h"

#include "core/configuration/ReglagesVecteurs.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/ListeVariables.h"
#include "core/travail/Travail.h"
#include "gui/analysis/FenetreVecteurs.h"
#include "gui/analysis/TFicheOptionsVecteurs.h"
#include "gui/app/Aide.h"
#include "gui/app/GestionnairesImpression.h"
#include "gui/ui/ListeVariablesCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// The filter given, with fenetreListe::SansCondition, to each of the three list fills in
// RemplirListes, so the X, Y and T lists offer the same names.
constexpr std::uint32_t kFiltreListes =
    filtre::SaufScalaires | filtre::AccepterTemps | filtre::RefuserSpectre;
// The digit count for the read-outs. The spin box starts at 4 and stays within 2..15, and its
// value is the precision passed to QString::number with the 'g' format.
constexpr int kChiffresDefaut = 4;
constexpr int kChiffresMin = 2;
constexpr int kChiffresMax = 15;

// Indexes into lectures_, unites_ and the value and title arrays. The order must match
// kNomsLectures, and LVx and LAx mark where the speed and acceleration groups begin in
// CreerLectures.
enum Lecture { LX, LY, LT, LVx, LVy, LVn, LAx, LAy, LAn };

constexpr const char* kNomsLectures[9] = {"EditX",      "EditY",  "EditT",  "EditVx",    "EditVy",
                                          "EditVNorme", "EditAx", "EditAy", "EditANorme"};

// The combo's current text without surrounding spaces, as passed to ChoisirX, ChoisirY and
// ChoisirT.
QString Nom(const QComboBox* liste) {
    return liste->currentText().trimmed();
}

// The speed position whose tick is nearest the first tick (250 ms), so that the track bar
// starts where the timer does.
int PositionInitiale() {
    // Starts from the minimum and replaces it only on a strictly smaller distance, so on a tie the
    // lower position wins.
    int meilleure = TraceVecteurs::VitesseMinimum;
    for (int p = TraceVecteurs::VitesseMinimum; p <= TraceVecteurs::VitesseMaximum; ++p)
        if (std::abs(TraceVecteurs::PeriodeAnimation(p) - TraceVecteurs::PeriodeAnimationInitiale) <
            std::abs(TraceVecteurs::PeriodeAnimation(meilleure) -
                     TraceVecteurs::PeriodeAnimationInitiale))
            meilleure = p;
    return meilleure;
}

} // namespace

// The dialog lives on the stack and is destroyed when exec returns, after Terminer has written the
// options and closed the plot.
void OuvrirTraceVecteurs(QWidget* parent, Travail& travail, const QString& x, const QString& y,
                         const QString& t) {
    TFicheVecteur dialogue(travail, x, y, t, parent);
    dialogue.exec();
}

TFicheVecteur::TFicheVecteur(Travail& travail, const QString& x, const QString& y, const QString& t,
                             QWidget* parent)
    : QDialog(parent), travail_(travail) {
    setObjectName(QStringLiteral("TFicheVecteur"));
    setWindowTitle(TraceVecteurs::Legende());
    setModal(true);

    // The stored options go into trace_.options and the work's vecteurs record is opened into the
    // plot; Terminer writes both back to the same places.
    const StockageConfiguration stockage;
    reglages_vecteurs::Lire(stockage, trace_.options);
    trace_.Ouvrir(travail.vecteurs);

    fenetre_ = new FenetreVecteurs(trace_, this);
    minuterie_ = new QTimer(this);
    minuterie_->setObjectName(QStringLiteral("MinuterieAnimation"));
    minuterie_->setInterval(TraceVecteurs::PeriodeAnimationInitiale);
    // Each tick advances the plot one step, then refreshes the read-outs and repaints the graph
    // window. The speed slider changes the period between ticks.
    connect(minuterie_, &QTimer::timeout, this, [this] {
        trace_.Avancer();
        ActualiserLectures();
        fenetre_->update();
    });
    // A change reported by the graph window refreshes only the read-outs and button states,
    // without the reframing that Actualiser does.
    connect(fenetre_, &FenetreVecteurs::Change, this, [this] { ActualiserLectures(); });
    // A request from the graph window goes through the same toggle as the Animation button, so the
    // timer and the button's check stay in step with trace_.
    connect(fenetre_, &FenetreVecteurs::AnimationDemandee, this, &TFicheVecteur::BasculerAnimation);

    auto* avertissement = new QLabel(TraceVecteurs::Avertissement(), this);
    avertissement->setObjectName(QStringLiteral("LabelAvertissement"));
    avertissement->setWordWrap(true);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(avertissement);
    colonne->addWidget(CreerVariables());
    colonne->addWidget(CreerLectures());
    colonne->addWidget(CreerCommandes());

    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });

    // The variables are chosen only after every widget exists, because RemplirListes and
    // Actualiser write into the lists, read-outs and group boxes built above.
    trace_.Choisir(travail.Variables(), x, y, t);
    RemplirListes();
    Actualiser();
}

TFicheVecteur::~TFicheVecteur() = default;

QWidget* TFicheVecteur::CreerVariables() {
    auto* groupe = new QGroupBox(tr("Variables"), this);
    auto* grille = new QGridLayout(groupe);
    // Adds a combo box with its label on row ligne of the grid; the label text also serves as its
    // accessible name.
    const auto liste = [&](const char* nom, const QString& texte, int ligne) {
        auto* l = new QComboBox(groupe);
        l->setObjectName(QString::fromLatin1(nom));
        l->setAccessibleName(texte);
        grille->addWidget(new QLabel(texte, groupe), ligne, 0);
        grille->addWidget(l, ligne, 1);
        return l;
    };
    listeX_ = liste("ComboBoxVarX", tr("Déplacement horizontal"), 0);
    listeY_ = liste("ComboBoxVarY", tr("Déplacement vertical"), 1);
    listeT_ = liste("ComboBoxVarT", tr("Temps"), 2);
    const TableVariables& table = travail_.Variables();
    // QComboBox::activated fires only on user choices, so the index changes made in RemplirListes
    // never call back into trace_.
    connect(listeX_, &QComboBox::activated, this, [this, &table] {
        trace_.ChoisirX(table, Nom(listeX_));
        Actualiser();
    });
    connect(listeY_, &QComboBox::activated, this, [this, &table] {
        trace_.ChoisirY(table, Nom(listeY_));
        Actualiser();
    });
    connect(listeT_, &QComboBox::activated, this, [this, &table] {
        trace_.ChoisirT(table, Nom(listeT_));
        Actualiser();
    });

    // The checked radio button follows trace_'s current mode. It is set before the toggled
    // connection below, so it does not call FixerModeTemps.
    caseVariable_ = new QRadioButton(tr("Par variable"), groupe);
    caseVariable_->setObjectName(QStringLiteral("CaseVariable"));
    caseIntervalle_ = new QRadioButton(tr("Par intervalle "), groupe);
    caseIntervalle_->setObjectName(QStringLiteral("CaseInterval"));
    (trace_.Mode() == TraceVecteurs::ModeTemps::ParVariable ? caseVariable_ : caseIntervalle_)
        ->setChecked(true);
    // Shown with six significant digits, the same format the field is rewritten with after each
    // edit.
    intervalle_ = new QLineEdit(QString::number(trace_.Intervalle(), 'g', 6), groupe);
    intervalle_->setObjectName(QStringLiteral("EditIntervaleTemps"));
    intervalle_->setAccessibleName(tr("Intervalle de temps"));
    grille->addWidget(caseVariable_, 3, 0);
    auto* ligneIntervalle = new QHBoxLayout;
    ligneIntervalle->addWidget(caseIntervalle_);
    ligneIntervalle->addWidget(intervalle_);
    ligneIntervalle->addWidget(new QLabel(tr("s"), groupe));
    grille->addLayout(ligneIntervalle, 3, 1);
    // Only caseIntervalle_ is watched: the two buttons share a parent and are auto-exclusive, so
    // its toggled signal fires on either choice, true when interval mode is picked.
    connect(caseIntervalle_, &QRadioButton::toggled, this, [this, &table](bool intervalle) {
        trace_.FixerModeTemps(table, intervalle ? TraceVecteurs::ModeTemps::ParIntervalle
                                                : TraceVecteurs::ModeTemps::ParVariable);
        Actualiser();
    });
    connect(intervalle_, &QLineEdit::editingFinished, this, [this, &table] {
        bool ok = false;
        // A comma is accepted as the decimal separator: "0,04" is read as 0.04.
        double v =
            intervalle_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(v)) v = 0; // refused as a typed 0: the default step
        trace_.FixerIntervalle(table, v);
        // The field is rewritten from the value trace_ kept, so a typed value that trace_ adjusts
        // is shown as stored.
        intervalle_->setText(QString::number(trace_.Intervalle(), 'g', 6));
        Actualiser();
    });
    return groupe;
}

QWidget* TFicheVecteur::CreerLectures() {
    auto* cadre = new QWidget(this);
    auto* ligne = new QHBoxLayout(cadre);
    ligne->setContentsMargins(0, 0, 0, 0);

    auto* groupePoint = new QGroupBox(tr("Point"), cadre);
    auto* grillePoint = new QGridLayout(groupePoint);
    point_ = new QSpinBox(groupePoint);
    point_->setObjectName(QStringLiteral("SpinEditPoint"));
    point_->setAccessibleName(tr("Point"));
    grillePoint->addWidget(point_, 0, 0, 1, 3);
    groupeVitesse_ = new QGroupBox(tr("Vitesse"), cadre);
    groupeVitesse_->setObjectName(QStringLiteral("GroupeVitesse"));
    groupeAcceleration_ = new QGroupBox(tr("Accélération"), cadre);
    groupeAcceleration_->setObjectName(QStringLiteral("GroupeAcceleration"));
    auto* grilleVitesse = new QGridLayout(groupeVitesse_);
    auto* grilleAcceleration = new QGridLayout(groupeAcceleration_);

    const QString titres[9] = {tr("X"), tr("Y"),  tr("T"),  tr("Vx"), tr("Vy"),
                               tr("V"), tr("Ax"), tr("Ay"), tr("A")};
    for (int i = 0; i < 9; ++i) {
        // Indexes below LVx go to the Point group, LVx..LVn go to the speed group and the rest go
        // to the acceleration group.
        QGroupBox* groupe = i < LVx ? groupePoint : i < LAx ? groupeVitesse_ : groupeAcceleration_;
        QGridLayout* grille = i < LVx ? grillePoint : i < LAx ? grilleVitesse : grilleAcceleration;
        // Row within the group. In the Point group, row 0 is kept for the spin box, so LX lands on
        // row 1 and LY (1) on 1%3+1 = 2; LVy (4) lands on 4%3 = 1.
        const int rang = i % 3 + (i < LVx ? 1 : 0);
        lectures_[i] = new QLineEdit(groupe);
        lectures_[i]->setObjectName(QString::fromLatin1(kNomsLectures[i]));
        lectures_[i]->setReadOnly(true);
        lectures_[i]->setAccessibleName(titres[i]);
        unites_[i] = new QLabel(groupe);
        grille->addWidget(new QLabel(titres[i], groupe), rang, 0);
        grille->addWidget(lectures_[i], rang, 1);
        grille->addWidget(unites_[i], rang, 2);
    }
    // Fires only on user changes: Actualiser and ActualiserLectures block the spin box's signals
    // when they set it.
    connect(point_, &QSpinBox::valueChanged, this, [this](int a) {
        trace_.FixerPointCourant(a);
        ActualiserLectures();
        fenetre_->update();
    });
    ligne->addWidget(groupePoint);
    ligne->addWidget(groupeVitesse_);
    ligne->addWidget(groupeAcceleration_);
    return cadre;
}

QWidget* TFicheVecteur::CreerCommandes() {
    auto* cadre = new QWidget(this);
    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(0, 0, 0, 0);
    const auto bouton = [&](const char* nom, const QString& texte, int r, int c) {
        auto* b = new QPushButton(texte, cadre);
        b->setObjectName(QString::fromLatin1(nom));
        // With autoDefault off, Enter reaches only Terminer, the one default button.
        b->setAutoDefault(false);
        grille->addWidget(b, r, c);
        return b;
    };
    memoriser_ = bouton("BoutonMemoriser", tr("Mémoriser"), 0, 0);
    effacer_ = bouton("BoutonEffacer", tr("Effacer"), 0, 1);
    animation_ = bouton("BoutonAnimation", tr("Animation"), 0, 2);
    // Checkable so that its pressed state shows the animation; ActualiserEtats sets it from
    // trace_.
    animation_->setCheckable(true);
    vitesse_ = new QSlider(Qt::Horizontal, cadre);
    vitesse_->setObjectName(QStringLiteral("TrackBarVitesseAnimation"));
    vitesse_->setAccessibleName(tr("Vitesse de l'animation"));
    vitesse_->setRange(TraceVecteurs::VitesseMinimum, TraceVecteurs::VitesseMaximum);
    // Set before the valueChanged connection below, so this initial value does not touch the
    // timer.
    vitesse_->setValue(PositionInitiale());
    grille->addWidget(vitesse_, 0, 3);
    auto* ligneChiffres = new QHBoxLayout;
    chiffres_ = new QSpinBox(cadre);
    chiffres_->setObjectName(QStringLiteral("SpinEditNChiffres"));
    chiffres_->setAccessibleName(tr("Nb chiffres"));
    chiffres_->setRange(kChiffresMin, kChiffresMax);
    chiffres_->setValue(kChiffresDefaut);
    ligneChiffres->addWidget(new QLabel(tr("Nb chiffres"), cadre));
    ligneChiffres->addWidget(chiffres_);
    grille->addLayout(ligneChiffres, 1, 0);
    QPushButton* options = bouton("BoutonOptionAffichage", tr(" Affichage"), 1, 1);
    QPushButton* imprimer = bouton("BoutonImprimer", tr(" Imprimer"), 1, 2);
    QPushButton* terminer = bouton("BoutonTerminer", tr("Terminer"), 2, 2);
    terminer->setDefault(true);
    QPushButton* aide = bouton("BoutonAide", tr("Aide"), 2, 3);

    connect(memoriser_, &QPushButton::clicked, this, [this] {
        // Marking is refused while the animation runs; the window is repainted only when Memoriser
        // reports that it did something.
        if (trace_.Animation() || !trace_.Memoriser()) return;
        ActualiserEtats();
        fenetre_->update();
    });
    connect(effacer_, &QPushButton::clicked, this, [this] {
        // Likewise, nothing is refreshed when Effacer reports that nothing was erased.
        if (!trace_.Effacer()) return;
        ActualiserEtats();
        fenetre_->update();
    });
    connect(animation_, &QPushButton::clicked, this, &TFicheVecteur::BasculerAnimation);
    connect(vitesse_, &QSlider::valueChanged, this,
            [this](int p) { minuterie_->setInterval(TraceVecteurs::PeriodeAnimation(p)); });
    // A new digit count rewrites every read-out with the new precision.
    connect(chiffres_, &QSpinBox::valueChanged, this, [this] { ActualiserLectures(); });
    connect(options, &QPushButton::clicked, this, &TFicheVecteur::Options);
    connect(imprimer, &QPushButton::clicked, this, &TFicheVecteur::Imprimer);
    connect(terminer, &QPushButton::clicked, this, &TFicheVecteur::Terminer);
    connect(aide, &QPushButton::clicked, this, [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    // The first tick waits 250 ms whatever the track bar shows.
    minuterie_->setInterval(TraceVecteurs::PeriodeAnimationInitiale);
    return cadre;
}

void TFicheVecteur::RemplirListes() {
    const TableVariables& table = travail_.Variables();
    const std::pair<QComboBox*, QString> listes[] = {
        {listeX_, trace_.X().nom}, {listeY_, trace_.Y().nom}, {listeT_, trace_.NomTempsChoisi()}};
    for (const auto& [liste, nom] : listes) {
        // The list's signals are blocked while it is refilled and its name selected, so these
        // changes reach no handler.
        const QSignalBlocker bloque(liste);
        ListeVariablesCombo::Remplir(liste, table, fenetreListe::SansCondition, kFiltreListes);
        // A list whose chosen name is empty or not found among its entries is left with no
        // selection (index -1) rather than showing its first entry.
        if (nom.isEmpty() || ListeVariablesCombo::Selectionner(liste, nom) < 0)
            liste->setCurrentIndex(-1);
    }
}

void TFicheVecteur::Actualiser() {
    const UnitesVecteurs u = trace_.Unites();
    // The two norm rows reuse their first component's unit: V shows u.vx and A shows u.ax.
    const QString unites[9] = {u.x, u.y, u.t, u.vx, u.vy, u.vx, u.ax, u.ay, u.ax};
    for (int i = 0; i < 9; ++i)
        unites_[i]->setText(unites[i]);
    groupeVitesse_->setTitle(u.legendeVitesse);
    groupeAcceleration_->setTitle(u.legendeAcceleration);
    {
        const QSignalBlocker bloque(point_);
        // The range never drops below 1..1, so with no points the spin box still has a valid
        // range. Its signals are blocked so that the plot's current point is not set back.
        point_->setRange(1, std::max(trace_.NbPoints(), 1));
        point_->setValue(trace_.PointCourant());
    }
    // Recadrer runs on each Actualiser, that is after a change of variable, mode or interval, but
    // not on point moves, digit changes or timer ticks.
    fenetre_->Recadrer();
    ActualiserLectures();
}

void TFicheVecteur::ActualiserLectures() {
    {
        const QSignalBlocker bloque(point_);
        // Follows the current point that the timer or the graph window may have moved; the block
        // keeps the spin box's handler from calling FixerPointCourant back.
        point_->setValue(trace_.PointCourant());
    }
    const LectureVecteurs l = trace_.Lecture(trace_.PointCourant());
    const double valeurs[9] = {l.x, l.y, l.t, l.vx, l.vy, l.vNorme, l.ax, l.ay, l.aNorme};
    for (int i = 0; i < 9; ++i)
        lectures_[i]->setText(QString::number(valeurs[i], 'g', chiffres_->value()));
    ActualiserEtats();
}

void TFicheVecteur::ActualiserEtats() {
    const bool anime = trace_.Animation();
    // While the animation runs, every control that changes the plot is disabled. The time list is
    // usable only in variable mode and the interval field only in interval mode.
    memoriser_->setEnabled(!anime && trace_.MemoriserPossible());
    effacer_->setEnabled(trace_.EffacerPossible());
    const bool parIntervalle = trace_.Mode() == TraceVecteurs::ModeTemps::ParIntervalle;
    point_->setEnabled(!anime);
    listeX_->setEnabled(!anime);
    listeY_->setEnabled(!anime);
    listeT_->setEnabled(!anime && !parIntervalle);
    caseVariable_->setEnabled(!anime);
    caseIntervalle_->setEnabled(!anime);
    intervalle_->setEnabled(!anime && parIntervalle);
    // Blocked so that setting the check emits no toggled signal.
    const QSignalBlocker bloque(animation_);
    animation_->setChecked(anime);
}

void TFicheVecteur::BasculerAnimation() {
    // trace_ decides the new state and the timer follows trace_, not the button, so requests from
    // the button and from the graph window end in the same state.
    trace_.BasculerAnimation();
    if (trace_.Animation())
        minuterie_->start();
    else
        minuterie_->stop();
    ActualiserEtats();
}

void TFicheVecteur::Options() {
    TFicheOptionsVecteurs dialogue(trace_.options, this);
    // The dialog is given trace_.options. Scales are recomputed and the window is repainted only
    // when the dialog is accepted.
    if (dialogue.exec() != QDialog::Accepted) return;
    trace_.CalculerEchelles();
    fenetre_->update();
}

void TFicheVecteur::Imprimer() {
    // The desk is the parent's top-level window. Without a parent, a local high-resolution printer
    // is used for this one print.
    QWidget* bureau = parentWidget() ? parentWidget()->window() : nullptr;
    QPrinter local(QPrinter::HighResolution);
    QPrinter* imprimante = &local;
    if (bureau) {
        ImprimanteBureau& i = ImprimanteBureau::De(*bureau);
        // With a desk, the desk's printer is prepared with the work and given to the print dialog
        // instead of the local one.
        i.Preparer(travail_);
        imprimante = &i.imprimante;
    }
    QPrintDialog dialogue(imprimante, this);
    if (dialogue.exec() != QDialog::Accepted) return;
    // The window as it is on screen, scaled to the page with its proportions.
    const QPixmap image = fenetre_->grab();
    QPainter peintre;
    // If painting on the printer cannot start, the function returns and nothing is printed.
    if (!peintre.begin(imprimante)) return;
    const QRect page = peintre.viewport();
    // Example: an 800×600 grab on a 4800×7000 page is scaled to 4800×3600 and drawn from the
    // page's top-left corner.
    const QSize taille = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    peintre.drawPixmap(QRect(page.topLeft(), taille), image);
    peintre.end();
}

void TFicheVecteur::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is placed only while it is hidden, so a later show event of the dialog leaves it
    // where it is.
    if (!fenetre_->isVisible()) {
        // Beside the dialog, on the side where the screen leaves room, and on the screen in
        // any case.
        const QRect ecran = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize taille = fenetre_->frameGeometry().size();
        QPoint coin = frameGeometry().topRight() + QPoint(8, 0);
        // Example: screen x 0..1919, dialog at 1200 and 400 wide, window 500 wide. The right side
        // gives 1607+500 > 1919; the left side gives 1200-8-500 = 692 ≥ 0, so the window goes to x
        // = 692.
        if (coin.x() + taille.width() > ecran.right()) {
            const int gauche = frameGeometry().left() - 8 - taille.width();
            const int ensemble = frameGeometry().width() + 8 + taille.width();
            if (gauche >= ecran.left()) {
                coin.setX(gauche);
            } else if (ensemble <= ecran.width()) {
                // Neither side has room: the dialog steps aside so that both show whole.
                move(ecran.left() + (ecran.width() - ensemble) / 2, y());
                coin.setX(frameGeometry().right() + 8);
            } else {
                // Even side by side the two do not fit, so the window is put against the right
                // edge; the clamp below keeps its left edge on the screen.
                coin.setX(ecran.right() - taille.width());
            }
        }
        coin.setX(std::max(coin.x(), ecran.left()));
        // The upper bound is at least ecran.top(), so a window taller than the screen is pinned to
        // the top instead of giving clamp an inverted range.
        coin.setY(std::clamp(coin.y(), ecran.top(),
                             std::max(ecran.top(), ecran.bottom() - taille.height())));
        fenetre_->move(coin);
        // Shown once the dialog is up: a window manager stacks a transient above its dialog
        // only when the dialog is there (mapped before it, it went under the desk). The
        // dialog keeps the keyboard (F1, Escape).
        fenetre_->setAttribute(Qt::WA_ShowWithoutActivating);
        QTimer::singleShot(0, this, [this] {
            fenetre_->show();
            activateWindow();
        });
    }
}

void TFicheVecteur::Terminer() {
    // termine_ makes this run once, even if the button and a reject both reach it.
    if (termine_) return;
    termine_ = true;
    // The timer stops first, so no tick advances the plot after it is closed.
    minuterie_->stop();
    StockageConfiguration stockage;
    reglages_vecteurs::Ecrire(stockage, trace_.options);
    stockage.Synchroniser();
    // Closes the plot into the same vecteurs record that the constructor opened it from, along
    // with MotDesDemandes.
    trace_.Fermer(travail_.vecteurs, travail_.MotDesDemandes());
    fenetre_->hide();
    accept();
}

void TFicheVecteur::reject() {
    Terminer();
}

} // namespace pelavorine
