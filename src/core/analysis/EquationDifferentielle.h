#pragma once

#include "core/analysis/EnregistrementEquation.h"
#include "core/analysis/RungeKutta.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pelavorine {

class Hote;
class MotDemandes;
class TableFenetres;
class TableVariables;

// The fields the dialog shows for a form and an excitation.
struct ChampsEquation {
    bool c = false;       // second-order forms
    bool yPrime0 = false; // "Y'(0)", second-order forms
    bool mu = false;      // forms 2 and 3
    bool seuil = false;   // form 3, which gives it the focus
    bool K = false;       // step
    bool u = false;       // ramp
    bool v = false;       // ramp
    bool E = false;       // sine and cosine
    bool F = false;
    bool Phi = false;

    bool operator==(const ChampsEquation&) const = default;
};

// The outcome of "Calculer": the error box's text (empty on success), the windows set up
// for the curves, in increasing order, and whether the desk arranges them in a mosaic
// (" N'afficher que les fenêtres utilisées").
struct IssueEquation {
    QString message;
    QList<int> fenetres;
    bool mosaique = false;

    bool Reussi() const { return message.isEmpty(); }
};

// The rules of the differential-equations dialog that need no widget: the record's defaults,
// the fields shown, "Calculer" (the variables, the integration, the shift and the display in
// the curve windows), "Nouveau" and the closing. The desk's dialog and the headless tool both
// drive it; the record it works on is the work's, which outlives it.
class EquationDifferentielle {
    Q_DECLARE_TR_FUNCTIONS(EquationDifferentielle)

public:
    EquationDifferentielle(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                           MotDemandes& demandes, std::optional<EnregistrementEquation>& equation);

    // Messages.
    static QString MessageCreationImpossible(); // "Impossible de créer les variables"
    static QString MessageAucuneCourbe();       // " Aucune courbe n'est sélectionnée"
    static QString MessageBornes();             // " Bornes d'intégration incorrectes"
    static QString MessageNbPoints();           // "Nb de points incorrect"
    static QString MessageDepassement();        // "Dépassement de capacité de calcul"
    static QString QuestionNouveau();           // "Création de nouvelles variables solution"

    // The record of a work that has none: the curves named as no variable is, the solution
    // and the excitation in the first free window of 1..8, the derivative in the second (a
    // window is free when it shows no variable with points; 8 when there is none).
    static EnregistrementEquation Defauts(const TableVariables& table);
    // "X", else "X1", "X2"… the first name no variable bears; the equation's own former
    // integration variable does not count. Empty when none is left.
    static QString NomIntegrationParDefaut(const TableVariables& table);
    static ChampsEquation ChampsVisibles(int forme, int excitation);
    // The curves of a record computed and shown: the solution when checked or in phase plane,
    // the derivative when checked or in phase plane, the excitation when checked.
    static std::array<bool, 3> Calculees(const EnregistrementEquation& equation);

    // Opening the dialog: a work without a record takes the defaults; a curve name that an
    // other tool's variable bears is made unique again. False after the error box
    // MessageCreationImpossible() when the variables could not be made (the dialog does not
    // open).
    bool Ouvrir();
    // The default integration name taken at the opening.
    const QString& NomParDefaut() const { return nomParDefaut_; }
    // The "Nom" list: the default name, then the variables with points that are not acquired,
    // not channels, not time variables and not hidden.
    QStringList NomsIntegration() const;
    // The name the integration variable takes: the chosen one, unless it is empty or names a
    // variable the equation did not make; then the default.
    QString NomIntegration() const;

    const EnregistrementEquation& Enregistrement() const { return *equation_; }
    // The fields as the dialog shows them: any change clears the computed flag and the error
    // of the last "Calculer".
    void Modifier(const EnregistrementEquation& nouveau);
    // " Plan de phase"; checking it checks " Dérivée".
    void FixerPlanDePhase(bool oui);
    bool Calcule() const { return equation_ && equation_->calcule; }
    MethodeEquation Methode() const { return RungeKutta::Methode(*equation_); }
    // "Equation  " + the form's text + " = " + the excitation's text.
    QString Titre() const;

    // "Calculer": checks the fields, integrates over the time base's N points into the
    // integration variable and the curve variables (made with the flag of the equation's
    // results), shifts them and shows them; only shows them again while the computed flag is
    // set. An error is shown in the host's error box and returned; the dialog stays open.
    IssueEquation Calculer();
    // "Nouveau": after QuestionNouveau() answered yes, the curve names are made unique again
    // (the next computation makes new variables) and the computed flag is cleared.
    bool Nouveau();
    // The dialog refuses to close while the error of the last "Calculer" stands.
    bool PeutFermer() const { return !erreur_; }
    // Closing: the default integration variable goes when another name was chosen, and so
    // does every curve variable not shown; a chosen name equal to the default is forgotten.
    void Fermer();

private:
    struct Cases {
        int integration = 0;
        std::array<int, 3> courbes{};
    };
    // The variables of the record, created (creer) or only found; false when a name is not
    // a valid one, names a variable the equation did not make, or no slot is left.
    bool TrouverVariables(bool creer, Cases& cases);
    // Deletes the variables the last TrouverVariables created.
    void Defaire();
    IssueEquation Echec(const QString& message);
    bool Integrer(const Cases& cases, QString& message);
    IssueEquation Afficher(const Cases& cases);

    TableVariables& table_;
    TableFenetres& fenetres_;
    Hote& hote_;
    MotDemandes& demandes_;
    std::optional<EnregistrementEquation>& equation_;
    QString nomParDefaut_;
    std::vector<int> creees_;
    std::array<std::vector<double>, 4> tampons_; // abscissas, solution, derivative, excitation
    bool erreur_ = false;
};

} // namespace pelavorine
