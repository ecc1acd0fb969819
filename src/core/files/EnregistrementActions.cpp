/*
 * Turns the work's actions into ACT records and back. Ecrire emits one record per existing action,
 * built by Bloc with the action's slot as the header index. Lire decodes one record, repairs or
 * rejects it, and files it by that index. The field order in Bloc and in Lire must match exactly.
 */
#include "core/files/EnregistrementActions.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelavorine {

namespace {

constexpr int kCapaciteTexte = 255;

BlocEnregistrement Bloc(const ReglagesAction& a, int index) {
    EcrivainBinaire d;
    d.I32(a.gauche);
    d.I32(a.haut);
    d.Chaine(codage::Encoder(a.nom, codage::Champ::Grec), kCapaciteTexte);
    d.Chaine(codage::Encoder(a.unite, codage::Champ::Grec), kCapaciteTexte);
    d.F64(a.valeur);
    d.F64(a.minimum);
    d.F64(a.maximum);
    d.U8(a.visible ? 1 : 0);
    d.U8(a.acquerir ? 1 : 0);
    d.U8(a.commenter ? 1 : 0);
    return {{"ACT", EnregistrementActions::Type, 2, static_cast<std::uint8_t>(index), 0,
             static_cast<std::uint16_t>(d.Taille())},
            d.Donnees(),
            {}};
}

} // namespace

std::vector<BlocEnregistrement> EnregistrementActions::Ecrire(const Travail& travail) {
    std::vector<BlocEnregistrement> blocs;
    if (travail.actions.tbase) blocs.push_back(Bloc(*travail.actions.tbase, 0));
    // Slot k lives at calcul[k - 1]. Empty slots give no record, so indices can skip: actions in
    // slots 1 and 3 give records 1 and 3.
    for (int k = 1; k <= ActionsTravail::NbCalcul; ++k)
        if (const auto& a = travail.actions.calcul[static_cast<std::size_t>(k - 1)])
            blocs.push_back(Bloc(*a, k));
    return blocs;
}

void EnregistrementActions::Lire(Travail& travail, const BlocEnregistrement& bloc) {
    const QByteArray complet = LecteurBinaire::Complete(bloc.donnees, Taille);
    LecteurBinaire e(complet);
    ReglagesAction a;
    a.gauche = e.I32();
    a.haut = e.I32();
    a.nom = codage::Decoder(e.Chaine(kCapaciteTexte), codage::Champ::Grec);
    a.unite = codage::Decoder(e.Chaine(kCapaciteTexte), codage::Champ::Grec);
    a.valeur = e.F64();
    a.minimum = e.F64();
    a.maximum = e.F64();
    a.visible = e.U8() != 0;
    a.acquerir = e.U8() != 0;
    a.commenter = e.U8() != 0;
    // A damaged record cannot make a slider: bounds in the wrong order are exchanged, and
    // a range that is not a range or a name that is missing drops the action.
    if (a.minimum > a.maximum) std::swap(a.minimum, a.maximum);
    if (!std::isfinite(a.minimum) || !std::isfinite(a.maximum) || !std::isfinite(a.valeur) ||
        !(a.minimum < a.maximum) || a.nom.trimmed().isEmpty())
        return;
    // Only reached with finite, ordered bounds. For example, minimum 10 and maximum 2 become 2 and
    // 10, and a value of 15 is brought to 10. Equal bounds never get here.
    a.valeur = std::clamp(a.valeur, a.minimum, a.maximum);
    ActionsTravail& actions = travail.actions;
    if (bloc.entete.index == 0) {
        a.nom = QStringLiteral("TBASE");
        actions.tbase = a;
        return;
    }
    // A calculation record's stored index is not kept. Records fill the free slots in reading
    // order, and 0 from PremiereCaseLibre means none is free.
    if (const int k = actions.PremiereCaseLibre(); k != 0)
        actions.calcul[static_cast<std::size_t>(k - 1)] = a;
}

} // namespace pelavorine
