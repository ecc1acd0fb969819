/*
 * Saves and restores the processing libraries' slots as pairs of records. For each existing slot
 * 1..NbCases, Ecrire writes a DLL record with the path, block size, window map and remembered
 * variables, then a DLB record whose data is the slot's persistent block. LireCase builds a slot
 * from a DLL record and replaces whatever slot is at its index. LireBloc attaches a DLB block only
 * to a slot that already exists, so the DLL must be read before its DLB. Reference fields are
 * written as zero and skipped when read.
 */
#include "core/files/EnregistrementModules.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"

#include <QFile>

namespace pelavorine {

namespace {

// Byte capacity of the path field. With its length byte the field spans 256 bytes, which puts the
// block reference at 256.
constexpr int kCapaciteChemin = 255;

} // namespace

std::vector<BlocEnregistrement> EnregistrementModules::Ecrire(const Travail& travail) {
    std::vector<BlocEnregistrement> blocs;
    for (int s = 1; s <= CasesModules::NbCases; ++s) {
        const CaseModule* c = travail.modules.Case(s);
        if (!c) continue;
        // The check below measures the file system's bytes, not characters, since that is what the
        // field holds.
        const QByteArray chemin = QFile::encodeName(c->chemin);
        // A path longer than its field cannot come back whole: the slot is not kept rather
        // than kept under a wrong path.
        if (chemin.size() > kCapaciteChemin) continue;
        EcrivainBinaire d;
        d.Chaine(chemin, kCapaciteChemin);
        d.U32(0);
        d.U16(static_cast<std::uint16_t>(c->bloc.size()));
        for (std::uint8_t m : c->carte)
            d.U8(m);
        d.Zeros(2);
        d.U32(0);
        for (std::int32_t v : c->variables)
            d.I32(v);
        // The slot number 1..8 goes into both records' index byte; LireCase and LireBloc use it to
        // find the slot.
        const auto index = static_cast<std::uint8_t>(s);
        blocs.push_back({{"DLL", TypeCase, 2, index, 0, static_cast<std::uint16_t>(d.Taille())},
                         d.Donnees(),
                         {}});
        blocs.push_back({{"DLB", TypeBloc, 2, index, 0, static_cast<std::uint16_t>(c->bloc.size())},
                         c->bloc,
                         {}});
    }
    return blocs;
}

void EnregistrementModules::LireCase(Travail& travail, const BlocEnregistrement& bloc) {
    const int s = bloc.entete.index;
    // A record whose index names no valid slot is ignored.
    if (!CasesModules::Valide(s)) return;
    const QByteArray complet = LecteurBinaire::Complete(bloc.donnees, Taille);
    LecteurBinaire e(complet);
    CaseModule c;
    c.chemin = QFile::decodeName(e.Chaine(kCapaciteChemin));
    e.U32();
    e.U16(); // the block comes with its DLB record
    for (std::uint8_t& m : c.carte) {
        const std::uint8_t lu = e.U8();
        // A map entry above NbFenetres reads as 0.
        m = lu <= CaseModule::NbFenetres ? lu : 0;
    }
    e.Octets(2);
    e.U32();
    for (std::int32_t& v : c.variables) {
        const std::int32_t lu = e.I32();
        // A remembered variable outside 1..TableVariables::NbCases reads as 0.
        v = lu >= 1 && lu <= TableVariables::NbCases ? lu : 0;
    }
    // Slot s lives at position s - 1; any block the old slot had is replaced with c's.
    travail.modules.cases[static_cast<std::size_t>(s - 1)] = std::move(c);
}

void EnregistrementModules::LireBloc(Travail& travail, const BlocEnregistrement& bloc) {
    // Case gives no slot when the index has none, and then the block is dropped.
    if (CaseModule* c = travail.modules.Case(bloc.entete.index)) c->bloc = bloc.donnees;
}

} // namespace pelavorine
