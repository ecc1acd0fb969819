#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pelavorine {

class FeuilleCalcul;
class MoteurCalcul;
class MotDemandes;
class TableVariables;

// The rules of the user actions that need no window: slider steps and ranges, the sheet line
// an action rewrites, the variables it affects and one application of a new value.
namespace actions {

inline constexpr int PasCalcul = 100; // slider steps of a calculation action
inline constexpr int PasTBase = 1000; // and of the time-base action

// x (> 0) rounded up to one significant digit: 0.00023 gives 0.0003, 0.0002 stays.
double ArrondiSuperieurUnChiffre(double x);
// The slider step of a range.
double Pas(double minimum, double maximum, int nbPas);
// The slider's last position and the position of a value (rounded to the nearest integer).
int NbPositions(double minimum, double maximum, double pas);
int Position(double valeur, double minimum, double pas);

// The time-base action's default range for a time base: TBASE / 5 rounded up to one digit,
// 5 × TBASE rounded to a multiple of the power of ten of TBASE.
struct Plage {
    double minimum = 0.0;
    double maximum = 0.0;
};
Plage PlageTBase(double tbase);

// The creation dialog's OK: bounds in the wrong order are exchanged; false (the box
// MessageValeursIncoherentes, the dialog opens again) unless minimum < maximum and the value
// lies between them.
bool ValiderPlage(double& minimum, double& maximum, double valeur);
QString MessageValeursIncoherentes();
// The box when all 8 calculation actions exist.
QString MessageTropDeFiches();

// The sheet line NAME=number an action rewrites and what follows the number on it.
struct LigneAction {
    int index = -1; // -1: no such line
    QString reste;
};
// The first line that, cleaned of spaces, begins with NAME= (names compared as the table
// compares them).
LigneAction TrouverLigneAction(const TableVariables& table, const QStringList& lignes,
                               const QString& nom);
// The line with a new value: NAME=value in the general number form, then its rest.
QString LigneReecrite(const QString& nom, double valeur, const QString& reste);

// "Définir une action de calcul" is possible: some variable from the first free-range slot
// on is a calculated scalar.
bool DefinitionPossible(const TableVariables& table);
// The slots from the first free-range slot on that hold a calculated scalar some sheet line
// defines by a single numeric constant (NAME=2). Compiles the lines it looks at.
std::vector<int> Candidats(TableVariables& table, MoteurCalcul& moteur, const QStringList& lignes);
// The variables that the lines after the action line compute from the action variable,
// directly or through a variable already affected, in slot order.
std::vector<int> VariablesAffectees(TableVariables& table, MoteurCalcul& moteur,
                                    const QStringList& lignes, int ligneAction, int caseAction);
// The curve windows (bit k-1 for window k) showing a calculated table from the first
// free-range slot on.
std::uint32_t FenetresARedessiner(const TableVariables& table);

// One application of a calculation action: the action line (when it still defines the
// variable) is rewritten with the value and the sheet runs from it once (from the first line
// changed since the last run when that is higher), without progress text; the change requests
// of the run are then withdrawn. Returns whether the sheet ran.
bool Appliquer(FeuilleCalcul& feuille, MoteurCalcul& moteur, MotDemandes& demandes,
               const TableVariables& table, const QString& nom, double valeur, LigneAction& ligne);

// "Conserver": each affected variable from the first free-range slot on that some window shows
// is copied, with its windows and colour, onto a new acquired variable of NBPOINT points named
// freely from its own name with "_" (Y gives Y_1). The copies made, with the first window
// showing each (0 none), where a comment may go.
struct Copie {
    int source = 0;
    int copie = 0;
    int fenetre = 0;
};
std::vector<Copie> Conserver(TableVariables& table, const std::vector<int>& affectees);
// The comment of a kept curve: NAME=value in the general number form.
QString TexteCommentaire(const QString& nom, double valeur);

} // namespace actions

} // namespace pelavorine
