/*
 * A floating tool window with a slider, a value field and bounds that can be edited, which changes
 * one ReglagesAction of the Travail. TFicheAction owns the widgets and the common path: a slider
 * position or a typed value goes to ChangerValeur, which stores it, marks the work modified, calls
 * the subclass's Appliquer and shows the value again. Subclasses say where their settings live
 * (Reglages), refresh from the work each time the window is activated (Activer), and apply the
 * value. TFicheActionCalcul sets a sheet variable and redraws the curve windows it affects, with
 * Conserver keeping copies of the curves. TFicheActionTBase sets the time base, runs the sheet
 * again and may ask for an acquisition. The flag garde_ keeps slider updates made by the code from
 * writing back into the settings.
 */
#include "gui/calc/TFicheAction.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/calc/ReglagesActions.h"
#include "core/store/Demandes.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TexteCommentaire.h"
#include "gui/app/Aide.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/TCommentaire.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>

#include <algorithm>
#include <bit>
#include <cmath>

namespace pelavorine {

namespace {

// Counts each TFicheAction ever built; nothing here decreases it, so PlacerNouvelle's stacking
// keeps growing.
int creees = 0;

// The bounds' labels: 4 significant digits, no unit.
QString TexteBorne(double x) {
    return FormeGenerale(x, 4, 0);
}

QList<int> Liste(const std::vector<int>& v) {
    return QList<int>(v.begin(), v.end());
}

// Each curve window of the set (bit k-1 for window k) that is open.
template <typename F>
void PourChaqueFenetre(const LiensAction& liens, std::uint32_t fenetres, F f) {
    // Windows 1 to 32 only: fenetres = 0b101 visits windows 1 and 3, and a missing link or a
    // closed window is skipped.
    for (int k = 1; k <= 32; ++k)
        if (fenetres & (1u << (k - 1)))
            if (TFenCourbe* c = liens.courbe ? liens.courbe(k) : nullptr) f(*c);
}

} // namespace

int TFicheAction::NbCreees() {
    return creees;
}

TFicheAction::TFicheAction(Travail& travail, LiensAction liens, int nbPas, QWidget* parent)
    : QWidget(parent, Qt::Tool), travail_(travail), liens_(std::move(liens)), nbPas_(nbPas) {
    // Counted before any placement, so the first window built gets the offset of creees - 1 = 0.
    ++creees;
    auto* grille = new QGridLayout(this);
    etiquetteMin_ = new QLabel(this);
    etiquetteMax_ = new QLabel(this);
    etiquetteMax_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    saisieMin_ = new QLineEdit(this);
    saisieMax_ = new QLineEdit(this);
    for (QLabel* l : {etiquetteMin_, etiquetteMax_}) {
        l->setToolTip(tr("Double clic pour changer la valeur"));
        l->installEventFilter(this);
    }
    valeur_ = new QLineEdit(this);
    valeur_->setAlignment(Qt::AlignCenter);
    valeur_->installEventFilter(this);
    curseur_ = new QSlider(Qt::Horizontal, this);
    curseur_->setMinimumWidth(200);
    conserver_ = new QPushButton(tr("Conserver"), this);
    conserver_->setToolTip(tr("Fixe dans une nouvelle variable la courbe en cours"));
    acquerir_ = new QCheckBox(tr("Acquerir"), this);
    acquerir_->hide();
    choix_ = new QPushButton(tr("Choix"), this);

    // Each label shares its cell with a line edit; CacherSaisies and eventFilter switch which one
    // of the two is visible.
    grille->addWidget(etiquetteMin_, 0, 0);
    grille->addWidget(saisieMin_, 0, 0);
    grille->addWidget(valeur_, 0, 1);
    grille->addWidget(etiquetteMax_, 0, 2);
    grille->addWidget(saisieMax_, 0, 2);
    grille->addWidget(curseur_, 1, 0, 1, 3);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(conserver_);
    boutons->addWidget(acquerir_);
    boutons->addStretch();
    boutons->addWidget(choix_);
    grille->addLayout(boutons, 2, 0, 1, 3);
    CacherSaisies();

    connect(curseur_, &QSlider::valueChanged, this, &TFicheAction::CurseurChange);
    // Only steps and pages made by click or key ask for an acquisition at once; a drag is handled
    // on release through valeurAppui_.
    connect(curseur_, &QSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            DemanderAcquisition();
            break;
        default:
            break;
        }
    });
    connect(curseur_, &QSlider::sliderPressed, this, [this] {
        // The value at press lets Relache tell whether the drag changed anything.
        if (const ReglagesAction* r = Reglages()) valeurAppui_ = r->valeur;
    });
    connect(curseur_, &QSlider::sliderReleased, this, [this] { Relache(valeurAppui_); });
    connect(valeur_, &QLineEdit::editingFinished, this, &TFicheAction::ChampValide);
    for (QLineEdit* saisie : {saisieMin_, saisieMax_})
        connect(saisie, &QLineEdit::returnPressed, this, [this, saisie] {
            // A bound that is refused leaves its field open with a beep, so the user can correct
            // it.
            if (FixerBorne(saisie == saisieMax_, saisie->text()))
                CacherSaisies();
            else
                QApplication::beep();
        });
    connect(choix_, &QPushButton::clicked, this, [this] {
        if (liens_.choix) liens_.choix();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
}

TFicheAction::~TFicheAction() {
    // The children go after this part of the window: a field losing its focus then must not
    // reach the handlers any more.
    for (QObject* enfant : children())
        QObject::disconnect(enfant, nullptr, this, nullptr);
}

void TFicheAction::Preparer() {
    const ReglagesAction* r = Reglages();
    if (!r) return;
    setWindowTitle(
        tr("Action sur ") + r->nom +
        (r->unite.isEmpty() ? QString() : QLatin1Char('(') + r->unite + QLatin1Char(')')));
    // setRange and setValue emit valueChanged; without the guard CurseurChange would store
    // position * pas_ + minimum, which can differ from the stored value.
    garde_ = true;
    pas_ = actions::Pas(r->minimum, r->maximum, nbPas_);
    curseur_->setRange(0, actions::NbPositions(r->minimum, r->maximum, pas_));
    // A tenth of the range, never below 1: 1000 positions give 100, and 5 give 1.
    curseur_->setPageStep(std::max(1, curseur_->maximum() / 10));
    curseur_->setValue(actions::Position(r->valeur, r->minimum, pas_));
    garde_ = false;
    etiquetteMin_->setText(TexteBorne(r->minimum));
    etiquetteMax_->setText(TexteBorne(r->maximum));
    AfficherValeur();
}

void TFicheAction::AfficherValeur() {
    if (const ReglagesAction* r = Reglages()) valeur_->setText(FormeSimple(r->valeur));
}

void TFicheAction::PlacerNouvelle() {
    adjustSize();
    const QScreen* ecran = screen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    const int largeur = frameGeometry().width();
    // 20 pixels from the right edge of the screen, each new window 30 pixels lower: the third one
    // built goes to y = 230.
    move(zone.right() + 1 - 20 - largeur, 170 + 30 * (creees - 1));
}

void TFicheAction::PlacerDepuisReglages() {
    if (const ReglagesAction* r = Reglages()) move(r->gauche, r->haut);
}

void TFicheAction::Montrer() {
    if (ReglagesAction* r = Reglages()) r->visible = true;
    if (isMinimized()) showNormal();
    show();
    raise();
}

void TFicheAction::CurseurChange(int position) {
    if (garde_) return;
    const ReglagesAction* r = Reglages();
    if (!r) return;
    // With a minimum of -1, a step of 0.01 and position 150, the value becomes 0.5.
    ChangerValeur(position * pas_ + r->minimum);
}

void TFicheAction::ChangerValeur(double valeur) {
    ReglagesAction* r = Reglages();
    // A value that is not finite or is unchanged does nothing, so the work is not marked modified
    // and nothing is applied again.
    if (!r || !std::isfinite(valeur) || valeur == r->valeur) return;
    r->valeur = valeur;
    travail_.modifie = true;
    Appliquer();
    AfficherValeur();
}

void TFicheAction::ChampValide() {
    const ReglagesAction* r = Reglages();
    if (!r) return;
    const Lecture l = LireNombre(valeur_->text());
    // Only values between the bounds are taken.
    if (!l.correct || l.valeur < r->minimum || l.valeur > r->maximum) {
        // The beep is given only when the user typed something other than the value shown; the
        // field is always put back.
        if (valeur_->text() != FormeSimple(r->valeur)) QApplication::beep();
        AfficherValeur();
        return;
    }
    if (l.valeur == r->valeur) return;
    // Leaving the field after a change acquires again (Enter does not).
    if (!valeur_->hasFocus()) DemanderAcquisition();
    ChangerValeur(l.valeur);
    garde_ = true;
    // Settings are read again after ChangerValeur, and the slider follows under the guard so that
    // it does not write the value back.
    curseur_->setValue(actions::Position(Reglages()->valeur, Reglages()->minimum, pas_));
    garde_ = false;
}

bool TFicheAction::FixerBorne(bool maximum, const QString& texte) {
    ReglagesAction* r = Reglages();
    if (!r) return false;
    const Lecture l = LireNombre(texte);
    if (!l.correct || !std::isfinite(l.valeur)) return false;
    double minimum = maximum ? r->minimum : l.valeur;
    double maximumNouveau = maximum ? l.valeur : r->maximum;
    // A bound typed past the other one swaps them: with 0..10, a new maximum of -5 gives -5..0.
    if (minimum > maximumNouveau) std::swap(minimum, maximumNouveau);
    // An empty range would give the slider no step.
    if (!(minimum < maximumNouveau)) return false;
    r->minimum = minimum;
    r->maximum = maximumNouveau;
    travail_.modifie = true;
    // A value the new range leaves out is brought back into it, and the curves follow.
    const double valeur = std::clamp(r->valeur, minimum, maximumNouveau);
    // Preparer rebuilds the slider on the new range first; a value that was clamped, say 8 into
    // 0..5, is then applied as 5, and Preparer places the slider on it.
    Preparer();
    if (valeur != r->valeur) {
        ChangerValeur(valeur);
        Preparer();
    }
    return true;
}

void TFicheAction::CacherSaisies() {
    saisieMin_->hide();
    saisieMax_->hide();
    etiquetteMin_->show();
    etiquetteMax_->show();
}

bool TFicheAction::event(QEvent* e) {
    // Each activation of the window refreshes it from the work through the subclass's Activer.
    if (e->type() == QEvent::WindowActivate) Activer();
    return QWidget::event(e);
}

bool TFicheAction::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick &&
        (objet == etiquetteMin_ || objet == etiquetteMax_)) {
        const bool maximum = objet == etiquetteMax_;
        QLabel* etiquette = maximum ? etiquetteMax_ : etiquetteMin_;
        QLineEdit* saisie = maximum ? saisieMax_ : saisieMin_;
        // The field opens on the label's text, all selected, so that typing replaces it.
        saisie->setText(etiquette->text());
        etiquette->hide();
        saisie->show();
        saisie->setFocus();
        saisie->selectAll();
        // Returning true consumes the double-click, so the label never sees it.
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

void TFicheAction::closeEvent(QCloseEvent* e) {
    // Closed, the window only hides and keeps its settings.
    if (ReglagesAction* r = Reglages()) r->visible = false;
    QWidget::closeEvent(e);
}

void TFicheAction::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (ReglagesAction* r = Reglages()) {
        // The frame's corner, title bar included, is stored, which is what move() expects when
        // PlacerDepuisReglages reads it back.
        r->gauche = frameGeometry().left();
        r->haut = frameGeometry().top();
    }
}

