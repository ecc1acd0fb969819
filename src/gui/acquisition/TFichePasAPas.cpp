/*
 * A modal dialog, deleted when closed, that runs step-by-step acquisition through a PasAPas
 * object. It shows one box per input, grouped as fixed values, keyboard entry and card entry,
 * along with the current point and its scroll bar, the live reading, and options bound to
 * ReglagesPasAPas. Keys, buttons and menus call PasAPas commands, then Rafraichir rebuilds the
 * shown state from pas_, moves the focus and the yellow background to the cycle's current box, and
 * places the vertical line on the curve window of the current variable. The lecture_ timer reads
 * the live value and moves the cross. The single-shot pause_ timer spaces points in
 * channel-by-channel acquisition, and any key cuts it short. The synchro_ flag silences widget
 * handlers while the code itself sets values. Ouvrir deletes a dialog whose PasAPas failed to
 * open, and done runs Terminer, which stores pending text, closes pas_ and removes the marks.
 */
#include "gui/acquisition/TFichePasAPas.h"

#include "core/store/TypeId.h"
#include "core/travail/ReglagesPasAPas.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/BureauAcquisition.h"
#include "gui/acquisition/MarquesPasAPas.h"
#include "gui/app/Aide.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace pelavorine {

namespace {

// A name cut, and ended with ".", until it fits five and a half widths of "W".
QString NomCourt(const QString& nom, const QFontMetrics& mesure) {
    // Example: a name that already fits is returned unchanged with no dot. Otherwise one character
    // is removed per pass, and the width is measured with the trailing "." included until it fits
    // or one character is left.
    const double largeur = 5.5 * mesure.horizontalAdvance(QLatin1Char('W'));
    QString court = nom;
    bool coupe = false;
    while (court.size() > 1 &&
           mesure.horizontalAdvance(coupe ? court + QLatin1Char('.') : court) > largeur) {
        court.chop(1);
        coupe = true;
    }
    return coupe ? court + QLatin1Char('.') : court;
}

// These are the keys Touche handles, and Ctrl+Z only with Control held. The shortcut-override
// handlers claim exactly these keys.
bool ToucheGeree(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F1:
    case Qt::Key_F9:
    case Qt::Key_F10:
        return true;
    case Qt::Key_Z:
        return e->modifiers() & Qt::ControlModifier;
    default:
        return false;
    }
}

// Controls passed through here never take keyboard focus, which is left to the input boxes.
template <typename T> T* SansFocus(T* w) {
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

} // namespace

TFichePasAPas::TFichePasAPas(Travail& travail, BureauAcquisition& bureau, QWidget* parent)
    : QDialog(parent), travail_(travail), bureau_(bureau), pas_(travail, travail.Interface()) {
    setObjectName(QStringLiteral("FichePasAPas"));
    setWindowTitle(tr("Acquisition en PAS A PAS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    pas_.bip = [] { QApplication::beep(); };
    lecture_ = new QTimer(this);
    lecture_->setInterval(IntervalleLecture);
    connect(lecture_, &QTimer::timeout, this, &TFichePasAPas::LireDirect);
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    connect(pause_, &QTimer::timeout, this, &TFichePasAPas::FinirPause);
    // A failed opening leaves the dialog without widgets and with lignes_ empty, so Rafraichir,
    // LireDirect and Touche all return at once. The reading timer is never started, and Ouvrir
    // then deletes the dialog.
    if (!pas_.Ouvrir()) return;
    Construire();
    Rafraichir();
    lecture_->start();
}

TFichePasAPas::~TFichePasAPas() {
    // Marks still alive are deleted. A mark already destroyed reads as null through QPointer, and
    // deleting null does nothing.
    for (const QPointer<MarquesPasAPas>& m : std::as_const(marques_))
        delete m.data();
}

// The dialog is always created on the heap. It is shown only if pas_ opened, and it is refreshed
// again once visible, because Rafraichir gives focus to a box only when the dialog is visible.
TFichePasAPas* TFichePasAPas::Ouvrir(Travail& travail, BureauAcquisition& bureau, QWidget* parent) {
    auto* fiche = new TFichePasAPas(travail, bureau, parent);
    if (!fiche->pas_.Ouverte()) {
        delete fiche;
        return nullptr;
    }
    fiche->show();
    fiche->Rafraichir();
    return fiche;
}

// --- Construction ------------------------------------------------------------------------------

void TFichePasAPas::Construire() {
    // The layout must exist before ConstruireMenu, which sets the menu bar on it.
    auto* principal = new QVBoxLayout(this);
    ConstruireMenu();
    onglets_ = new QTabWidget(this);
    onglets_->tabBar()->setFocusPolicy(Qt::NoFocus);
    onglets_->addTab(ConstruirePageAcquisition(), tr("Acquisition"));
    // The samples and their duration matter only to the readings that reduce them.
    if (pas_.SaisieSpecialeUtile())
        onglets_->addTab(ConstruirePageSpeciale(), tr("Saisie spéciale"));
    // Leaving the "Acquisition" tab removes the cross, and LireDirect does not draw it again until
    // that tab returns.
    connect(onglets_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page != 0)
            if (MarquesPasAPas* m = Marques(FenetreCourante())) m->FixerCroix(std::nullopt);
    });
    principal->addWidget(onglets_);
}

