/*
 * Keeps the fixed set of window slots, each empty or owning a DonneesFenetre. It also keeps the
 * current window and an activation order stored as a string of digit characters, most recent
 * first. Creer makes a window from the defaults and activates it. Fermer and Supprimer empty a
 * slot and take the next current window from that order, and Supprimer recreates window 1 when no
 * non-image window remains. ResoudreAxes and OublierNom keep abscissas and scales in step with the
 * variable table when a name must be resolved or disappears.
 */
#include "core/windows/TableFenetres.h"

#include "core/store/TableVariables.h"
#include "core/windows/Echelles.h"

namespace pelavorine {

namespace {

QChar Caractere(int fenetre) {
    // Window k is stored as the character 48 + k, so window 3 is '3'; reading it back subtracts
    // 48.
    return QChar(48 + fenetre);
}

// An axis that followed a forgotten name stays where it was, as a manual scale.
bool OublierDansEchelle(EchelleAxe& echelle, const QString& nom) {
    bool change = false;
    // The limits in force become the manual limits, so the axis keeps showing the same range once
    // the variable is gone.
    if (echelle.nom == nom) {
        echelle.variable = 0;
        echelle.nom = EchelleAxe::NomManuel;
        echelle.minimumManuel = echelle.minimum;
        echelle.maximumManuel = echelle.maximum;
        change = true;
    }
    // This is tested separately because the saved name can match when the current one does not.
    if (echelle.nomSauve == nom) {
        echelle.nomSauve = EchelleAxe::NomManuel;
        change = true;
    }
    return change;
}

bool OublierDansPile(PileEchelles& pile, const QString& nom) {
    bool change = false;
    for (PaireEchelles& paire : pile.Entrees()) {
        // A saved scale keeps its limits: restoring it shows the same range, manually.
        for (EchelleAxe* e : {&paire.x, &paire.y}) {
            if (e->nom == nom) {
                e->variable = 0;
                e->nom = EchelleAxe::NomManuel;
                e->minimumManuel = e->minimum;
                e->maximumManuel = e->maximum;
                change = true;
            }
            if (e->nomSauve == nom) {
                e->nomSauve = EchelleAxe::NomManuel;
                change = true;
            }
        }
    }
    return change;
}

} // namespace

std::unique_ptr<DonneesFenetre> TableFenetres::NouvelleFenetre(int fenetre) const {
    auto f = std::make_unique<DonneesFenetre>(fenetre);
    f->couleur = defauts_.couleur;
    f->options = defauts_.options;
    f->abscisse.variable = defauts_.caseTemps;
    f->abscisse.unite = defauts_.uniteTemps;
    FixerEchelleManuelle(f->echelleY, defauts_.yMaximum, defauts_.yMinimum, true,
                         defauts_.facteurElargissement);
    // The X scale follows T; until it is resolved against the variables it shows the time base.
    FixerEchelleManuelle(f->echelleX, defauts_.xMaximum, 0, false);
    f->echelleX.variable = defauts_.caseTemps;
    f->echelleX.nom = QStringLiteral("T");
    f->DefinirMonde(f->echelleX.minimum, f->echelleY.minimum, f->echelleX.maximum,
                    f->echelleY.maximum);
    return f;
}

void TableFenetres::Reinitialiser(int caseTemps) {
    // Every slot is emptied and the order cleared before window 1 is made, so the table restarts
    // with one current window.
    for (auto& f : fenetres_)
        f.reset();
    anneau_.clear();
    courante_ = 0;
    sousLaSouris = 0;
    defauts_.caseTemps = caseTemps;
    Creer(1);
}

DonneesFenetre* TableFenetres::Creer(int fenetre) {
    if (!Valide(fenetre)) return nullptr;
    auto& slot = fenetres_[static_cast<std::size_t>(fenetre - 1)];
    // An existing window is kept as it is and only activated.
    if (!slot) slot = NouvelleFenetre(fenetre);
    Activer(fenetre);
    return slot.get();
}

void TableFenetres::Activer(int fenetre) {
    if (!Existe(fenetre)) return;
    courante_ = fenetre;
    // Removing before prepending keeps each window once in the order, moved to the front.
    anneau_.remove(Caractere(fenetre));
    anneau_.prepend(Caractere(fenetre));
}

void TableFenetres::Fermer(int fenetre) {
    if (!Existe(fenetre)) return;
    fenetres_[static_cast<std::size_t>(fenetre - 1)].reset();
    anneau_.remove(Caractere(fenetre));
    if (sousLaSouris == fenetre) sousLaSouris = 0;
    // The current window falls back to the most recently activated remaining one, or to 0 when
    // none is open.
    if (courante_ == fenetre) courante_ = anneau_.isEmpty() ? 0 : anneau_[0].unicode() - 48;
}

bool TableFenetres::Supprimer(int fenetre) {
    if (!Existe(fenetre)) return false;
    Fermer(fenetre);
    // Any remaining non-image window ends the call with false even though the window was deleted.
    // Window 1 is recreated only when every open window is an image window or none is open.
    for (const auto& f : fenetres_)
        if (f && !f->FenetreImage()) return false;
    Creer(1);
    return true;
}

DonneesFenetre* TableFenetres::Donnees(int fenetre) {
    return Valide(fenetre) ? fenetres_[static_cast<std::size_t>(fenetre - 1)].get() : nullptr;
}

const DonneesFenetre* TableFenetres::Donnees(int fenetre) const {
    return Valide(fenetre) ? fenetres_[static_cast<std::size_t>(fenetre - 1)].get() : nullptr;
}

int TableFenetres::NbOuvertes() const {
    int n = 0;
    for (const auto& f : fenetres_)
        if (f) ++n;
    return n;
}

std::uint32_t TableFenetres::MasqueOuvertes() const {
    std::uint32_t masque = 0;
    for (int k = 1; k <= NbFenetres; ++k)
        if (Existe(k)) masque |= Bit(k);
    return masque;
}

int TableFenetres::Suivante(int fenetre) const {
    if (anneau_.isEmpty()) return 0;
    // A window that is invalid or absent from the order gives index -1, so the front is returned;
    // the last entry wraps to the first. Example: for the order "312", window 2 gives 3.
    const qsizetype i = Valide(fenetre) ? anneau_.indexOf(Caractere(fenetre)) : -1;
    return anneau_[(i + 1) % anneau_.size()].unicode() - 48;
}

void TableFenetres::FixerAbscisse(int fenetre, const QString& nom, int slot, const QString& unite) {
    DonneesFenetre* f = Donnees(fenetre);
    if (!f) return;
    f->abscisse.nom = nom;
    f->abscisse.variable = slot;
    f->abscisse.unite = unite;
}

void TableFenetres::ResoudreAxes(int fenetre, const TableVariables& variables,
                                 double facteurSpectre) {
    DonneesFenetre* f = Donnees(fenetre);
    if (!f) return;
    int slot = variables.IndexVariable(f->abscisse.nom);
    // An abscissa name for which the table gives slot 0 falls back to T and the time slot.
    if (slot == 0) {
        f->abscisse.nom = QStringLiteral("T");
        slot = variables.CaseTemps();
    }
    f->abscisse.variable = slot;
    // The unit is copied only when the slot holds a variable; otherwise the old unit stays.
    if (const TypeId* v = variables.Variable(slot)) f->abscisse.unite = v->Unite;
    for (EchelleAxe* e : {&f->echelleY, &f->echelleX}) {
        // "MANUELLE" is the mark of a manual scale, even if a variable bears that name.
        if (e->variable == 0 && e->nom == EchelleAxe::NomManuel)
            EvaluerEchelleManuelle(*e, false);
        else
            SuivreNom(*e, e->nom, variables);
    }
    // In an analysis window whose X scale follows a variable, the maximum is divided by the
    // factor: 1000 with a factor of 2 becomes 500. A factor of zero or below leaves it unchanged.
    if (f->OkEtat(DonneesFenetre::FamilleAnalyse) && f->echelleX.variable != 0 &&
        facteurSpectre > 0)
        f->echelleX.maximum /= facteurSpectre;
}

bool TableFenetres::Existe(int fenetre) const {
    return Donnees(fenetre) != nullptr;
}

QString TableFenetres::NomAbscisse(int fenetre) const {
    const DonneesFenetre* f = Donnees(fenetre);
    return f ? f->abscisse.nom : QString();
}

int TableFenetres::CaseAbscisse(int fenetre) const {
    const DonneesFenetre* f = Donnees(fenetre);
    return f ? f->abscisse.variable : 0;
}

bool TableFenetres::AbscisseEnPoints(int fenetre) const {
    const DonneesFenetre* f = Donnees(fenetre);
    return f && f->abscisseEnPoints;
}

std::uint32_t TableFenetres::OublierNom(const QString& nom, int caseTemps,
                                        const QString& uniteTemps) {
    // An empty name returns 0 at once, so nothing bearing an empty name is reset.
    if (nom.isEmpty()) return 0;
    std::uint32_t changees = 0;
    for (int k = 1; k <= NbFenetres; ++k) {
        DonneesFenetre* f = Donnees(k);
        if (!f) continue;
        bool change = false;
        if (f->abscisse.nom == nom) {
            f->abscisse.nom = QStringLiteral("T");
            f->abscisse.variable = caseTemps;
            f->abscisse.unite = uniteTemps;
            // The X axis followed the abscissa: it follows the new one.
            if (f->echelleX.nom == nom) {
                f->echelleX.nom = QStringLiteral("T");
                f->echelleX.variable = caseTemps;
            }
            change = true;
        }
        // This runs after the abscissa step: an X scale renamed to T there no longer matches, so
        // it keeps following a variable instead of turning manual.
        change |= OublierDansEchelle(f->echelleX, nom);
        change |= OublierDansEchelle(f->echelleY, nom);
        change |= OublierDansPile(f->pileLoupe, nom);
        change |= OublierDansPile(f->pileCalibrage, nom);
        // The result has bit k set for each window in which anything changed.
        if (change) changees |= Bit(k);
    }
    return changees;
}

void TableFenetres::CreerFenetres(std::uint32_t masque) {
    // Existing windows are left alone; Creer activates each window it makes, so the highest one
    // made ends up current.
    for (int k = 1; k <= NbFenetres; ++k)
        if ((masque & Bit(k)) && !Existe(k)) Creer(k);
}

SelectionFenetre TableFenetres::Selection(int fenetre) const {
    const DonneesFenetre* f = Donnees(fenetre);
    return f ? f->selection : SelectionFenetre{};
}

void TableFenetres::FixerSelection(int fenetre, const SelectionFenetre& selection) {
    if (DonneesFenetre* f = Donnees(fenetre)) f->selection = selection;
}

} // namespace pelavorine