void TFicheAction::mousePressEvent(QMouseEvent* e) {
    // A click on the window itself closes any open bound field without applying it.
    CacherSaisies();
    QWidget::mousePressEvent(e);
}

// --- Calculation action -------------------------------------------------------------------

TFicheActionCalcul::TFicheActionCalcul(Travail& travail, LiensAction liens, int numero,
                                       QWidget* parent)
    : TFicheAction(travail, std::move(liens), actions::PasCalcul, parent), numero_(numero) {
    setObjectName(QStringLiteral("FicheAction%1").arg(numero));
    connect(conserver_, &QPushButton::clicked, this, &TFicheActionCalcul::Conserver);
}

ReglagesAction* TFicheActionCalcul::Reglages() const {
    return travail_.actions.Calcul(numero_);
}

void TFicheActionCalcul::Activer() {
    const ReglagesAction* r = Reglages();
    if (!r) return;
    TableVariables& table = travail_.Variables();
    const QStringList& lignes = travail_.Feuille().Lignes();
    // The action's line and the windows to redraw are looked up again at each activation, from the
    // present sheet and table.
    ligne_ = actions::TrouverLigneAction(table, lignes, r->nom);
    fenetres_ = actions::FenetresARedessiner(table);
    // The affected set compiles the lines: not before the sheet ran over its present text (a
    // work just read), whose variables the compilation would otherwise rebuild.
    active_ = travail_.Feuille().etat.premiereLigne >= lignes.size();
    affectees_ = active_ ? actions::VariablesAffectees(table, travail_.Moteur(), lignes,
                                                       ligne_.index, table.IndexVariable(r->nom))
                         : std::vector<int>();
}

