// The columns of the spreadsheet: which variables are shown, their header texts and cell
// texts, the display list and what activation, deactivation and closing do to them.

#include "core/tableur/Tableur.h"

#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// Translation in the "Tableur" context.
QString Tr(const char* texte) {
    return QCoreApplication::translate("Tableur", texte);
}

// Longest name and unit Ajouter keeps of what it is given.
constexpr int kLongueurNom = 20;
constexpr int kLongueurUnite = 10;
// Curve windows 9..13 are the analysis windows, listed as "A1".."A5".
constexpr int kPremiereAnalyse = 9;
constexpr int kDerniereAnalyse = 13;

// True when the genre bits include Acquise or Entree.
bool Modifiable(const TypeId& v) {
    return v.Genre & (genre::Acquise | genre::Entree);
}

} // namespace

// --- Columns --------------------------------------------------------------------------

TypeId* Tableur::VariableColonne(int colonne) const {
    // Every column accessor goes through this, so a column whose variable has an empty name
    // behaves like no column at all.
    if (colonne < 0 || colonne >= static_cast<int>(colonnes_.size())) return nullptr;
    TypeId* v = travail_.Variables().Variable(colonnes_[static_cast<std::size_t>(colonne)]);
    return v && !v->Nom.isEmpty() ? v : nullptr;
}

int Tableur::NbColonnes() const {
    // Reports 1 even when no column is shown.
    return std::max(1, static_cast<int>(colonnes_.size()));
}

int Tableur::NbLignes() const {
    // The larger of the time base's point count and each shown variable's count.
    int n = travail_.Variables().NbPoint();
    for (int c = 0; c < static_cast<int>(colonnes_.size()); ++c)
        if (const TypeId* v = VariableColonne(c)) n = std::max(n, v->NbPoints);
    return n;
}

int Tableur::VariableDeColonne(int colonne) const {
    // 0 for an invalid column, the same value IndexVariable uses for an unknown name.
    return VariableColonne(colonne) ? colonnes_[static_cast<std::size_t>(colonne)] : 0;
}

int Tableur::ColonneDeVariable(const QString& nom) const {
    const int slot = travail_.Variables().IndexVariable(nom);
    // An unknown name gives slot 0 and so no column.
    if (slot == 0) return -1;
    for (int c = static_cast<int>(colonnes_.size()) - 1; c >= 0; --c)
        if (colonnes_[static_cast<std::size_t>(c)] == slot) return c;
    return -1;
}

bool Tableur::ColonneModifiable(int colonne, bool avecMessage) const {
    const TypeId* v = VariableColonne(colonne);
    const bool modifiable = v && Modifiable(*v);
    // The error goes to the host only when the caller asks for it.
    if (!modifiable && avecMessage)
        travail_.hote().Erreur(Tr("Ceci est une variable non modifiable"));
    return modifiable;
}

QString Tableur::Nom(int colonne) const {
    const TypeId* v = VariableColonne(colonne);
    return v ? v->Nom.trimmed() : QString();
}

QString Tableur::Unite(int colonne) const {
    const TypeId* v = VariableColonne(colonne);
    if (!v) return {};
    const QString u = v->Unite.trimmed();
    // An empty unit is shown as "?".
    return u.isEmpty() ? QStringLiteral("?") : u;
}

QString Tableur::Etat(int colonne) const {
    const TypeId* v = VariableColonne(colonne);
    if (!v) return {};
    return Modifiable(*v) ? Tr("[Modifiable]") : Tr("[Fixe]");
}

std::optional<double> Tableur::Valeur(int colonne, int point) const {
    const TypeId* v = VariableColonne(colonne);
    // Points are numbered from 1 and must lie within both the point count and the capacity.
    if (!v || point < 1 || point > v->NbPoints || point > v->Capacite()) return std::nullopt;
    return v->LirePoint(point);
}

QString Tableur::Texte(int colonne, int point) const {
    const std::optional<double> x = Valeur(colonne, point);
    if (!x) return {};
    const TypeId& v = *VariableColonne(colonne);
    // The span |Maximum − Minimum| serves as reference, so values negligible against it can show
    // as "0+" or "0-".
    return TexteValeurUnite(travail_.nombres, chiffres_, v.Unite, std::abs(v.Maximum - v.Minimum),
                            *x);
}

// --- The shown set --------------------------------------------------------------------

