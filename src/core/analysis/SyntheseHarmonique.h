#pragma once

#include "core/analysis/EnregistrementSynthese.h"
#include "core/store/ReglagesNombres.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace pelavorine {

class Hote;
class MotDemandes;
class TableFenetres;
class TableVariables;
class TypeId;

// One of the six arrangements of the synthesis windows, in thousandths of the desk's client
// area: the synthesised signal, the component table, the cosine window and the sine window.
// A rectangle of zero width is not applied.
struct FormeMosaiqueSynthese {
    QRect signal, tableau, cosinus, sinus;
};

// The harmonic synthesis without widgets: the record's defaults, "Ok" (the destination),
// the start of editing (the analysis of the source into the sine and cosine series), setting
// a component, the inverse transform into the destination, the undo history, the component
// under the mouse and its status text, the table's texts, the popup menu's resets, the
// sequence's terms and the end of editing. The desk's dialog, tools and table drive it.
class SyntheseHarmonique {
    Q_DECLARE_TR_FUNCTIONS(SyntheseHarmonique)

public:
    enum class Serie { Sinus, Cosinus };
    static constexpr int TailleHistorique = 20;
    // The family byte of the two spectrum windows while editing: analysis and synthesis, the
    // windows where the component tool works.
    static constexpr std::uint8_t FamilleEdition = 3;

    SyntheseHarmonique(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                       MotDemandes& demandes, std::optional<EnregistrementSynthese>& synthese);

    // Messages and texts.
    static QString MessageErreurCalcul();       // "Erreur durant le calcul"
    static QString MessageSyntaxe();            // "Erreur de syntaxe"
    static QString MessageChoisirSignal();      // "Choisir d'abord un signal à reconstruire"
    static QString QuestionTerminer();          // "Terminer la synthèse"
    static QString QuestionToutReinitialiser(); // "Tout réinitialiser"
    static QString QuestionReprendre();         // "Reprendre le spectre initial"
    static QString NouveauSpectre();            // "[Nouveau spectre]"
    static QString TexteOutilPointeur();        // " Utiliser l'outil POINTEUR pour modifier"
    // " Composantes spectrales prises en compte : " + k
    static QString TexteSequence(int k);
    static const std::array<FormeMosaiqueSynthese, 6>& Mosaiques();

    // The record of a work that has none: the destination named from "Synthé" and the
    // series' names made unique, the step of the time base.
    static EnregistrementSynthese Defauts(const TableVariables& table);
    // The sources the dialog offers: NouveauSpectre() first, then the signals the Fourier
    // analysis offers.
    static QStringList Sources(const TableVariables& table);

    // Opening the dialog: a work without a record takes the defaults.
    void Ouvrir();
    EnregistrementSynthese& Enregistrement() { return *synthese_; }
    const EnregistrementSynthese& Enregistrement() const { return *synthese_; }
    // "Ok": the destination is found, resized or created and described.
    bool Valider();
    // The start of editing after "Ok": the other curves of the three windows are hidden
    // (their window bits remembered), the analysis of the source runs into the two series
    // and the signal is synthesised. False after the error box MessageErreurCalcul().
    bool Commencer();
    bool EnEdition() const { return enEdition_; }
    // The points of the synthesis and the frequency step.
    int M() const;
    double Df() const;
    double Fmin() const;
    double Fmax() const;

    // The value of component k (1..M div 2 + 1) of a series.
    double Composante(int k, Serie serie) const;
    // Sets component k of a series to v (the series variable, its mirror point, the transform
    // tables), keeps the former value in the history, and synthesises again with
    // " Recalcul automatique".
    void FixerComposante(int k, Serie serie, double v);
    // Alt+Backspace: the most recent change is undone. False when the history is empty.
    bool AnnulerDerniere();
    // The inverse transform of the tables into the destination, and its automatic Y scale.
    // With `termes` > 0 (the sequence) only the first `termes` components count, the tables
    // are left as they are and the scale is not changed. False after MessageErreurCalcul().
    bool Synthetiser(int termes = 0);

    // The component under abscissa x of a spectrum window: the one whose frequency is
    // nearest, round(x / Δf) + 1, with x limited to [Fmin, Fmax] and the component to
    // 1..M div 2 + 1 (1 when Fmin = Fmax).
    int ComposanteSous(double x) const;
    // The status line: " n° " + k + "   X=" + frequency "Hz" + "   Y=" + y in the series' unit.
    QString TexteStatut(int k, double y, Serie serie) const;
    // The table: M div 2 + 1 rows; the texts of row k (1-based): n°, F (Hz), Sinus, Cosinus.
    int NbLignesTableau() const;
    QStringList LigneTableau(int k) const;
    // A cell of column "Sinus" or "Cosinus" typed: false after MessageSyntaxe() when the text
    // is not a number (the component keeps its value).
    bool SaisirCellule(int k, Serie serie, const QString& texte);

    // "Remise à zéro totale" (after QuestionToutReinitialiser(), which the desk asks): the
    // destination becomes its own source, is cleared, and the spectrum is computed again.
    bool ToutReinitialiser();
    // "Reprise du spectre initial" (after QuestionReprendre(), which the desk asks): the
    // spectrum is computed again from the source and the signal synthesised again.
    bool ReprendreSpectreInitial();

    // The sequence: the component numbers 1..min(nbTermesMaximum, M div 2 + 1) whose real or
    // imaginary part reaches the validity threshold, in order. The desk synthesises each
    // with Synthetiser(k) and waits between them.
    std::vector<int> TermesSequence() const;

    // The end of editing: the history and tables are freed, the series deleted without
    // " Conserver les variables spectres", the hidden curves shown again, and a destination
    // whose count differs from the time base is resampled linearly to the time base.
    void Terminer();

    // The work's number display settings, for the status line and the table's values.
    ReglagesNombres nombres;

private:
    struct Changement {
        int k = 0;
        Serie serie = Serie::Sinus;
        double ancienne = 0;
    };
    // A curve taken out of the three windows while editing: the window bits it lost.
    struct CourbeCachee {
        int slot = 0;
        QString nom;
        std::uint32_t fenetres = 0;
    };
    // What a spectrum window was before editing marked it.
    struct FenetreSpectre {
        int numero = 0;
        std::uint8_t famille = 0;
        QString titre;
    };

    void Ecrire(int k, Serie serie, double v);
    // Points the synthesis's own analysis record at the source.
    void ConfigurerAnalyse();
    // The analysis of the source into the series, the spectrum windows set up and the signal
    // synthesised; false after MessageErreurCalcul().
    bool Analyser();
    void CacherCourbes();
    void MarquerFenetres();
    void Restaurer();
    TypeId* VariableSerie(Serie serie) const;
    TypeId* Destination() const;
    double ValeurTableaux(int k, Serie serie) const;

    TableVariables& table_;
    TableFenetres& fenetres_;
    Hote& hote_;
    MotDemandes& demandes_;
    std::optional<EnregistrementSynthese>& synthese_;
    bool enEdition_ = false;
    std::deque<Changement> historique_;
    std::vector<CourbeCachee> courbesCachees_;
    std::vector<FenetreSpectre> fenetresSpectres_;
};

} // namespace pelavorine