void TFicheActionCalcul::Appliquer() {
    const ReglagesAction* r = Reglages();
    if (!r) return;
    if (!active_) Activer();
    // Kept before applying, because the Activer below changes active_ and the choice of redraw
    // rests on the state before the run.
    const bool connues = active_;
    const QList<int> affectees = Liste(affectees_);
    // The curves "Conserver" just copied stay where they are, once.
    if (conservee_)
        conservee_ = false;
    else
        PourChaqueFenetre(liens_, fenetres_,
                          [&](TFenCourbe& c) { c.EffacerCourbesIndiquees(affectees); });
    // Only a calculation that ran tells the owner, through feuilleModifiee, that the sheet
    // changed.
    const bool calculee =
        actions::Appliquer(travail_.Feuille(), travail_.Moteur(), travail_.MotDesDemandes(),
                           travail_.Variables(), r->nom, r->valeur, ligne_);
    if (!connues) {
        // The first change after a read ran the sheet: the windows are drawn again whole.
        Activer();
        PourChaqueFenetre(liens_, fenetres_, [](TFenCourbe& c) {
            c.Redessiner();
            c.DessinerCommentaires();
        });
    } else {
        // Only what changed is drawn again: no new scale, so that the slider follows smoothly.
        PourChaqueFenetre(liens_, fenetres_, [](TFenCourbe& c) {
            c.DessinerGrille();
            c.DessinerCourbes();
            c.DessinerCommentaires();
        });
    }
    if (calculee && liens_.feuilleModifiee) liens_.feuilleModifiee();
}