void TFichePasAPas::ConstruireMenu() {
    auto* barre = new QMenuBar(this);
    barre->setNativeMenuBar(false);
    QAction* inserer = barre->addAction(tr("Insérer"));
    connect(inserer, &QAction::triggered, this, [this] { Menu(&PasAPas::Inserer); });
    QMenu* supprimer = barre->addMenu(tr("Supprimer"));
    connect(supprimer->addAction(tr("point courant")), &QAction::triggered, this,
            [this] { Menu(&PasAPas::SupprimerPointCourant); });
    connect(supprimer->addAction(tr("points suivants")), &QAction::triggered, this,
            [this] { Menu(&PasAPas::SupprimerPointsSuivants); });
    connect(supprimer->addAction(tr("tous les points")), &QAction::triggered, this,
            [this] { Menu(&PasAPas::SupprimerTousLesPoints); });
    layout()->setMenuBar(barre);
}

QWidget* TFichePasAPas::ConstruirePageAcquisition() {
    auto* page = new QWidget;
    auto* rangee = new QHBoxLayout(page);
    auto* gauche = new QVBoxLayout;
    // lignes_ has one entry per input, in the order of pas_.Entrees(). Inputs that fit no group
    // keep null widgets, and Rafraichir skips them.
    lignes_.assign(pas_.Entrees().size(), Ligne{});
    // A group with no input gives null and adds no box.
    for (const auto& [titre, groupe] : {std::pair{tr("Valeurs fixes"), PasAPas::Groupe::Fixe},
                                        std::pair{tr("Saisie clavier"), PasAPas::Groupe::Clavier},
                                        std::pair{tr("Saisie carte"), PasAPas::Groupe::Carte}})
        if (QGroupBox* g = Groupe(titre, groupe)) gauche->addWidget(g);
    gauche->addStretch();
    rangee->addLayout(gauche);

    auto* droite = new QVBoxLayout;
    point_ = new QLabel(page);
    point_->setObjectName(QStringLiteral("PanelPoint"));
    point_->setFrameShape(QFrame::Panel);
    point_->setFrameShadow(QFrame::Sunken);
    droite->addWidget(point_);
    defilement_ = SansFocus(new QScrollBar(Qt::Horizontal, page));
    defilement_->setObjectName(QStringLiteral("DefilementPoints"));
    // A move by the user first stores pending text, then goes to that point. Values set by
    // Rafraichir arrive while synchro_ is set and are ignored.
    connect(defilement_, &QScrollBar::valueChanged, this, [this](int v) {
        if (synchro_) return;
        StockerSiModifiee();
        pas_.AllerAuPoint(v);
        Rafraichir();
    });
    droite->addWidget(defilement_);
    valeur_ = new QLabel(page);
    valeur_->setObjectName(QStringLiteral("PanelValeur"));
    valeur_->setFrameShape(QFrame::Panel);
    valeur_->setFrameShadow(QFrame::Sunken);
    valeur_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" Y = -0.000000 mV ")));
    droite->addWidget(valeur_);

    ReglagesPasAPas& r = pas_.Reglages();
    globale_ = SansFocus(new QRadioButton(tr(" Acquisition globale           F10"), page));
    voieParVoie_ = SansFocus(new QRadioButton(tr(" Acquisition voie par voie    F9"), page));
    (r.methode == ReglagesPasAPas::VoieParVoie ? voieParVoie_ : globale_)->setChecked(true);
    connect(voieParVoie_, &QRadioButton::toggled, this, [this](bool oui) {
        pas_.Reglages().methode = oui ? ReglagesPasAPas::VoieParVoie : ReglagesPasAPas::Globale;
    });
    tri_ = SansFocus(new QCheckBox(tr("  Tri par abscisse croissante"), page));
    tri_->setChecked(r.tri);
    connect(tri_, &QCheckBox::toggled, this, [this](bool oui) { pas_.Reglages().tri = oui; });
    sansCurseur_ = SansFocus(new QCheckBox(tr(" Supprimer l'affichage du curseur"), page));
    sansCurseur_->setChecked(r.sansCurseur);
    // Turning the cursor off removes the cross at once, and LireDirect then leaves it off.
    connect(sansCurseur_, &QCheckBox::toggled, this, [this](bool oui) {
        pas_.Reglages().sansCurseur = oui;
        if (oui)
            if (MarquesPasAPas* m = Marques(FenetreCourante())) m->FixerCroix(std::nullopt);
    });
    sansZeros_ = SansFocus(new QCheckBox(tr(" Supprimer les zéros de fin"), page));
    sansZeros_->setChecked(pas_.SansZeros());
    connect(sansZeros_, &QCheckBox::toggled, this, [this](bool oui) {
        pas_.FixerSansZeros(oui);
        Rafraichir();
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{globale_, voieParVoie_, tri_, sansCurseur_, sansZeros_})
        droite->addWidget(w);
    droite->addStretch();
    acquerir_ = SansFocus(new QPushButton(tr("Acquérir"), page));
    acquerir_->setObjectName(QStringLiteral("BoutonAcquerir"));
    acquerir_->setAutoDefault(false);
    // The button acquires globally (false). F9 and Enter on a card acquire channel by channel.
    connect(acquerir_, &QPushButton::clicked, this, [this] { Acquerir(false); });
    fin_ = SansFocus(new QPushButton(tr("Fin"), page));
    fin_->setObjectName(QStringLiteral("BoutonFin"));
    fin_->setAutoDefault(false);
    // close ends in done, so Terminer runs.
    connect(fin_, &QPushButton::clicked, this, &QDialog::close);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(acquerir_);
    boutons->addWidget(fin_);
    droite->addLayout(boutons);
    rangee->addLayout(droite);
    return page;
}

