#pragma once

#include "core/store/ListeVariables.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelavorine {

class FenetresVariables;
class Hote;
class MotDemandes;
class TableFenetres;
class TableVariables;
struct ReglagesNombres;

// What the automatic measurements remember from one opening of their tool to the next: the
// reference curve, its window, the mode and the crossing settings of the manual mode, and the
// digit count of the results. The work keeps it once the tool has been opened.
struct ReglagesMesures {
    static constexpr int LongueurNom = 12;
    static constexpr int MaxFenetre = 16;
    static constexpr int MinPeriodes = 1;
    static constexpr int MaxPeriodes = 100;
    static constexpr int MinChiffres = 1;
    static constexpr int MaxChiffres = 12;

    QString nomCourbe;       // at most 12 characters
    int caseCourbe = 0;      // slot of the variable of that name, 0 when none
    int fenetre = 0;         // 0..16: the curve's first window
    bool automatique = true; // level and period count found by the program
    int nbPeriodes = 1;      // periods measured in manual mode
    double niveau = 0.0;     // crossing level in manual mode
    // Significant digits of the results; a negative count also forces the trailing zeros.
    int chiffres = 3;

    // The first settings of a run of the program, with the program's digit count.
    static ReglagesMesures Initiaux(int chiffres);

    bool operator==(const ReglagesMesures&) const = default;
};

// How the tool is used: from the desk, the window's selection is reset before measuring and
// keeps the measured periods afterwards; from the modelling dialog, the selection made before
// is what is measured, and it is put back afterwards.
struct UsageMesures {
    bool garderSelection = false;
    bool restaurerApres = true;

    static constexpr UsageMesures Bureau() { return {false, true}; }
    static constexpr UsageMesures Modelisation() { return {true, false}; }
};

// One measurement. A mean or RMS value that overflowed holds Debordement.
struct ResultatsMesures {
    static constexpr double Debordement = 1e300;

    double periode = 0.0; // 0 when no period was found
    double moyenne = 0.0;
    double efficace = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    // The points the mean and RMS value were taken over: the crossings found, else the
    // measured range.
    int premier = 0;
    int dernier = 0;

    // 1/T, or 0 when there is no positive period.
    double Frequence() const { return periode > 0 ? 1.0 / periode : 0.0; }
};

// The texts of the six result panels.
struct TextesMesures {
    QString periode;
    QString frequence;
    QString minimum;
    QString maximum;
    QString moyenne;
    QString efficace;

    bool operator==(const TextesMesures&) const = default;
};

// The rules of the automatic measurements tool that need no widget.
class MesuresAutomatiques {
    Q_DECLARE_TR_FUNCTIONS(MesuresAutomatiques)

public:
    // The curves offered: tables of more than one point whose abscissa increases strictly in
    // the current window, spectra excluded.
    static constexpr std::uint32_t FiltreCourbes =
        filtre::RefuserSpectre | filtre::PlusieursPoints | filtre::AbscisseCroissante;

    static QString MessageSansCourbe();   // no curve to offer: the tool does not open
    static QString MessageSansVariable(); // no curve, or one without points, to measure
    static constexpr const char* Indefini = " ***";

    static std::vector<EntreeListe> Courbes(const TableVariables& table);

    // The curve preselected when the tool opens: the settings' curve when it is a user
    // variable shown in a window, else the current window's underlined curve (0 when none).
    static int CourbeAuRemplissage(const TableVariables& table, const TableFenetres& fenetres,
                                   const ReglagesMesures& reglages);

    // The window's selection goes back to the whole curve (range 1..0, not partial).
    static void SelectionTotale(FenetresVariables& fenetres, int fenetre);

    // The curve named by the list's text (leading blanks dropped, cut to 12 characters)
    // becomes the settings' curve, with its first window; unless the selection is kept,
    // that window's selection goes back to the whole curve.
    static void ChoisirCourbe(TableVariables& table, ReglagesMesures& reglages,
                              const QString& texte, const UsageMesures& usage);

    // Measures the settings' curve: its period by level crossings (silently), the mean and
    // RMS value over the periods found (over the measured range without a period), and its
    // extremes over the measured range. Without a curve holding points, the settings' slot
    // becomes 0, the host shows MessageSansVariable() and nothing is returned.
    static std::optional<ResultatsMesures> Mesurer(TableVariables& table, Hote& hote,
                                                   MotDemandes& demandes, ReglagesMesures& reglages,
                                                   const UsageMesures& usage);

    // The panels' texts for results in the curve's unit, with the digit count given.
    static TextesMesures Textes(const ReglagesNombres& nombres, int chiffres, const QString& unite,
                                const ResultatsMesures& resultats);
};

} // namespace pelavorine