void TFicheActionCalcul::Conserver() {
    const ReglagesAction* r = Reglages();
    if (!r) return;
    // When nothing is known yet, Activer fills affectees_; it stays empty while the sheet has not
    // run, and then nothing is copied.
    if (affectees_.empty()) Activer();
    TableVariables& table = travail_.Variables();
    const std::vector<actions::Copie> copies = actions::Conserver(table, affectees_);
    if (r->commenter)
        for (const actions::Copie& c : copies)
            if (c.fenetre > 0) Commenter(c.fenetre, actions::TexteCommentaire(r->nom, r->valeur));
    if (!copies.empty()) travail_.modifie = true;
    PourChaqueFenetre(liens_, fenetres_, [](TFenCourbe& c) {
        c.Effacer();
        c.Redessiner();
        c.DessinerCommentaires();
    });
    if (liens_.feuilleModifiee) liens_.feuilleModifiee();
    // The next Appliquer skips erasing once, so the curves just copied stay drawn.
    conservee_ = true;
}

void TFicheActionCalcul::Commenter(int fenetre, const QString& texte) {
    TFenCourbe* courbe = liens_.courbe ? liens_.courbe(fenetre) : nullptr;
    DonneesFenetre* f = courbe ? courbe->Donnees() : nullptr;
    if (!f) return;
    CommentaireFenetre nouveau = commentaire::Nouveau(*f, QStringLiteral("Times New Roman"));
    // Down the left of the plot, one line below the comments already there.
    const QRect zone = courbe->ZoneTrace();
    const QPoint coin(zone.left() + 10,
                      zone.top() + 10 + 20 * static_cast<int>(f->commentaires.size() % 10));
    nouveau.gauche = static_cast<std::int16_t>(coin.x());
    nouveau.haut = static_cast<std::int16_t>(coin.y());
    // The same corner is also stored in world coordinates, converted from pixels by the window's
    // Monde.
    nouveau.x = courbe->Monde().PWX(coin.x());
    nouveau.y = courbe->Monde().PWY(coin.y());
    nouveau.lignes = QStringList{texte};
    f->commentaires << nouveau;
    CommentairesFenetre& commentaires = courbe->Commentaires();
    commentaires.Synchroniser();
    // After Synchroniser, the last control belongs to the comment just added; it gets the window's
    // present size before being placed.
    if (TCommentaire* controle = commentaires.Controle(commentaires.Nombre() - 1)) {
        controle->Reference() = {courbe->width(), courbe->height(), nouveau.taille};
        controle->Placer();
    }
}