// Gives null when no input belongs to the group. Otherwise it builds one row per input of the
// group, in input order.
QGroupBox* TFichePasAPas::Groupe(const QString& titre, PasAPas::Groupe groupe) {
    const std::vector<PasAPas::Entree>& entrees = pas_.Entrees();
    if (std::none_of(entrees.begin(), entrees.end(),
                     [groupe](const PasAPas::Entree& e) { return e.groupe == groupe; }))
        return nullptr;
    auto* boite = new QGroupBox(titre);
    auto* grille = new QGridLayout(boite);
    int rang = 0;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (entrees[i].groupe != groupe) continue;
        Ligne& l = lignes_[i];
        const TypeId* v = pas_.Variable(entrees[i]);
        const QString nom = v ? v->Nom : QString();
        // The label shows a shortened name, and the tooltip shows the full one.
        l.nom = new QLabel(NomCourt(nom, fontMetrics()), boite);
        l.nom->setToolTip(nom);
        l.boite = new QLineEdit(boite);
        l.boite->setObjectName(QStringLiteral("Entree%1").arg(entrees[i].numero));
        // Only keyboard-entry boxes can be edited; card and fixed boxes are read-only, and fixed
        // boxes also take no focus.
        l.boite->setReadOnly(groupe != PasAPas::Groupe::Clavier);
        if (groupe == PasAPas::Groupe::Fixe) l.boite->setFocusPolicy(Qt::NoFocus);
        // The filter sends keys typed in a box to Touche and catches clicks that move between
        // boxes.
        l.boite->installEventFilter(this);
        l.unite = new QLabel(boite);
        grille->addWidget(l.nom, rang, 0);
        grille->addWidget(l.boite, rang, 1);
        grille->addWidget(l.unite, rang, 2);
        ++rang;
    }
    return boite;
}