void Tableur::Initialiser() {
    // A chosen window's set replaces the shown set; if that set is empty, the display falls back
    // to the user's choice.
    if (choixAffichage_ != 0) affichees_ = EnsembleDeFenetre(choixAffichage_);
    if (affichees_.none()) choixAffichage_ = 0;
    const EtatTableur::Cases ensemble = affichees_;
    colonnes_.clear();
    affichees_.reset();
    const TableVariables& table = travail_.Variables();
    // Columns are rebuilt in slot order from the time slot, not in the order they were added.
    // AjouterColonne refills affichees_, which was cleared just above.
    for (int slot = std::max(table.CaseTemps(), 1); slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot);
            v && ensemble.test(static_cast<std::size_t>(slot)))
            AjouterColonne(v->Nom, {});
    reinitialisation_ = false;
    SignalerStructure();
}

bool Tableur::AjouterColonne(const QString& nom, const QString& unite) {
    // Names are cut to 20 characters and units to 10, after trimming.
    const QString n = nom.trimmed().left(kLongueurNom);
    const QString u = unite.trimmed().left(kLongueurUnite);
    TableVariables& table = travail_.Variables();
    int slot = table.IndexVariable(n);
    // An unknown name creates an acquired variable sized to the time base. The unit is set only on
    // such a new variable.
    if (slot == 0) {
        slot = table.CreerVariable(n, table.NbPoint(), genre::Acquise);
        if (slot == 0) return false;
        if (!u.isEmpty()) table.Variable(slot)->Unite = u;
        travail_.modifie = true;
    }
    // The constants before the time variable never have a column, as a rebuild shows.
    if (slot < table.CaseTemps()) return false;
    const auto bit = static_cast<std::size_t>(slot);
    // A slot already shown is refused, so no slot gets two columns.
    if (affichees_.test(bit)) return false;
    if (std::find(colonnes_.begin(), colonnes_.end(), slot) != colonnes_.end()) return false;
    TypeId* v = table.Variable(slot);
    // A variable without points gets room for the time base before it can be typed into.
    if (v->Capacite() == 0 && table.CreerVariable(v->Nom, table.NbPoint(), v->Genre) == 0)
        return false;
    affichees_.set(bit);
    colonnes_.push_back(slot);
    return true;
}

bool Tableur::Ajouter(const QString& nom, const QString& unite) {
    // Nothing is signalled when the column is refused.
    if (!AjouterColonne(nom, unite)) return false;
    // What the user adds is his own set, whatever was chosen in the display list.
    choixUtilisateur_ = affichees_;
    choixAffichage_ = 0;
    SignalerStructure();
    return true;
}

bool Tableur::Enlever(const QString& nom) {
    const int c = ColonneDeVariable(nom.trimmed());
    if (c < 0) return false;
    // The slot is read for its bit before the erase removes it.
    affichees_.reset(static_cast<std::size_t>(colonnes_[static_cast<std::size_t>(c)]));
    colonnes_.erase(colonnes_.begin() + c);
    choixUtilisateur_ = affichees_;
    choixAffichage_ = 0;
    SignalerStructure();
    return true;
}

void Tableur::Nettoyer() {
    colonnes_.clear();
    affichees_.reset();
    choixUtilisateur_.reset();
    choixAffichage_ = 0;
    SignalerStructure();
}

void Tableur::Reconstruire() {
    // An empty shown set stays empty: Initialiser would otherwise load a chosen window.
    if (affichees_.any()) Initialiser();
}

void Tableur::MontrerEnsemble(const EtatTableur::Cases& ensemble) {
    choixUtilisateur_ = ensemble;
    affichees_ = ensemble;
    choixAffichage_ = 0;
    Initialiser();
}

EtatTableur::Cases Tableur::EnsembleDeFenetre(int fenetre) const {
    EtatTableur::Cases ensemble;
    const TableVariables& table = travail_.Variables();
    // The abscissa slot joins only when it has at least one point.
    const int abscisse = table.Fenetres().CaseAbscisse(fenetre);
    if (const TypeId* x = table.Variable(abscisse); x && x->NbPoints >= 1)
        ensemble.set(static_cast<std::size_t>(abscisse));
    // User slots shown in the window join, except the copy column.
    for (int slot = std::max(table.PremiereCaseUtilisateur(), 1); slot <= table.DerniereCase();
         ++slot)
        if (const TypeId* v = table.Variable(slot);
            v && v->EstAffichee(fenetre) && v->Nom != QLatin1String(NomCopieColonne))
            ensemble.set(static_cast<std::size_t>(slot));
    return ensemble;
}

