#pragma once

#include "core/modelling/EtatModele.h"
#include "core/modelling/ExpressionModele.h"
#include "core/store/ListeVariables.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pelavorine {

class Hote;
class MotDemandes;
class SuiviOptimisation;
class TableVariables;
struct ReglagesNombres;

// The outcome of a command of the modelling dialog: what the dialog shows.
struct IssueModele {
    int statut = 0; // 0, −1 (no convergence), a fit status, an evaluator code or 500
    // The message box's text, empty when there is none.
    QString message;
    // The info line's hint, empty when there is none.
    QString info;
    // A formula error: the faulty character (0-based, in the formula as typed), else −1.
    int position = -1;
    // Models 13 and 14: the curve is drawn with the estimates and the user starts "Optimiser".
    bool attente = false;

    bool Reussi() const { return statut == 0 && message.isEmpty(); }
};

// The points a computation fits: the window's partial selection of the variable, or all of
// its valid points.
struct PlageModele {
    int premier = 1;
    int dernier = 0;
    bool partielle = false;
};

// The rules of the modelling dialog that need no widget: the variable and the model chosen,
// the parameter rows, "Calculer"/"Optimiser", the model variable, the texts of the results,
// the copy to the clipboard and the estimates. The desk's dialog and the headless tool both
// drive it; the state it works on is the work's EtatModele, which outlives it.
class Modelisation {
    Q_DECLARE_TR_FUNCTIONS(Modelisation)

public:
    Modelisation(TableVariables& table, Hote& hote, MotDemandes& demandes, EtatModele& etat);
    ~Modelisation();

    // Messages.
    static QString MessagePasDeCourbe();    // "Pas de courbe à modéliser"
    static QString MessageIncomplet();      // "Paramétrage incomplet"
    static QString MessageInfini();         // "VALEUR INFINIE : Faire une modélisation partielle."
    static QString MessageDeuxPeriodes();   // "au moins deux périodes doivent être affichées"
    static QString MessageTropActifs();     // "Nombre d'optimisations limité à 8"
    static QString QuestionTotalite();      // "Reprendre la totalite du signal"
    static QString MessageNonConvergence(); // the dialog's text for status −1
    static QString MessageCopie();          // "Copie des résultats vers le presse papier"
    static QString TexteIteration(int iteration); // "Itération n° " + iteration

    // The variables a model can be fitted to: user variables shown in a window, with more
    // than one point, of the genres that hold data. Empty: MessagePasDeCourbe().
    static std::vector<EntreeListe> VariablesOffertes(const TableVariables& table);

    // Opening the dialog: a state marked for reset (new work) takes its first values.
    void Ouvrir();

    EtatModele& Etat() { return etat_; }
    const EtatModele& Etat() const { return etat_; }
    const EnregistrementModele& Enregistrement() const { return etat_.enregistrement; }

    // The modelled variable, by name (leading blanks ignored): its slot and its first window
    // become the model's; the results are cleared. False when no variable bears the name.
    bool ChoisirVariable(const QString& nom);
    int Variable() const; // slot of the modelled variable, 0 when none
    // A catalogue model from the list: its formula for the current degree and H.
    void ChoisirModele(int modele);
    void FixerDegre(int degre);
    void FixerHarmonique(int harmonique);
    // A formula typed in the formula field: a catalogue formula selects its model, anything
    // else is a user function (model 15).
    void FixerFormule(const QString& formule);
    // "En Y" and "En X"; negative values count as their magnitude.
    void FixerIncertitudes(double deltaY, double deltaX);
    // The model variable's name ("Nom"); false when the name is not a valid variable name.
    bool FixerNomModele(const QString& nom);
    bool FormuleUtilisateur() const { return etat_.enregistrement.modele == 15; }
    // "Degré polynôme" for model 2, "Maxi harmonique" for models 11 and 12.
    bool AvecDegre() const;
    bool AvecHarmonique() const;

    PlageModele Plage() const;
    // " Totalité": the window's selection goes back to the whole variable and the rows are
    // cleared (the caller asks QuestionTotalite() first).
    void Totalite();
    // The range changed (a selection was made in the window): the results are cleared.
    void PlageChangee();