QWidget* TFichePasAPas::ConstruirePageSpeciale() {
    auto* page = new QWidget;
    auto* grille = new QGridLayout(page);
    ReglagesPasAPas& r = pas_.Reglages();
    echantillons_ = new QSpinBox(page);
    echantillons_->setObjectName(QStringLiteral("SpinEchantillons"));
    echantillons_->setRange(1, ReglagesPasAPas::EchantillonsMaximum);
    echantillons_->setValue(r.echantillons);
    duree_ = new QSpinBox(page);
    duree_->setObjectName(QStringLiteral("SpinDuree"));
    // The duration per point runs from 1 to 600,000,000 µs.
    duree_->setRange(1, 600'000'000);
    duree_->setSuffix(QStringLiteral(" µs"));
    duree_->setValue(static_cast<int>(r.dureeParPoint));
    totale_ = new QDoubleSpinBox(page);
    totale_->setObjectName(QStringLiteral("SpinTotale"));
    totale_->setDecimals(3);
    totale_->setRange(0.001, 1e12);
    totale_->setSuffix(QStringLiteral(" ms"));
    totale_->setValue(r.DureeTotale());
    grille->addWidget(new QLabel(tr("Travail sur "), page), 0, 0);
    grille->addWidget(echantillons_, 0, 1);
    grille->addWidget(new QLabel(tr("point(s)"), page), 0, 2);
    grille->addWidget(new QLabel(tr("Durée par point"), page), 1, 0);
    grille->addWidget(duree_, 1, 1);
    grille->addWidget(new QLabel(tr("Durée totale"), page), 2, 0);
    grille->addWidget(totale_, 2, 1);
    grille->setRowStretch(3, 1);
    // Changing the sample count or the duration per point recomputes the total. Changing the total
    // goes through FixerDureeTotale, which recomputes the duration per point. synchro_ keeps each
    // value written here from triggering the opposite handler.
    connect(echantillons_, &QSpinBox::valueChanged, this, [this](int n) {
        if (synchro_) return;
        pas_.Reglages().FixerEchantillons(n);
        MettreAJourTotale();
    });
    connect(duree_, &QSpinBox::valueChanged, this, [this](int us) {
        if (synchro_) return;
        pas_.Reglages().FixerDureeParPoint(us);
        MettreAJourTotale();
    });
    connect(totale_, &QDoubleSpinBox::valueChanged, this, [this](double ms) {
        if (synchro_) return;
        pas_.Reglages().FixerDureeTotale(ms);
        synchro_ = true;
        duree_->setValue(static_cast<int>(pas_.Reglages().dureeParPoint));
        synchro_ = false;
    });
    return page;
}

void TFichePasAPas::MettreAJourTotale() {
    synchro_ = true;
    totale_->setValue(pas_.Reglages().DureeTotale());
    synchro_ = false;
}

// --- State shown -------------------------------------------------------------------------------

QLineEdit* TFichePasAPas::Boite(int entree) const {
    // An index outside lignes_ gives null, as does an input that has no box.
    return entree >= 0 && entree < static_cast<int>(lignes_.size())
               ? lignes_[static_cast<std::size_t>(entree)].boite
               : nullptr;
}

QLineEdit* TFichePasAPas::BoiteCourante() const {
    // The cycle lists input indexes, and PositionCourante is a position in that list. An empty
    // cycle has no current box.
    const std::vector<int>& cycle = pas_.Cycle();
    return cycle.empty() ? nullptr
                         : Boite(cycle[static_cast<std::size_t>(pas_.PositionCourante())]);
}

