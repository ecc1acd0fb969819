/*
 * Writes and reads the spreadsheet window's TAB record. The window geometry and state come first,
 * then the shown-slot bitset packed eight slots per byte, then the remaining flags, the digit
 * count and the display choice. Ecrire pads with zeros up to Taille. Lire rebuilds the bitset,
 * clears slot 0, and checks the digit count and display choice against the work as read.
 */
#include "core/files/EnregistrementTableur.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/travail/Travail.h"

#include <algorithm>

namespace pelavorine {

namespace {
// Bytes needed for the shown set at eight slots per byte; a set of 256 slots gives the layout's 32
// bytes.
constexpr int kOctetsCases = static_cast<int>(EtatTableur::Cases().size() / 8);
} // namespace

bool EnregistrementTableur::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.tableur) return false;
    const EtatTableur& t = *travail.tableur;
    EcrivainBinaire d;
    d.I16(static_cast<std::int16_t>(t.gauche));
    d.I16(static_cast<std::int16_t>(t.haut));
    d.I16(static_cast<std::int16_t>(t.largeur));
    d.I16(static_cast<std::int16_t>(t.hauteur));
    d.U8(t.etat);
    for (int octet = 0; octet < kOctetsCases; ++octet) {
        std::uint8_t bits = 0;
        for (int b = 0; b < 8; ++b)
            if (t.affichees.test(static_cast<std::size_t>(8 * octet + b))) bits |= 1u << b;
        d.U8(bits);
    }
    d.U8(t.visible ? 1 : 0);
    d.I32(t.chiffres);
    // The four zero bytes between the digit count and the mosaic flag.
    d.I32(0);
    d.U8(t.mosaique ? 1 : 0);
    d.U16(static_cast<std::uint16_t>(std::clamp(t.choix, 0, 0xFFFF)));
    // Zero padding up to Taille gives the layout's last zero byte.
    d.Zeros(Taille - d.Taille());
    bloc = {{"TAB", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementTableur::Lire(Travail& travail, const QByteArray& donnees) {
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    EtatTableur t;
    t.gauche = e.I16();
    t.haut = e.I16();
    t.largeur = e.I16();
    t.hauteur = e.I16();
    t.etat = e.U8();
    for (int octet = 0; octet < kOctetsCases; ++octet) {
        const std::uint8_t bits = e.U8();
        for (int b = 0; b < 8; ++b)
            if (bits & (1u << b)) t.affichees.set(static_cast<std::size_t>(8 * octet + b));
    }
    // Slot 0 never has a column, even when its bit is set in the file.
    t.affichees.reset(0);
    t.visible = e.U8() != 0;
    const std::int32_t chiffres = e.I32();
    // The four zero bytes are skipped.
    e.I32();
    t.mosaique = e.U8() != 0;
    const int choix = e.U16();

    // A count outside MinChiffres..MaxChiffres falls back to the work's own digit count, clamped
    // into the window's range, so a work count above MaxChiffres gives MaxChiffres.
    t.chiffres = chiffres >= EtatTableur::MinChiffres && chiffres <= EtatTableur::MaxChiffres
                     ? chiffres
                     : std::clamp(travail.nombres.chiffres, EtatTableur::MinChiffres,
                                  EtatTableur::MaxChiffres);
    // A choice above the number of open curve windows becomes 0, the user's own set.
    t.choix = choix <= travail.TableDesFenetres().NbOuvertes() ? choix : 0;
    travail.tableur = t;
}

} // namespace pelavorine
