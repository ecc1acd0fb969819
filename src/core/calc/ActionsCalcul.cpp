/*
 * Holds the rules of the sheet's slider actions that need no window. A new action first finds the
 * candidate variables (Candidats), its line (TrouverLigneAction) and the variables it drives
 * (VariablesAffectees). Each slider move then goes through Appliquer, which rewrites that line and
 * runs the sheet again; it keeps the LigneAction it is given up to date for the next move.
 * Conserver copies the driven curves onto new variables, and TexteCommentaire labels them.
 */
#include "core/calc/ActionsCalcul.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <utility>

namespace pelavorine::actions {

namespace {

QString SansEspaces(const QString& ligne) {
    QString s = ligne;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return s;
}

// The name a cleaned line assigns (before its first '='), empty when it assigns none.
QString NomAssigne(const QString& nettoyee) {
    const qsizetype egal = nettoyee.indexOf(QLatin1Char('='));
    return egal > 0 ? nettoyee.left(egal) : QString();
}

bool MemeNom(const TableVariables& table, const QString& a, const QString& b) {
    return !a.isEmpty() && table.NormaliserNom(a) == table.NormaliserNom(b);
}

bool CaractereDeNombre(QChar c) {
    return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
}

} // namespace

double ArrondiSuperieurUnChiffre(double x) {
    // Zero, negative, NaN and infinite values come back unchanged; the negated test is what
    // catches NaN.
    if (!(x > 0) || !std::isfinite(x)) return x;
    // The 20-digit mantissa carries the binary noise of a difference (0.003 may read as
    // 3.0000000000000004): 12 digits are kept before rounding up.
    const double m = std::round(Mantisse(x) * 1e11) / 1e11;
    return std::ceil(m) * ArrondiPuissanceDix(x);
}

double Pas(double minimum, double maximum, int nbPas) {
    return ArrondiSuperieurUnChiffre((maximum - minimum) / nbPas);
}

int NbPositions(double minimum, double maximum, double pas) {
    // A range of 0 to 2.9 over 100 steps gives a step of 0.029, which is rounded up to 0.03. Then
    // lround(96.67) gives 97 positions. A step that is not positive gives 0 instead of being
    // divided by.
    return pas > 0 ? static_cast<int>(std::lround((maximum - minimum) / pas)) : 0;
}

int Position(double valeur, double minimum, double pas) {
    // A value below the minimum gives a negative position; nothing is clamped here.
    return pas > 0 ? static_cast<int>(std::lround((valeur - minimum) / pas)) : 0;
}

Plage PlageTBase(double tbase) {
    return {ArrondiSuperieurUnChiffre(tbase / 5),
            ArrondiMultiple(ArrondiPuissanceDix(tbase), 5 * tbase)};
}

bool ValiderPlage(double& minimum, double& maximum, double valeur) {
    // The bounds are exchanged in the caller's variables even when the check then fails. Equal
    // bounds fail.
    if (minimum > maximum) std::swap(minimum, maximum);
    return maximum > minimum && minimum <= valeur && valeur <= maximum;
}

QString MessageValeursIncoherentes() {
    return QCoreApplication::translate("ActionsCalcul", "Valeurs incohérentes");
}

QString MessageTropDeFiches() {
    return QCoreApplication::translate("ActionsCalcul",
                                       "Trop de fiches ouvertes : création impossible");
}

LigneAction TrouverLigneAction(const TableVariables& table, const QStringList& lignes,
                               const QString& nom) {
    for (int i = 0; i < lignes.size(); ++i) {
        // Blanks are removed before the name is taken, so "A = 2" and "A=2" both match A.
        if (!MemeNom(table, NomAssigne(SansEspaces(lignes[i])), nom)) continue;
        // The rest follows the number written after '=' (a comment, for instance).
        const QString& ligne = lignes[i];
        // The rest is taken from the raw line. The blanks after '=' are skipped, then every digit,
        // sign, point and E, so "A = 2.5E-3  gain" leaves "  gain".
        qsizetype k = ligne.indexOf(QLatin1Char('=')) + 1;
        while (k < ligne.size() && (ligne[k] == u' ' || ligne[k] == u'\t'))
            ++k;
        while (k < ligne.size() && CaractereDeNombre(ligne[k]))
            ++k;
        return {i, ligne.mid(k)};
    }
    return {};
}

QString LigneReecrite(const QString& nom, double valeur, const QString& reste) {
    return nom + QLatin1Char('=') + FormeSimple(valeur) + reste;
}

bool DefinitionPossible(const TableVariables& table) {
    // Capacity 1 marks a scalar. This is the same test Candidats makes, but without looking at any
    // line.
    for (int slot = table.PremiereCaseLibre(); slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot);
            v && (v->Genre & genre::Calculee) && v->Capacite() == 1)
            return true;
    return false;
}