void TFichePasAPas::Rafraichir() {
    if (!pas_.Ouverte() || lignes_.empty()) return;
    // synchro_ is set so that setting the scroll bar's value does not move to a point.
    synchro_ = true;
    const std::vector<PasAPas::Entree>& entrees = pas_.Entrees();
    const QLineEdit* courante = BoiteCourante();
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        Ligne& l = lignes_[i];
        if (!l.boite) continue;
        l.boite->setText(pas_.TexteNombre(entrees[i]));
        // Clearing the modified flag means StockerSiModifiee stores only text typed after this
        // refresh.
        l.boite->setModified(false);
        const TypeId* v = pas_.Variable(entrees[i]);
        l.unite->setText(v ? v->Unite.trimmed() : QString());
        QPalette palette = l.boite->palette();
        palette.setColor(QPalette::Base, l.boite == courante
                                             ? QColor(Qt::yellow)
                                             : QApplication::palette().color(QPalette::Base));
        l.boite->setPalette(palette);
    }
    point_->setText(pas_.TextePoint());
    // The range reaches at least the current point, so it is always in range. The page step is a
    // twentieth of the range and never less than 1: a maximum of 100 gives 5, and a maximum of 10
    // gives 1.
    const int maximum = std::max(pas_.MaximumDefilement(), pas_.Point());
    defilement_->setRange(1, maximum);
    defilement_->setSingleStep(1);
    defilement_->setPageStep(std::max(1, maximum / 20));
    defilement_->setValue(pas_.Point());
    valeur_->setText(pas_.TexteDirect());
    // "Acquérir" is enabled only when the current input is read from the card.
    acquerir_->setEnabled(pas_.CarteCourante());
    if (QLineEdit* b = BoiteCourante(); b && isVisible()) {
        b->setFocus();
        b->selectAll();
    }
    synchro_ = false;
    // The marks are placed after synchro_ is cleared.
    MarquerFenetres();
}

int TFichePasAPas::FenetreCourante() const {
    // The window is the current variable's first window, kept only when it is valid and its bit is
    // in FenetresDuJeu; otherwise 0, which has no marks.
    const TypeId* v = pas_.Variable(pas_.Courante());
    if (!v) return 0;
    const int f = v->PremiereFenetre();
    return TableFenetres::Valide(f) && (pas_.FenetresDuJeu() & TableFenetres::Bit(f)) ? f : 0;
}

MarquesPasAPas* TFichePasAPas::Marques(int fenetre) const {
    // Looks up an existing layer and never creates one. A missing or destroyed layer gives null.
    return marques_.value(fenetre).data();
}

// Creates the layer on first use. Window 0, or a window the desk has no curve for, gives null.
MarquesPasAPas* TFichePasAPas::MarquesDe(int fenetre) {
    if (MarquesPasAPas* m = Marques(fenetre)) return m;
    TFenCourbe* courbe = fenetre ? bureau_.Courbe(fenetre) : nullptr;
    if (!courbe) return nullptr;
    auto* m = new MarquesPasAPas(*courbe);
    marques_.insert(fenetre, m);
    return m;
}

void TFichePasAPas::MarquerFenetres() {
    const int f = FenetreCourante();
    // Every other window loses its line and cross, so marks show only on the current window.
    for (auto k = marques_.cbegin(); k != marques_.cend(); ++k)
        if (k.key() != f && k.value()) {
            k.value()->FixerLigne(std::nullopt);
            k.value()->FixerCroix(std::nullopt);
        }
    if (MarquesPasAPas* m = MarquesDe(f)) m->FixerLigne(pas_.AbscissePoint(f, pas_.Point()));
}

