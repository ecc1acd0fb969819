/*
 * Measures one curve automatically: its period by level crossings, the mean and RMS value over
 * those crossings, the extremes over the measured range, and the texts of these results.
 * ChoisirCourbe stores a curve and its first window in the settings. Mesurer reads those settings
 * and runs MesurerPeriode on that window. It then goes over the values once, with helpers that
 * keep independent partial sums. The window's selection is shared: ChoisirCourbe may reset it, and
 * Mesurer may put back the one it saw before measuring. Textes writes overflowed values as
 * Indefini.
 */
#include "core/windows/MesuresAutomatiques.h"

#include "core/store/Demandes.h"
#include "core/store/FenetresVariables.h"
#include "core/store/Hote.h"
#include "core/store/MesurePeriode.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// Sums of y and y² and the extremes of one run of points, four lanes at a time so that the
// additions do not wait on one another.
struct Cumul {
    // mini starts at Debordement and maxi at −Debordement, so any real value replaces them; an
    // empty run leaves them unchanged.
    double somme = 0.0;
    double carres = 0.0;
    double mini = ResultatsMesures::Debordement;
    double maxi = -ResultatsMesures::Debordement;
};

inline double Mini(double a, double b) {
    return b < a ? b : a;
}
inline double Maxi(double a, double b) {
    return b > a ? b : a;
}

// Even and odd indices feed two separate lanes that merge at the end; with n = 0, c is unchanged.
void Extremes(const double* y, std::size_t n, Cumul& c) {
    double m0 = c.mini, m1 = c.mini, x0 = c.maxi, x1 = c.maxi;
    std::size_t k = 0;
    for (; k + 2 <= n; k += 2) {
        m0 = Mini(m0, y[k]);
        x0 = Maxi(x0, y[k]);
        m1 = Mini(m1, y[k + 1]);
        x1 = Maxi(x1, y[k + 1]);
    }
    for (; k < n; ++k) {
        m0 = Mini(m0, y[k]);
        x0 = Maxi(x0, y[k]);
    }
    c.mini = Mini(m0, m1);
    c.maxi = Maxi(x0, x1);
}

// Unlike the extremes, somme and carres are replaced, not added to, so only one call per Cumul may
// carry the sums.
void SommesEtExtremes(const double* y, std::size_t n, Cumul& c) {
    double s[4] = {0, 0, 0, 0};
    double q[4] = {0, 0, 0, 0};
    double m[2] = {c.mini, c.mini};
    double x[2] = {c.maxi, c.maxi};
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        for (std::size_t j = 0; j < 4; ++j) {
            const double v = y[k + j];
            s[j] += v;
            q[j] += v * v;
            // j & 1 sends j = 0 and 2 to lane 0, and j = 1 and 3 to lane 1.
            m[j & 1] = Mini(m[j & 1], v);
            x[j & 1] = Maxi(x[j & 1], v);
        }
    }
    for (; k < n; ++k) {
        const double v = y[k];
        s[0] += v;
        q[0] += v * v;
        m[0] = Mini(m[0], v);
        x[0] = Maxi(x[0], v);
    }
    // Adding in pairs can differ in the last bits from a straight loop.
    c.somme = (s[0] + s[1]) + (s[2] + s[3]);
    c.carres = (q[0] + q[1]) + (q[2] + q[3]);
    c.mini = Mini(m[0], m[1]);
    c.maxi = Maxi(x[0], x[1]);
}

QString Valeur(const ReglagesNombres& nombres, int chiffres, const QString& unite, double x) {
    return TexteValeurUnite(nombres, chiffres, unite, 0, x);
}

} // namespace

// Only the digit count differs from the member defaults.
ReglagesMesures ReglagesMesures::Initiaux(int chiffres) {
    ReglagesMesures r;
    r.chiffres = chiffres;
    return r;
}

QString MesuresAutomatiques::MessageSansCourbe() {
    return tr("Pas de courbe valide (l'abscisse doit être croissante)");
}

QString MesuresAutomatiques::MessageSansVariable() {
    return tr("MESURES: Pas de variable sélectionnée");
}

std::vector<EntreeListe> MesuresAutomatiques::Courbes(const TableVariables& table) {
    return ListerVariables(table, fenetreListe::Quelconque, FiltreCourbes);
}

int MesuresAutomatiques::CourbeAuRemplissage(const TableVariables& table,
                                             const TableFenetres& fenetres,
                                             const ReglagesMesures& reglages) {
    int slot = table.IndexVariable(reglages.nomCourbe);
    const TypeId* v = table.Variable(slot);
    // The settings' curve is dropped when it is below the first user slot, absent, or not shown.
    // The current window's courbeCourante then replaces it and may be 0.
    if (slot < table.PremiereCaseUtilisateur() || !v || !v->EstAffichee(0)) slot = 0;
    if (slot == 0)
        if (const DonneesFenetre* f = fenetres.Donnees(fenetres.FenetreCourante()))
            slot = f->courbeCourante;
    return slot;
}

// An absent window is ignored. Range 1..0 with active false means the whole curve.
void MesuresAutomatiques::SelectionTotale(FenetresVariables& fenetres, int fenetre) {
    if (!fenetres.Existe(fenetre)) return;
    SelectionFenetre s = fenetres.Selection(fenetre);
    s.active = false;
    s.premier = 1;
    s.dernier = 0;
    fenetres.FixerSelection(fenetre, s);
}

