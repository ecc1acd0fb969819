#pragma once

#include "core/analysis/EnregistrementTraitement.h"
#include "core/store/ListeVariables.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

namespace pelavorine {

class Hote;
class MotDemandes;
class TableFenetres;
class TableVariables;

// The page of the processing form an operation shows.
enum class PageTraitement { Aucune, Autres, IntegDeriv, Reechantillonnage, Rampe };

// The parts of the form shown for the operation and the integration mode; the form shrinks by
// those hidden.
struct PanneauxTraitement {
    PageTraitement page = PageTraitement::Aucune;
    bool destination = true;      // "Variable destination"
    bool parRapport = false;      // " par rapport à" and its list
    bool modeIntegration = false; // " Aire" / " Courbe primitive"
    bool bornes = false;          // "Borne min" / "Borne max"
    bool echelle = false;         // "Échelle adaptée à la source"
    bool lissage = false;         // " Lissage"
};

// The outcome of Ok: what the dialog shows and whether it closes.
struct IssueTraitement {
    int statut = 0;             // 0, or the numeric library's status of a failed operation
    QString erreur;             // the error box shown, empty when none
    QString information;        // the information box shown, empty when none
    bool refus = false;         // "Variable déjà présente. A remplacer" answered no
    int destination = 0;        // slot of the variable created or replaced, 0 when none
    std::optional<double> aire; // " Aire": the value

    // The dialog closes; otherwise it comes back (a failed operation changed nothing).
    bool Reussi() const { return statut == 0 && erreur.isEmpty() && !refus; }
};

// The rules of the processing form (smoothing, copy, derivation, integration, resampling,
// part of a curve) without widgets: the lists, the choices, the validation, the operations and
// how their destination is made. The desk's form and the headless tool both drive it;
// the choices live in the work's EnregistrementTraitement, which outlives it. A destination is
// written only once its operation has succeeded: a failure leaves the variables as they were.
class Traitements {
    Q_DECLARE_TR_FUNCTIONS(Traitements)

public:
    using Operation = EnregistrementTraitement::Operation;
    static constexpr int OrdreMaximum = 20;
    static constexpr int PointsMinimum = 2; // "Nombre de points" of resampling
    static constexpr int PointsMaximum = 10000;

    // modifie: the work's modified flag, set when an operation ends.
    Traitements(TableVariables& table, TableFenetres& fenetres, Hote& hote, MotDemandes& demandes,
                EnregistrementTraitement& enregistrement, bool& modifie);

    // Messages.
    static QString MessagePasDeCourbe();          // "PAS DE COURBE A TRAITER"
    static QString MessageSourceIncorrecte();     // "Source incorrecte"
    static QString QuestionRemplacer();           // "Variable déjà présente. A remplacer"
    static QString MessageDestinationInterdite(); // "Impossible d'utiliser cette variable …"
    static QString MessageCreationImpossible();   // "Impossible de créer la variable destination"
    static QString MessageLimitesEgales();        // "Limites égales"
    // "Valeur = " + the value rounded to 6 decimals.
    static QString TexteAire(double valeur);

    // The table of operations: 1, 2, 3, 5, 6 and 7.
    static bool OperationValide(int operation);
    static QString Legende(int operation);  // "Dérivation de courbe"…
    static QString PageAide(int operation); // "\Traitements\Derivation.htm"…
    // "Dériver par rapport à", "Intégrer par rapport à"; " par rapport à" for the others.
    static QString EtiquetteParRapport(int operation);
    // The least value of "Ordre du lissage" (2 for smoothing, else 0); at most OrdreMaximum.
    static int OrdreMinimum(int operation);
    // The panels for the record's operation and integration mode.
    PanneauxTraitement Panneaux() const;

    // The lists. Sources: any table with points for the copy, otherwise the calculated,
    // acquired, channel, output and solution tables of several points. Destinations: the
    // tables after the time variable (smoothing, resampling) or after the channels and outputs.
    // With respect to: the tables of several points, time included, spectra excepted.
    static std::vector<EntreeListe> Sources(const TableVariables& table, int operation);
    static std::vector<EntreeListe> Destinations(const TableVariables& table, int operation);
    static std::vector<EntreeListe> VariablesParRapport(const TableVariables& table);

    // Opens the form for an operation on the previous choices; without a source to offer the
    // error box MessagePasDeCourbe() is shown and the answer is false (no form).
    bool Ouvrir(int operation);
    EnregistrementTraitement& Enregistrement() { return enregistrement_; }
    const EnregistrementTraitement& Enregistrement() const { return enregistrement_; }

    // Choosing a source: the processing window becomes the current window when it shows the
    // source, else its first window; the resampling limits take its first and last abscissa
    // there and the point count its count; the with-respect-to variable becomes that window's
    // abscissa (and its extremes the area's bounds). False when no variable bears the name.
    bool ChoisirSource(const QString& nom);
    // Choosing a with-respect-to variable: the area's bounds become its extremes.
    bool ChoisirParRapport(const QString& nom);
    // "Limites d'abscisse fenêtre": the X scale of the processing window.
    void LimitesFenetre();
    int FenetreTraitement() const { return enregistrement_.fenetre; }

    // Ok: the validation, then the operation; the change requests and the modified flag when
    // it ends. For a part of a curve the range is the selection made in the processing window
    // (the whole curve without one).
    IssueTraitement Ok();
    // The steps of Ok, for the desk's part of a curve which runs the selection tool between
    // them. Valider: the source, the destination (the question when it exists), the limits,
    // read into the record; for a part of a curve the processing window is made current.
    IssueTraitement Valider();
    IssueTraitement Executer();
    // Part of a curve over the points premier..dernier of the source: nothing is created when
    // the abscissas of both ends are equal.
    IssueTraitement ExtrairePartie(int premier, int dernier);

    // Curves are drawn in black and white: a resampled curve is black.
    bool noirEtBlanc = false;

private:
    IssueTraitement Erreur(const QString& message);
    bool AvecDestination() const;
    bool Remplacable(int destination, int source) const;
    IssueTraitement Calculer();
    IssueTraitement CalculerAire();
    IssueTraitement Copier();
    IssueTraitement Reechantillonner();
    IssueTraitement PartieSelectionnee();
    // The change requests and the record at the end of an operation.
    IssueTraitement Terminer(IssueTraitement issue);
    int Source() const;
    QString UniteAbscisse() const;

    TableVariables& table_;
    TableFenetres& fenetres_;
    Hote& hote_;
    MotDemandes& demandes_;
    EnregistrementTraitement& enregistrement_;
    bool& modifie_;
    bool valide_ = false; // Valider succeeded and Executer has not run since
};

} // namespace pelavorine
