/*
 * Writes and reads the pointer's POI record. Ecrire packs the window, shape, colour index and
 * colour, style, sorted flag and the three variable names, with zero bytes where the layout has
 * them. Lire resets the settings against the work's variable table and takes each field only when
 * it is in range. It finds the abscissa's and ordinate's slots from their names, since slots are
 * not stored. Names go through EncoderNom and DecoderNom at the fixed field length.
 */
#include "core/files/EnregistrementPointeur.h"

#include "core/files/NomEnregistrement.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/NomsLibres.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>

namespace pelavorine {

namespace {
using R = ReglagesPointeur;

QByteArray Nom(const QString& nom) {
    return EncoderNom(nom, R::LongueurNom);
}

QString LireNom(LecteurBinaire& e) {
    return DecoderNom(e.Chaine(R::LongueurNom));
}

// Only the four known shapes are accepted; any other value keeps the reset shape.
bool FormeValide(int forme) {
    return forme == R::FormeCroix || forme == R::PetitRond || forme == R::MoyenRond ||
           forme == R::GrandRond;
}
} // namespace

BlocEnregistrement EnregistrementPointeur::Ecrire(const Travail& travail) {
    const ReglagesPointeur& r = travail.pointeur;
    EcrivainBinaire d;
    // The window is clamped to 0..16, the same range Lire accepts.
    d.U8(static_cast<std::uint8_t>(std::clamp(r.fenetre, 0, 16)));
    // The shape goes through a signed byte, so a negative shape keeps its value when Lire reads it
    // back as signed.
    d.U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(r.forme)));
    d.U8(static_cast<std::uint8_t>(std::clamp(r.indiceCouleur, 0, R::NbCouleurs - 1)));
    d.I32(r.couleur);
    d.U8(r.style);
    d.Zeros(2);
    d.U8(r.trie ? 1 : 0);
    d.Zeros(1);
    d.Chaine(Nom(r.nomAbscisse), R::LongueurNom);
    d.Chaine(Nom(r.nomOrdonnee), R::LongueurNom);
    d.Chaine(Nom(r.nomTemps), R::LongueurNom);
    d.Zeros(16);
    return {{"POI", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
}

void EnregistrementPointeur::Lire(Travail& travail, const QByteArray& donnees) {
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    const TableVariables& table = travail.Variables();
    ReglagesPointeur r;
    r.Reinitialiser(table, travail.nombres.chiffres);
    const int fenetre = e.U8();
    if (fenetre <= 16) r.fenetre = fenetre;
    // The byte is read as signed, so 255 gives -1, matching how Ecrire stored it.
    const int forme = static_cast<std::int8_t>(e.U8());
    if (FormeValide(forme)) r.forme = forme;
    const int indice = e.U8();
    const std::int32_t couleur = e.I32();
    // The index and colour are taken together: an index at or above NbCouleurs discards the colour
    // as well, and both keep their reset values.
    if (indice < R::NbCouleurs) {
        r.indiceCouleur = indice;
        r.couleur = couleur;
    }
    const int style = e.U8();
    // A style above 10 keeps the reset style.
    if (style <= 10) r.style = static_cast<std::uint8_t>(style);
    e.Sauter(2);
    r.trie = e.U8() != 0;
    e.Sauter(1);
    const QString abscisse = LireNom(e);
    const QString ordonnee = LireNom(e);
    r.nomTemps = LireNom(e);
    // An empty name gets a name that is free in the table, built from "X" (and "Y" below), so the
    // pointer always has named axes.
    r.nomAbscisse = abscisse.isEmpty()
                        ? NomLibre(table, QStringLiteral("X"), 0, QStringLiteral("_"))
                        : abscisse;
    r.nomOrdonnee = ordonnee.isEmpty()
                        ? NomLibre(table, QStringLiteral("Y"), 0, QStringLiteral("_"))
                        : ordonnee;
    // The lookups use the final names, including any free name just made.
    r.caseAbscisse = table.IndexVariable(r.nomAbscisse);
    r.caseOrdonnee = table.IndexVariable(r.nomOrdonnee);
    travail.pointeur = r;
}

} // namespace pelavorine
