#pragma once

#include "core/analysis/EnregistrementAnalyse.h"
#include "core/store/ListeVariables.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace pelavorine {

class Hote;
class MotDemandes;
class TableFenetres;
class TableVariables;
class TypeId;

// The outcome of "Calculer": the error box's text (empty on success), the analysis windows
// the spectra are drawn in, in increasing order, and whether the desk arranges them in a
// mosaic (" N'afficher que les fenêtres utilisées"); otherwise the desk opens the missing
// windows from the variables' window masks.
struct IssueAnalyse {
    QString message;
    QList<int> fenetres;
    bool mosaique = false;

    bool Reussi() const { return message.isEmpty(); }
};

// The Fourier analysis without widgets: the record's defaults, the signals offered, the
// dialog's rules, the computation (the analysed part, resampling, the transform, the validity
// level, the spectra and frequency variables), the periods, the analysis windows' set-up and
// titles, "Nouveau" and the automatic recalculation. The desk's dialog, the headless tool and
// the harmonic synthesis drive it; the record it works on outlives it.
class AnalyseFourier {
    Q_DECLARE_TR_FUNCTIONS(AnalyseFourier)

public:
    static constexpr int PointsMaximum = 16384;      // the largest count transformed as it is
    static constexpr int PointsReechantillon = 8192; // the largest count after resampling

    AnalyseFourier(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                   MotDemandes& demandes, EnregistrementAnalyse& enregistrement);

    // Messages.
    static QString MessagePasDeCourbe();   // "Pas de courbe à analyser"
    static QString MessageAucuneCourbe();  // "Aucune courbe à analyser n'est définie"
    static QString MessageAucunSpectre();  // "Aucun spectre sélectionné"
    static QString MessageNonPeriodique(); // "Signal non périodique ou pas assez de …"
    static QString QuestionNouveau();      // "Création de nouvelles variables pour le spectre"
    static QString Aucun();                // "[AUCUN]"

    // The reset record: the defaults, the spectrum and frequency names made unique among the
    // variables of the table.
    static EnregistrementAnalyse Defauts(const TableVariables& table);
    // The signals the dialog offers, in slot order (without "[AUCUN]").
    static std::vector<EntreeListe> Signaux(const TableVariables& table);
    // "Limites d'affichage": the list's entries and the display factor of each (" Optimisé"
    // 4, " Fe/8" 8, " Fe/4 " 4, " Fe/2" 2, " Totalité" 1) and back.
    static QStringList Limites();
    static int FacteurDeLimite(int index);
    static int LimiteDe(int facteur, bool optimisees);

    // Opening the dialog: a record never initialised is reset; without a signal to offer the
    // error box MessagePasDeCourbe() is shown and the answer is false.
    bool Ouvrir();
    EnregistrementAnalyse& Enregistrement() { return enregistrement_; }
    const EnregistrementAnalyse& Enregistrement() const { return enregistrement_; }
    // Choosing the signal (Aucun() or a name): its first window becomes the analysis window
    // and the current window. False when no variable bears the name.
    bool ChoisirSignal(const QString& nom);
    // The dialog's fields (options, descriptors, display factor…), as the dialog read them.
    // With advancedHidden and no spectrum checked, the amplitude is checked.
    void Modifier(const EnregistrementAnalyse& champs, bool pagesAvanceesCachees);
    // Changing "Limites d'affichage": " Échelles optimisées" follows " Optimisé", and a
    // scale reset is requested.
    void ChoisirLimite(int index);

    // "Calculer": checks, computes, and sets up the analysis windows. An error is shown in
    // the host's error box and returned.
    IssueAnalyse Calculer();
    // The computation itself, also run by the automatic recalculation and by the synthesis
    // (resynthese: the inverse transform follows, at the record's synthesis position, into
    // `synthese`, M values 1-based). 0 on success, else the numeric library's message
    // number shown (27 or 28); -1 when nothing was done (no signal, no analysis window,
    // fewer than 2 points).
    int Calculer(bool resynthese, std::vector<double>* synthese = nullptr);
    // "Définir": stores the period count (0 = automatic) and level, and works out the period
    // range (the analysis window's selection). False when the periods were not found (the
    // whole curve is used, MessageNonPeriodique() shown).
    bool DefinirPeriodes(int nbPeriodes, double niveau);
    // The periods of part mode 1, with the record's count and level.
    bool CalculerPeriodes();
    // "Nouveau": after QuestionNouveau() answered yes, the frequency and spectrum names are
    // made unique so that the next computation makes new variables.
    bool Nouveau();
    // "Quitter": with the analysis not computed, the analysis window's partial selection
    // is dropped.
    void Quitter();

    // Set-up of the analysis windows of the shown spectra (creating missing ones): abscissa,
    // X and Y scales, titles. Windows whose zoom stack is not empty are left alone.
    void PreparerFenetres();
    // The user title of the analysis windows: "  Signal " + name [+ " (partie) "] +
    // "   (Incrément " + Δf + "Hz)".
    QString TitreFenetres() const;
    // The automatic recalculation of the idle pass (request 0x4000): true when the analysis
    // was computed again.
    bool RecalculAutomatique();

private:
    // The points of the signal analysed: the selection of the analysis window when it is a
    // part of the signal (not in part mode " Totalité"), else the whole of its n points.
    struct Plage {
        int premier = 1;
        int dernier = 0;
        bool partielle = false;
    };
    Plage PlageAnalysee(int n) const;
    // The slot of the record's signal, looked up again by its name (0 when none).
    int Signal();
    // The signal exists and its window is open (opened again when it was closed).
    bool FenetreAnalysePrete();
    void EffacerSelectionPartielle();
    IssueAnalyse Echec(const QString& message);
    // The input, the transform, the validity level and the variables over n points: 0 or
    // the numeric library's status.
    int Transformer(int n, bool resynthese, std::vector<double>* synthese);
    bool EcrireVariables(const TableauxAnalyse& t, double df, double seuil, const QString& unite);
    // A result variable of M points and genre g: the one in `slot` while it bears `nom` and
    // comes from the analysis (origin), else the variable of that name when it comes from it,
    // else a free name derived from `nom` (or from `defaut`). Slots in `pris` are not taken
    // twice; the one returned joins them. Nullptr when it cannot be made.
    TypeId* Resultat(QString& nom, int& slot, int origine, const QString& defaut, std::uint16_t g,
                     int M, std::vector<int>& pris);

    TableVariables& table_;
    TableFenetres& fenetres_;
    Hote& hote_;
    MotDemandes& demandes_;
    EnregistrementAnalyse& enregistrement_;
    bool enRecalcul_ = false;
    // Of the last computation, for the optimised scales: the highest component (1-based) up
    // to the frequency shown whose amplitude is not zero (0 when unknown), and half the
    // sampling frequency of the signal.
    int derniereComposante_ = 0;
    double demiFe_ = 0;
    // Working tables, kept from one computation to the next.
    std::vector<double> abscisses_;
    std::vector<double> modules_;
    TableauxAnalyse tableaux_;
};

} // namespace pelavorine