// --- Time-base action ---------------------------------------------------------------------

TFicheActionTBase::TFicheActionTBase(Travail& travail, LiensAction liens, QWidget* parent)
    : TFicheAction(travail, std::move(liens), actions::PasTBase, parent) {
    setObjectName(QStringLiteral("FicheActionTBase"));
    // A tick every 100 slider positions.
    Curseur()->setTickPosition(QSlider::TicksBelow);
    Curseur()->setTickInterval(100);
    // The time base has nothing to keep; its window shows the acquisition box instead.
    conserver_->hide();
    acquerir_->show();
    connect(acquerir_, &QCheckBox::toggled, this, [this](bool oui) {
        if (ReglagesAction* r = Reglages()) r->acquerir = oui;
    });
}

ReglagesAction* TFicheActionTBase::Reglages() const {
    // The time-base settings are optional in the work; without them every method returns at once.
    return travail_.actions.tbase ? &*travail_.actions.tbase : nullptr;
}

bool TFicheActionTBase::AcquisitionPossible() const {
    const regles::ComptesVoies c = regles::CompterVoies(travail_.Variables());
    // Acquisition needs at least one input channel and no step-by-step acquisition.
    return c.entrees > 0 && !c.PasAPas;
}

void TFicheActionTBase::Activer() {
    ReglagesAction* r = Reglages();
    if (!r) return;
    const double tbase = travail_.Variables().TBase();
    // A time base outside the stored range replaces that range with the one PlageTBase gives for
    // it.
    if (tbase < r->minimum || tbase > r->maximum) {
        const actions::Plage p = actions::PlageTBase(tbase);
        r->minimum = p.minimum;
        r->maximum = p.maximum;
    }
    // The slider shows the time base in use, even when something else changed it.
    r->valeur = tbase;
    const bool possible = AcquisitionPossible();
    acquerir_->setEnabled(possible);
    // Unchecking here emits toggled, which also writes false into r->acquerir.
    acquerir_->setChecked(possible && r->acquerir);
    Preparer();
}

void TFicheActionTBase::Relache(double appui) {
    const ReglagesAction* r = Reglages();
    // A drag that ends on its starting value does nothing; otherwise the value is applied once
    // more with an acquisition requested.
    if (!r || r->valeur == appui) return;
    acquisitionDemandee_ = true;
    Appliquer();
}

void TFicheActionTBase::Appliquer() {
    ReglagesAction* r = Reglages();
    if (!r) return;
    // The request is used up by each call, whatever the result, so only the call that follows a
    // request can acquire.
    const bool acquerir = acquisitionDemandee_ && acquerir_->isChecked() && AcquisitionPossible();
    acquisitionDemandee_ = false;
    const QString souche = liens_.souche ? liens_.souche() : QString();
    // A whole number of microseconds (half-microseconds on some interfaces), never none.
    double periode = regles::ArrondirPeriode(r->valeur * 1e6, souche);
    // The minimum stands in when the value rounds to no period; if that fails as well, nothing is
    // applied.
    if (periode <= 0.0) periode = regles::ArrondirPeriode(r->minimum * 1e6, souche);
    if (periode <= 0.0) return;
    // The rounded period is stored back in seconds, so the slider and the field show what was
    // really applied.
    r->valeur = periode * 1e-6;
    regles::AppliquerPeriode(travail_, periode);
    if (acquerir && liens_.acquerir) liens_.acquerir();
    FeuilleCalcul& feuille = travail_.Feuille();
    const bool sansProgression = feuille.etat.sansProgression;
    // The sheet runs from its first line without progress display; the caller's setting is
    // restored afterwards.
    feuille.etat.sansProgression = true;
    travail_.Moteur().numeroRepetition = 1;
    feuille.ExecuterFeuille(0);
    feuille.etat.sansProgression = sansProgression;
    travail_.MotDesDemandes().Effacer(0xFFFF);
    // Every window drawn again over its new scale and axes.
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes);
    // The owner processes the redraw just asked for, then learns that the sheet changed.
    if (liens_.traiterDemandes) liens_.traiterDemandes();
    if (liens_.feuilleModifiee) liens_.feuilleModifiee();
}

} // namespace pelavorine