// Runs on each lecture_ tick and after commands. It does nothing while a pause is running.
void TFichePasAPas::LireDirect() {
    if (!pas_.Ouverte() || lignes_.empty() || EnPause()) return;
    const int f = FenetreCourante();
    MarquesPasAPas* m = Marques(f);
    // The cross shows only when the cursor is enabled, Escape is not armed, and the "Acquisition"
    // tab is shown; otherwise any existing cross is removed.
    const bool active =
        !pas_.Reglages().sansCurseur && !pas_.EchapArme() && onglets_->currentIndex() == 0;
    if (!active) {
        if (m) m->FixerCroix(std::nullopt);
        return;
    }
    double y = 0.0;
    if (pas_.CarteCourante()) {
        // A failed live reading still shows its text, but removes the cross.
        if (!pas_.LectureDirecte()) {
            valeur_->setText(pas_.TexteDirect());
            if (m) m->FixerCroix(std::nullopt);
            return;
        }
        y = pas_.ValeurDirecte();
    } else {
        // An input not read from the card shows its stored value.
        y = pas_.Valeur(pas_.Courante());
    }
    valeur_->setText(pas_.TexteDirect());
    const TypeId* v = pas_.Variable(pas_.Courante());
    // MarquesDe may create the layer here, on the first value that can be shown.
    m = MarquesDe(f);
    if (!m || !v) return;
    // The height is the value converted through the variable: a reading of 2 with multiplier 1000
    // and offset 0 puts the cross at 2000. The cross sits at the current point's abscissa, in the
    // variable's colour.
    m->FixerCroix(QPointF(pas_.AbscissePoint(f, pas_.Point()), y * v->Multiplicateur + v->Decalage),
                  DepuisWindows(v->Couleur));
}

bool TFichePasAPas::EnPause() const {
    return pause_->isActive();
}

// --- Commands ----------------------------------------------------------------------------------

void TFichePasAPas::Suivre(PasAPas::Suite suite) {
    // Only PointApresPause starts the wait. It ends through FinirPause, when the timer runs out or
    // on any key.
    if (suite == PasAPas::Suite::PointApresPause) pause_->start(PauseVoieParVoie);
    Rafraichir();
    LireDirect();
}

void TFichePasAPas::Acquerir(bool voieParVoie) {
    // Acquiring is refused during a pause, outside the first tab, while a reading is running, and
    // when the current input is not read from the card.
    if (EnPause() || onglets_->currentIndex() != 0 || pas_.LectureEnCours() ||
        !pas_.CarteCourante())
        return;
    // The windows are up to date before the reading.
    bureau_.TraiterDemandes();
    Suivre(pas_.Acquerir(voieParVoie));
}

void TFichePasAPas::Valider() {
    // The current box's text goes to PasAPas, and the result decides what comes next, including
    // any pause.
    if (QLineEdit* b = BoiteCourante()) Suivre(pas_.Valider(b->text()));
}

bool TFichePasAPas::StockerSiModifiee() {
    QLineEdit* b = BoiteCourante();
    // Only an editable box changed since the last refresh and not blank is stored. The flag is
    // cleared first, so the same text is never stored twice. The return value is what Stocker
    // reports.
    if (!b || b->isReadOnly() || !b->isModified() || b->text().trimmed().isEmpty()) return false;
    b->setModified(false);
    return pas_.Stocker(b->text());
}

void TFichePasAPas::FinirPause() {
    // The timer is stopped here as well, because a key can end the pause before it runs out.
    pause_->stop();
    pas_.PointSuivant();
    Rafraichir();
}

void TFichePasAPas::Menu(bool (PasAPas::*commande)()) {
    // Text being typed is stored before the command runs, so the command does not lose it; the
    // command's result is not used.
    StockerSiModifiee();
    (pas_.*commande)();
    Rafraichir();
}

// --- Keys --------------------------------------------------------------------------------------