    // The parameter panel for the current formula: catalogue names with their estimates
    // (rows of models 0–2 come from the linear fit at "Calculer"), the formula's own names
    // for a user function. Done by Calculer when the rows are not ready.
    IssueModele PreparerParametres();
    bool ParametresPrets() const { return etat_.panneauPret; }
    // "Actif" ticked or unticked in row k (0..8); the message when an eighth active row
    // is already ticked.
    IssueModele FixerActif(int ligne, bool actif);
    // A value typed in the panel's "Estimation" column: the next computation starts from it.
    void FixerValeur(int ligne, double valeur);
    // The model colour (a Windows colour value); the model curve takes it at once.
    void FixerCouleur(std::int32_t couleur);
    // The button's caption: "Optimiser" when a row is active, else "Calculer".
    QString TexteCalculer() const;

    // "Calculer" / "Optimiser": fits the model to the points of the range and fills the model
    // variable (shown in the modelled variable's window, the desk asked to redraw). The
    // optimiser asks `suivi` whether to stop or go on, and tells it each iteration.
    IssueModele Calculer(SuiviOptimisation& suivi);
    // Fills the model variable with the rows' current values, or with the values given (the
    // optimiser's progress: the 9 rows' values of its last accepted step).
    int TracerModele();
    int TracerModele(std::span<const double> valeurs);
    bool Calcule() const { return etat_.enregistrement.calcule; }

    // Texts of the results, with the dialog's digits and notation.
    // "Optimum trouvé :  r=…       Ecart=… (Cm=…)"; empty before a computation; for a model
    // read with its work and not computed since, TexteARecalculer.
    QString TexteResultat(const ReglagesNombres& nombres, int chiffres) const;
    static QString TexteARecalculer();
    // A row's final value, "   ±" its tolerance when there is one.
    QString TexteValeurFinale(int ligne, const ReglagesNombres& nombres, int chiffres) const;
    // The Fourier models' results: the group title and the lines of the results memo.
    QString TitreFourier() const;
    QStringList LignesFourier(const ReglagesNombres& nombres, int chiffres) const;
    bool ResultatsFourier() const;
    // What "Copier" puts on the clipboard (CR LF line ends).
    QString TexteCopie(const ReglagesNombres& nombres, int chiffres) const;

    // "Estimer une ordonnée": the model at x; statut 0 or the evaluator's (500: an arithmetic
    // fault, "Valeur en abscisse incorrecte").
    struct Ordonnee {
        int statut = 0;
        double y = 0;
    };
    Ordonnee EstimerOrdonnee(double x);
    // "Estimer une courbe": the destination and its abscissa destination + "_X", `points`
    // points from inf to sup, shown in the modelled variable's window. 0, or a failure whose
    // message is "Erreur dans le calcul de la courbe" (both variables then deleted).
    int EstimerCourbe(int points, const QString& destination, double inf, double sup);
    static QString MessageEstimationImpossible(); // "Estimation impossible"
    static QString MessageAbscisseIncorrecte();   // "Valeur en abscisse incorrecte"
    static QString MessageCourbeImpossible();     // "Erreur dans le calcul de la courbe"

private:
    struct Donnees; // the fitted points of one computation
    bool LireDonnees(Donnees& d, IssueModele& issue) const;
    IssueModele CalculerFourier(const Donnees& d);
    IssueModele CalculerLineaire(const Donnees& d);
    IssueModele CalculerNonLineaire(const Donnees& d, SuiviOptimisation& suivi);
    IssueModele Compiler();
    int RemplirVariableModele(std::span<const double> valeurs);
    // Compiles the formula over every point of the variable, for single evaluations.
    int PreparerEvaluation();
    double ValeurModele(double x, std::span<const double> valeurs, int& statut);
    void EffacerResultats();

    TableVariables& table_;
    Hote& hote_;
    MotDemandes& demandes_;
    EtatModele& etat_;
    // The compiled formula of the non-linear models, over the points of the whole variable.
    ExpressionModele expression_;
};

} // namespace pelavorine