std::vector<int> Candidats(TableVariables& table, MoteurCalcul& moteur, const QStringList& lignes) {
    std::vector<int> candidats;
    for (int slot = table.PremiereCaseLibre(); slot <= table.DerniereCase(); ++slot) {
        const TypeId* v = table.Variable(slot);
        // The sheet marks what it computes Repetee as well.
        if (!v || !(v->Genre & genre::Calculee) || v->Capacite() != 1) continue;
        const QString nom = v->Nom;
        for (const QString& ligne : lignes) {
            const QString nettoyee = SansEspaces(FeuilleCalcul::NettoyerLigne(ligne));
            if (!MemeNom(table, NomAssigne(nettoyee), nom)) continue;
            // The line is only compiled, not run; the target and the token list are then read back
            // from the engine.
            const MoteurCalcul::Resultat r = moteur.CompilerSeulement(nettoyee);
            // The expression is one constant token, then the end.
            if (r.code == 0 && r.cible == slot && moteur.NbJetons() == 2 &&
                moteur.JetonCompile(0).first == 'C' && moteur.JetonCompile(1).first == 0) {
                // One line that defines the slot by a constant is enough. A line that does not,
                // such as A=B or A=2*3, leaves the search going on through the following lines.
                candidats.push_back(slot);
                break;
            }
        }
    }
    return candidats;
}

std::vector<int> VariablesAffectees(TableVariables& table, MoteurCalcul& moteur,
                                    const QStringList& lignes, int ligneAction, int caseAction) {
    // The action variable seeds the sources, and each target found becomes one too, so the effect
    // spreads down the sheet in a single forward pass. With A the action variable, B=A*2 then
    // C=B+1 affects both B and C. A line that reads C but comes before C is affected is not looked
    // at again.
    std::set<int> sources{caseAction};
    std::set<int> affectees;
    if (ligneAction < 0) return {};
    for (int i = ligneAction + 1; i < lignes.size(); ++i) {
        const QString nettoyee = FeuilleCalcul::NettoyerLigne(lignes[i]);
        if (nettoyee.startsWith(QLatin1Char('.'))) continue;
        const QString nom = NomAssigne(SansEspaces(nettoyee));
        const int cible = nom.isEmpty() ? 0 : table.IndexVariable(nom);
        // Lines with no known target, and lines that assign the action variable again, do not add
        // to the sources.
        if (cible == 0 || cible == caseAction) continue;
        if (moteur.CompilerSeulement(nettoyee).code != 0) continue;
        for (int k = 0; k < moteur.NbJetons(); ++k) {
            const auto [type, valeur] = moteur.JetonCompile(k);
            if (type == 'V' && sources.count(valeur)) {
                sources.insert(cible);
                affectees.insert(cible);
                break;
            }
        }
    }
    // The set gives the slots in increasing order, each one once.
    return {affectees.begin(), affectees.end()};
}

std::uint32_t FenetresARedessiner(const TableVariables& table) {
    std::uint32_t fenetres = 0;
    for (int slot = table.PremiereCaseLibre(); slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot);
            v && (v->Genre & genre::Calculee) && v->Capacite() > 1)
            fenetres |= v->Fenetres;
    return fenetres;
}

bool Appliquer(FeuilleCalcul& feuille, MoteurCalcul& moteur, MotDemandes& demandes,
               const TableVariables& table, const QString& nom, double valeur, LigneAction& ligne) {
    const QStringList& lignes = feuille.Lignes();
    // The line may have been edited or removed since the action found it.
    if (ligne.index < 0 || ligne.index >= lignes.size() ||
        !MemeNom(table, NomAssigne(SansEspaces(lignes[ligne.index])), nom)) {
        ligne = TrouverLigneAction(table, lignes, nom);
        // No line assigns the name any more, so the sheet is left untouched.
        if (ligne.index < 0) return false;
    }
    feuille.ModifierLigne(ligne.index, LigneReecrite(nom, valeur, ligne.reste));
    // Progress text is turned off for this run only; the flag's earlier value is put back after
    // it.
    const bool sansProgression = feuille.etat.sansProgression;
    feuille.etat.sansProgression = true;
    moteur.numeroRepetition = 1;
    // From the action line, or from higher up when lines there changed since the last run (a
    // work just read, a line typed): the values the action line builds on are computed first.
    feuille.ExecuterFeuille(std::min(feuille.etat.premiereLigne, ligne.index));
    feuille.etat.sansProgression = sansProgression;
    demandes.Effacer(0xFFFF);
    return true;
}

std::vector<Copie> Conserver(TableVariables& table, const std::vector<int>& affectees) {
    std::vector<Copie> copies;
    for (const int source : affectees) {
        const TypeId* v = table.Variable(source);
        // Variables below the free range, missing, or shown in no window are not copied. A failure
        // to name, create or copy one skips only that variable.
        if (source < table.PremiereCaseLibre() || !v || v->Fenetres == 0) continue;
        const QString nom = NomLibre(table, v->Nom, 0, QStringLiteral("_"));
        if (nom.isEmpty()) continue;
        const int copie = table.CreerVariable(nom, table.NbPoint(), genre::Acquise);
        if (copie == 0) continue;
        if (!CopierVariable(table, source, copie, true, true)) continue;
        const std::uint32_t fenetres = table.Variable(copie)->Fenetres;
        // The lowest set bit gives the first window: a mask of 0b0100 has 2 trailing zeros, so it
        // gives window 3.
        copies.push_back({source, copie, fenetres ? std::countr_zero(fenetres) + 1 : 0});
    }
    return copies;
}

QString TexteCommentaire(const QString& nom, double valeur) {
    return nom + QLatin1Char('=') + FormeSimple(valeur);
}

} // namespace pelavorine::actions
