/*
 * Resamples one variable onto n evenly spaced abscissas from a to b and writes the result into a
 * destination variable. Executer gathers the source's abscissas and values into 1-based arrays. It
 * evaluates them at the new abscissas with either the numeric library's resampling kernel or the
 * linear interpolation of the processing operations. Only after that succeeds does it create or
 * reuse the destination and copy the source's description onto it. Each failure is shown through
 * the host and recorded in the returned Resultat; Reechantillonner returns just its status.
 */
#include "core/analysis/Reechantillonnage.h"

#include "core/analysis/OperationsTraitement.h"
#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/store/FenetresVariables.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/TraceCourbe.h"

#include <algorithm>
#include <vector>

namespace pelavorine {

namespace {
// Largest accepted destination point count; a larger n fails with TropDePoints before any array is
// allocated.
constexpr int kPointsMaximum = 0xFFFF;
} // namespace

QString Reechantillonnage::MessageEchec(int statut) {
    // Only these two kernel statuses get the headed message with the library's explanation; every
    // other status, including the checks made before the kernel runs, gets the generic text.
    if (statut == numerique::statut::AbscissesEgales || statut == numerique::statut::NonCroissantes)
        return tr("RÉÉCHANTILLONNAGE IMPOSSIBLE : ") + QStringLiteral("\r\n") +
               TexteErreurNumerique(statut);
    return tr(" Erreur lors du rééchantillonnage");
}

QString Reechantillonnage::MessageSansDestination() {
    return tr("Aucune courbe destination n'est définie");
}

int Reechantillonnage::Reechantillonner(TableVariables& table, Hote& hote, int source,
                                        const QString& destination, int n, bool interpolation,
                                        double a, double b, bool noirEtBlanc) {
    return Executer(table, hote, source, destination, n, interpolation, a, b, noirEtBlanc).statut;
}

Reechantillonnage::Resultat Reechantillonnage::Executer(TableVariables& table, Hote& hote,
                                                        int slotSource, const QString& destination,
                                                        int n, bool interpolation, double a,
                                                        double b, bool noirEtBlanc) {
    namespace st = numerique::statut;
    // Starts at status 0, empty texts and destination slot 0, which is what every failure returns
    // apart from its status and its message.
    Resultat r;
    // Each early failure goes through here, so its error box is shown before returning and the
    // table is left as it was.
    const auto echec = [&](int statut) {
        r.statut = statut;
        r.erreur = MessageEchec(statut);
        hote.Erreur(r.erreur);
        return r;
    };
    const TypeId* source = table.Variable(slotSource);
    if (!source) return echec(st::TableInvalide);
    // At least two output points are needed because the output step below divides by n − 1.
    if (n < 2) return echec(st::TropPeuDePoints);
    if (n > kPointsMaximum) return echec(st::TropDePoints);

    // The source's abscissas: as drawn in its first window, else spread evenly from a to b.
    const FenetresVariables& fenetres = table.Fenetres();
    // Window 0 means the source is shown nowhere or its first window no longer exists; the evenly
    // spread abscissas are then used instead.
    int fenetre = (source->Fenetres & 0xFFFF) != 0 ? source->PremiereFenetre() : 0;
    if (fenetre != 0 && !fenetres.Existe(fenetre)) fenetre = 0;
    // Reads no more than the stored capacity, and a negative count gives zero points: NbPoints 120
    // with capacity 100 reads 100 points.
    const int m = std::max(std::min(source->NbPoints, source->Capacite()), 0);
    // Index 0 is unused, so that array indices match point numbers 1..m as the kernels read them.
    std::vector<double> x(static_cast<std::size_t>(m) + 1, 0.0);
    std::vector<double> y(x.size(), 0.0);
    if (fenetre != 0) {
        const SourceAbscisse abscisse(*source, table, fenetre);
        for (int i = 1; i <= m; ++i)
            x[static_cast<std::size_t>(i)] = abscisse.Valeur(i);
    } else {
        // A single point sits at a; otherwise m points span a..b, e.g. m = 5, a = 0, b = 2 gives
        // 0, 0.5, 1, 1.5, 2.
        for (int i = 1; i <= m; ++i)
            x[static_cast<std::size_t>(i)] = m > 1 ? a + (i - 1) * (b - a) / (m - 1) : a;
    }
    for (int i = 1; i <= m; ++i)
        y[static_cast<std::size_t>(i)] = source->LirePoint(i);

    // Output step: n = 5 from 0 to 2 gives 0.5, so u holds 0, 0.5, 1, 1.5, 2.
    const double pas = (b - a) / (n - 1);
    std::vector<double> u(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> v(u.size(), 0.0);
    for (int j = 1; j <= n; ++j)
        u[static_cast<std::size_t>(j)] = a + (j - 1) * pas;
    // Both kernels fill v[1..n] from the m source pairs, and only Succes lets the destination be
    // touched.
    const int statut = interpolation ? numerique::Reechantillonner(m, x, y, u, n, v)
                                     : traitement::InterpolerLineaire(m, x, y, u, n, v);
    if (statut != st::Succes) return echec(statut);

    // What the destination takes from the source, read before the source may be replaced.
    const ChampsVariable champs = source->Champs();
    const QString nomAbscisse = fenetre != 0 ? fenetres.NomAbscisse(fenetre) : QStringLiteral("??");
    // The returned slot may be the source's own when the destination bears its name; a slot with
    // no variable is reported as status 1 in an information box rather than an error box.
    const int slot = traitement::CreerDestination(table, destination, n);
    TypeId* d = table.Variable(slot);
    if (!d) {
        r.statut = 1;
        r.information = MessageSansDestination();
        hote.Information(r.information);
        return r;
    }
    for (int j = 1; j <= n; ++j)
        d->EcrirePoint(j, v[static_cast<std::size_t>(j)]);
    d->NbPoints = n;
    // Keeps only the input and time flags the destination already had, then marks it acquired.
    d->Genre &= genre::Entree | genre::Temps;
    d->Genre |= genre::Acquise;
    // The abscissa becomes linear from a with the output step, so it no longer depends on the
    // window's abscissa variable.
    d->FixerAbscisseLineaire(nomAbscisse, pas, a);
    // A variable resampled onto itself keeps its colour; otherwise it is magenta, or black when
    // the source is already magenta or in black-and-white mode, so the two curves differ.
    if (slot != slotSource) d->Couleur = champs.Couleur == Magenta || noirEtBlanc ? Noir : Magenta;
    d->Unite = champs.Unite;
    d->Decalage = champs.Decalage;
    d->Multiplicateur = champs.Multiplicateur;
    d->AdaptationEchelle = champs.AdaptationEchelle;
    d->Reference = champs.Reference;
    d->Style = champs.Style;
    d->Origine = champs.Origine;
    d->FixerFenetres(champs.Fenetres);
    // Statistics are recomputed only after every point and the scaling fields are written, since
    // the old ones describe the previous content.
    d->CalculerStatistiques();
    r.destination = slot;
    return r;
}

} // namespace pelavorine