bool TFichePasAPas::Touche(QKeyEvent* e) {
    // Returns true for a key that was handled, which then goes no further.
    if (!pas_.Ouverte() || lignes_.empty()) return false;
    if (EnPause()) {
        // Any key ends the wait between two points.
        FinirPause();
        return true;
    }
    const int p = pas_.Point();
    switch (e->key()) {
    case Qt::Key_Escape:
        // The first Escape only arms the exit, and the next LireDirect removes the cross. A second
        // Escape closes the dialog.
        if (pas_.EchapArme()) {
            close();
        } else {
            pas_.ArmerEchap();
            LireDirect();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a card input acquires channel by channel; on any other input it validates the
        // typed text.
        if (pas_.CarteCourante())
            Acquerir(true);
        else
            Valider();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        StockerSiModifiee();
        // PageUp goes to the previous point and PageDown to the next, after storing pending text.
        pas_.AllerAuPoint(e->key() == Qt::Key_PageUp ? p - 1 : p + 1);
        Rafraichir();
        return true;
    case Qt::Key_Up:
        StockerSiModifiee();
        pas_.EntreePrecedente();
        Rafraichir();
        return true;
    case Qt::Key_Down:
        // Down validates typed text in an editable box. Otherwise it moves to the next input
        // without storing anything.
        if (const QLineEdit* b = BoiteCourante(); b && !b->isReadOnly() && b->isModified()) {
            Valider();
        } else {
            pas_.EntreeSuivante();
            Rafraichir();
        }
        return true;
    case Qt::Key_F1:
        Aide::Ouvrir(QString::fromLatin1(PageAide));
        return true;
    case Qt::Key_F9:
    case Qt::Key_F10:
        Acquerir(e->key() == Qt::Key_F9);
        return true;
    case Qt::Key_Z:
        // Z without Control is left for the box to type.
        if (!(e->modifiers() & Qt::ControlModifier)) return false;
        // Undo: the last point entered goes.
        pas_.AnnulerDernierPoint();
        Rafraichir();
        return true;
    default:
        return false;
    }
}

bool TFichePasAPas::event(QEvent* e) {
    // The window's keys are its own, not the desk's shortcuts.
    if (e->type() == QEvent::ShortcutOverride && ToucheGeree(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

bool TFichePasAPas::eventFilter(QObject* objet, QEvent* e) {
    auto* boite = qobject_cast<QLineEdit*>(objet);
    // Only the input boxes are filtered; every other object goes through the default handling.
    if (!boite) return QDialog::eventFilter(objet, e);
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        if (ToucheGeree(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (Touche(static_cast<QKeyEvent*>(e))) return true;
        // While the window waits, no key reaches a box either.
        break;
    case QEvent::FocusIn: {
        // A click on another box of the cycle: the box left keeps what was typed in it.
        const std::vector<int>& cycle = pas_.Cycle();
        // The scan looks for the clicked box in the cycle, at a position other than the current
        // one.
        for (int k = 0; k < static_cast<int>(cycle.size()); ++k)
            if (Boite(cycle[static_cast<std::size_t>(k)]) == boite &&
                k != pas_.PositionCourante()) {
                const bool derniere = pas_.PositionCourante() + 1 == static_cast<int>(cycle.size());
                // When the text left behind is stored from the last box of the cycle, the point is
                // complete, so the acquisition moves to the next point before choosing the clicked
                // input.
                if (StockerSiModifiee() && derniere) pas_.PointSuivant();
                pas_.ChoisirEntree(k);
                // The refresh is queued until the focus change has finished, since Rafraichir
                // itself moves the focus.
                QTimer::singleShot(0, this, &TFichePasAPas::Rafraichir);
                break;
            }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objet, e);
}

void TFichePasAPas::keyPressEvent(QKeyEvent* e) {
    // Keys Touche does not handle keep the dialog's default behaviour.
    if (!Touche(e)) QDialog::keyPressEvent(e);
}

void TFichePasAPas::done(int resultat) {
    // Terminer runs however the dialog ends, before the base class finishes closing it.
    Terminer();
    QDialog::done(resultat);
}

void TFichePasAPas::Terminer() {
    // The timers stop first, so no tick reads from pas_ once it is closed.
    lecture_->stop();
    pause_->stop();
    if (pas_.Ouverte()) {
        // Pending text is stored before PasAPas is closed, and only if it is still open.
        StockerSiModifiee();
        pas_.Fermer();
    }
    for (const QPointer<MarquesPasAPas>& m : std::as_const(marques_))
        delete m.data();
    // The map is emptied after the marks are deleted, so the destructor has nothing left to
    // delete.
    marques_.clear();
}

} // namespace pelavorine
