/*
 * Holds the program's one sheet and makes its window over the desk the first time it is needed,
 * relaying the window's signals as its own. The sheet lives as long as this object; the window
 * comes only from Creer, which every opening path goes through, and a QPointer tracks it, so the
 * queries answer false while it is missing. The work's sheet state goes out through Noter and
 * comes back through Reprendre, which falls back to a reset when the work holds none.
 */
#include "gui/app/TableurBureau.h"

#include "core/store/TableVariables.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "core/windows/EtatTableur.h"
#include "gui/tableur/GrilleTableur.h"
#include "gui/tableur/TFicheTableur.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelavorine {

namespace {

// The backup copy a previous session may have left in the work.
const char* const kCopieOubliee = "K_K_K_K_K_";
// The window first covers the screen's width and its height less this.
constexpr int kMargeBas = 55;

} // namespace

TableurBureau::TableurBureau(Travail& travail, QWidget& bureau)
    : travail_(travail), bureau_(bureau), tableur_(std::make_unique<Tableur>(travail)) {}

TableurBureau::~TableurBureau() {
    // The window's grid reads the sheet: it goes first.
    delete fiche_.data();
}

TFicheTableur* TableurBureau::Fiche() const {
    return fiche_.data();
}

TFicheTableur& TableurBureau::Creer() {
    if (fiche_) return *fiche_;
    fiche_ = new TFicheTableur(travail_, *tableur_, &bureau_);
    // Before the desk has a screen of its own, the primary screen sizes the window; with neither,
    // it keeps its default size.
    const QScreen* ecran = bureau_.screen() ? bureau_.screen() : QGuiApplication::primaryScreen();
    if (ecran) {
        const QRect zone = ecran->availableGeometry();
        // For an available area of 1920 by 1040 at the origin, the window gets 1920 by 985.
        fiche_->setGeometry(zone.left(), zone.top(), zone.width(), zone.height() - kMargeBas);
    }
    connect(fiche_, &TFicheTableur::activationChangee, this, &TableurBureau::activationChangee);
    connect(fiche_, &TFicheTableur::enregistrerDemande, this, &TableurBureau::enregistrerDemande);
    connect(fiche_, &TFicheTableur::enregistrerSousDemande, this,
            &TableurBureau::enregistrerSousDemande);
    connect(fiche_, &TFicheTableur::ongletChoisi, this, &TableurBureau::ongletChoisi);
    connect(fiche_, &TFicheTableur::agrandie, this, &TableurBureau::agrandie);
    return *fiche_;
}

void TableurBureau::Ouvrir() {
    TFicheTableur& fiche = Creer();
    // Already open, it is only brought back to the front.
    if (fiche.isVisible() && !fiche.isMinimized()) {
        fiche.raise();
        fiche.activateWindow();
        return;
    }
    TableVariables& table = travail_.Variables();
    // An index of zero means the work has no such variable, so nothing is deleted.
    if (const int copie = table.IndexVariable(QString::fromLatin1(kCopieOubliee)))
        table.SupprimerCase(copie);
    if (fiche.isMinimized())
        fiche.showMaximized();
    else
        fiche.show();
    fiche.raise();
    fiche.activateWindow();
}

bool TableurBureau::Actif() const {
    return fiche_ && fiche_->Active();
}

bool TableurBureau::EnMosaique() const {
    return fiche_ && fiche_->EnMosaique();
}

void TableurBureau::PlacerEnMosaique() {
    Creer().PlacerEnMosaique();
}

void TableurBureau::Reconstruire() {
    if (!fiche_) return;
    // The sheet is rebuilt before the grid's viewport repaints, so the repaint draws the new
    // columns.
    tableur_->Reconstruire();
    fiche_->Grille()->viewport()->update();
}

void TableurBureau::Noter() {
    if (!fiche_) return;
    // Starting from the stored state keeps whatever the window does not note itself.
    EtatTableur etat = travail_.tableur.value_or(EtatTableur{});
    fiche_->Noter(etat);
    travail_.tableur = etat;
}

void TableurBureau::Reprendre() {
    // A work read without a sheet state is treated like a new work.
    if (!travail_.tableur) {
        TravailReinitialise();
        return;
    }
    tableur_->Reprendre(*travail_.tableur);
    if (fiche_) fiche_->Reprendre(*travail_.tableur);
}

void TableurBureau::TravailReinitialise() {
    tableur_->TravailReinitialise();
    if (!fiche_) return;
    // Opened again, it covers the screen.
    fiche_->hide();
    fiche_->setWindowState(Qt::WindowMaximized);
}

} // namespace pelavorine