void MesuresAutomatiques::ChoisirCourbe(TableVariables& table, ReglagesMesures& reglages,
                                        const QString& texte, const UsageMesures& usage) {
    // The text is trimmed and cut to 12 characters before the lookup. An unknown name keeps
    // IndexVariable's result as caseCourbe and leaves fenetre unchanged.
    reglages.nomCourbe = texte.trimmed().left(ReglagesMesures::LongueurNom);
    reglages.caseCourbe = table.IndexVariable(reglages.nomCourbe);
    const TypeId* v = table.Variable(reglages.caseCourbe);
    if (!v) return;
    reglages.fenetre = v->PremiereFenetre();
    if (!usage.garderSelection) SelectionTotale(table.Fenetres(), reglages.fenetre);
}

std::optional<ResultatsMesures> MesuresAutomatiques::Mesurer(TableVariables& table, Hote& hote,
                                                             MotDemandes& demandes,
                                                             ReglagesMesures& reglages,
                                                             const UsageMesures& usage) {
    // Measuring never asks for itself again.
    demandes.Effacer(demande::Mesures);
    const TypeId* v = table.Variable(reglages.caseCourbe);
    // Only a table has points 1..NbPoints (a scalar holds its value at 0).
    if (!v || v->NbPoints == 0 || !v->EstTable()) {
        // The slot is cleared, so later measurements also find no curve until one is chosen.
        reglages.caseCourbe = 0;
        hote.Erreur(MessageSansVariable());
        return std::nullopt;
    }
    const int slot = reglages.caseCourbe;

    // The half-way threshold serves the automatic mode only: with a period count the level
    // given is the threshold.
    MesurePeriode etat =
        PreparerMesure(reglages.automatique, reglages.niveau, MesurePeriode::ModeSeuil::Milieu);
    // In manual mode, at least one period is asked for, even when the settings hold 0 or less.
    if (!reglages.automatique) etat.periodes = std::max(reglages.nbPeriodes, 1);
    etat.muet = true;

    FenetresVariables& fenetres = table.Fenetres();
    // The settings' window is used when it exists, otherwise the current window; if neither
    // exists, no selection is read or restored.
    const int w = fenetres.Existe(reglages.fenetre) ? reglages.fenetre : fenetres.FenetreCourante();
    const bool fenetreOuverte = fenetres.Existe(w);
    // Saved before MesurerPeriode, so it can be put back afterwards.
    const SelectionFenetre avant = fenetreOuverte ? fenetres.Selection(w) : SelectionFenetre{};
    // The range measured, as the period measurement takes it: the valid points, within a
    // partial selection.
    int premier = std::max(v->Premier, 1);
    // Point numbers go from max(Premier, 1) to min(NbPoints, Capacite); a partial selection
    // narrows them further.
    int dernier = std::min(v->NbPoints, v->Capacite());
    if (avant.active) {
        premier = std::max(premier, avant.premier);
        dernier = std::min(dernier, avant.dernier);
    }

    ResultatsMesures r;
    r.periode = MesurerPeriode(table, hote, etat, slot, w, false, true);
    r.premier = premier;
    r.dernier = dernier;
    // With a period found, the mean and RMS value cover the first to last crossings reported in
    // etat; otherwise they cover the whole range.
    if (r.periode != 0.0) {
        r.premier = etat.premierPassage;
        r.dernier = etat.dernierPassage;
    }

    const double* y = v->Valeurs().data();
    Cumul c;
    if (premier <= dernier) {
        // One pass: the extremes over the whole range, the sums over the crossings only.
        const auto n = [](int a, int b) { return static_cast<std::size_t>(std::max(b - a, 0)); };
        // Point k is read at y[k]. Example: range 1..100 with crossings 12..87: extremes on 1..11,
        // sums and extremes on 12..87 (76 points), extremes on 88..100.
        Extremes(y + premier, n(premier, r.premier), c);
        SommesEtExtremes(y + r.premier, n(r.premier, r.dernier + 1), c);
        Extremes(y + r.dernier + 1, n(r.dernier + 1, dernier + 1), c);
    }
    // A crossing range that is empty, or sums that are not finite, give Debordement, which Textes
    // shows as Indefini.
    const int compte = r.dernier - r.premier + 1;
    if (compte > 0 && std::isfinite(c.somme) && std::isfinite(c.carres)) {
        r.moyenne = c.somme / compte;
        r.efficace = std::sqrt(c.carres / compte);
    } else {
        r.moyenne = r.efficace = ResultatsMesures::Debordement;
    }
    // With an empty range, these stay at ±Debordement.
    r.minimum = c.mini;
    r.maximum = c.maxi;

    // From the modelling dialog, the frame and curve requests are cleared and the selection saved
    // before measuring is restored.
    if (!usage.restaurerApres && fenetreOuverte) {
        demandes.Effacer(demande::Cadre | demande::Courbes);
        fenetres.FixerSelection(w, avant);
    }
    return r;
}

TextesMesures MesuresAutomatiques::Textes(const ReglagesNombres& nombres, int chiffres,
                                          const QString& unite, const ResultatsMesures& r) {
    const QString indefini = QString::fromLatin1(Indefini);
    // Values at or above Debordement show Indefini. The minimum and maximum are formatted as they
    // are, even when still ±Debordement.
    const auto borne = [&](double x) {
        return x < ResultatsMesures::Debordement ? Valeur(nombres, chiffres, unite, x) : indefini;
    };
    TextesMesures t;
    t.periode = TexteDuree(nombres, chiffres, QStringLiteral("s"), true, r.periode);
    // A frequency is written only for a positive period.
    t.frequence =
        r.periode > 0 ? Valeur(nombres, chiffres, QStringLiteral("Hz"), r.Frequence()) : indefini;
    t.minimum = Valeur(nombres, chiffres, unite, r.minimum);
    t.maximum = Valeur(nombres, chiffres, unite, r.maximum);
    t.moyenne = borne(r.moyenne);
    t.efficace = borne(r.efficace);
    return t;
}

} // namespace pelavorine