// --- Display list ---------------------------------------------------------------------

QStringList Tableur::ListeAffichage() const {
    // Entry 0 is the user's choice, then one entry for each existing window; for example, window
    // 11 is listed as "Fenêtre n° A3".
    QStringList liste{Tr("Choix utilisateur")};
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    for (int k = 1; k <= FenetresVariables::NbFenetres; ++k) {
        if (!fenetres.Existe(k)) continue;
        if (k >= kPremiereAnalyse && k <= kDerniereAnalyse)
            liste << Tr("Fenêtre ") + Tr("n° A") + QString::number(k - kPremiereAnalyse + 1);
        else
            liste << Tr("Fenêtre ") + Tr("n° ") + QString::number(k);
    }
    return liste;
}

int Tableur::FenetreDEntree(const QString& entree) {
    // Reverses ListeAffichage: "n° A3" gives 3 + 8 = 11, and "n° 4" gives 4. Anything that does
    // not parse to a valid window gives 0.
    const QString marque = Tr("n° ");
    const qsizetype position = entree.indexOf(marque);
    if (position < 0) return 0;
    QString reste = entree.mid(position + marque.size()).trimmed();
    int decalage = 0;
    if (reste.startsWith(QLatin1Char('A'))) {
        decalage = kPremiereAnalyse - 1;
        reste.remove(0, 1);
    }
    bool ok = false;
    const int k = reste.toInt(&ok);
    return ok && TableFenetres::Valide(k + decalage) ? k + decalage : 0;
}

int Tableur::EntreeDeFenetre(int fenetre) const {
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    if (!fenetres.Existe(fenetre)) return 0;
    // Rank among existing windows. Example: with windows 1, 3 and 9, window 9 is entry 3. A window
    // that does not exist gives entry 0.
    int entree = 0;
    for (int k = 1; k <= fenetre; ++k)
        if (fenetres.Existe(k)) ++entree;
    return entree;
}

int Tableur::FenetreDeRang(int entree) const {
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    // Inverse of EntreeDeFenetre: entry 0, or an entry past the last window, gives 0.
    for (int k = 1, rang = 0; k <= FenetresVariables::NbFenetres && entree > 0; ++k)
        if (fenetres.Existe(k) && ++rang == entree) return k;
    return 0;
}

void Tableur::ChoisirAffichage(int fenetre) {
    // A window that does not exist falls back to the user's choice.
    if (!travail_.TableDesFenetres().Existe(fenetre)) fenetre = 0;
    choixAffichage_ = fenetre;
    if (fenetre == 0) affichees_ = choixUtilisateur_;
    Initialiser();
}

// --- Activation -----------------------------------------------------------------------

void Tableur::Activer() {
    saisieEnCours_ = false;
    // The engineering setting is saved only on the first activation and restored by Desactiver.
    if (!ingenieurActivation_) ingenieurActivation_ = travail_.nombres.ingenieur;
    // With nothing shown or a window chosen, the display follows the current window; otherwise the
    // shown set becomes the user's choice.
    if (affichees_.none() || choixAffichage_ != 0) {
        const int courante = travail_.TableDesFenetres().FenetreCourante();
        choixAffichage_ = travail_.TableDesFenetres().Existe(courante) ? courante : 0;
        if (choixAffichage_ == 0) affichees_ = choixUtilisateur_;
    } else {
        choixUtilisateur_ = affichees_;
    }
    Initialiser();
}

void Tableur::Desactiver(int colonneCourante) {
    saisieEnCours_ = false;
    // Statistics are recomputed only for the current column, before the redraw request.
    if (TypeId* v = VariableColonne(colonneCourante)) v->CalculerStatistiques();
    travail_.DemanderMiseAJour(demande::Redessiner);
    SupprimerCopie();
    if (ingenieurActivation_) {
        const bool change = travail_.nombres.ingenieur != *ingenieurActivation_;
        // Restores the saved engineering setting and redraws the values only if it changed.
        travail_.nombres.ingenieur = *ingenieurActivation_;
        ingenieurActivation_.reset();
        if (change) SignalerValeurs(-1);
    }
}

void Tableur::Fermer() {
    saisieEnCours_ = false;
    // Recomputes statistics for every shown column.
    for (int c = 0; c < static_cast<int>(colonnes_.size()); ++c)
        if (TypeId* v = VariableColonne(c)) v->CalculerStatistiques();
    travail_.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
