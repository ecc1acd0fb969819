/*
 * Writes and reads the MOD and MNL records that hold the model's state and its parameter rows.
 * Writing clamps numeric fields to one byte and cuts the texts to their field lengths. Reading
 * puts each field that is out of range back to its value after a reset, or to 0 for the window.
 * LireModele clears the rows and the results. LireParametres then replaces the rows, limits the
 * active ones and marks the panel ready when any row holds something.
 */
#include "core/files/EnregistrementsModele.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

using E = EnregistrementsModele;
using R = EnregistrementModele;

constexpr int kNbModeles = 16;
constexpr int kDegreMax = 8;
constexpr int kHarmoniqueMax = 4;
constexpr int kFenetreMax = 16;

// Example: Octet(300, 255) gives 255 and Octet(-1, 255) gives 0. A degree written above kDegreMax
// reads back as the default.
std::uint8_t Octet(int v, int maxi) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, maxi));
}

// A name or formula field: the length byte lies within the field, and the padding never
// enters the text.
QString Texte(LecteurBinaire& e, int capacite) {
    QByteArray octets = e.Chaine(capacite);
    // The text stops at the first zero byte, so bytes after it never reach the name.
    if (const qsizetype fin = octets.indexOf('\0'); fin >= 0) octets.truncate(fin);
    return codage::Decoder(octets, codage::Champ::Grec);
}

// NaN and infinities read as 0.
double Reel(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace

bool E::EcrireModele(const Travail& travail, BlocEnregistrement& bloc) {
    // An undefined model writes no block.
    if (!travail.modele.Defini()) return false;
    const R& m = travail.modele.enregistrement;
    EcrivainBinaire d;
    d.Chaine(codage::Encoder(m.variable.left(R::LongueurNom), codage::Champ::Grec), R::LongueurNom);
    d.Chaine(codage::Encoder(m.variableModele.left(R::LongueurNom), codage::Champ::Grec),
             R::LongueurNom);
    d.U8(Octet(m.modele, kNbModeles - 1));
    d.U8(Octet(m.degre, 255));
    d.U8(m.style);
    d.I32(m.couleur);
    d.U8(Octet(m.fenetre, kFenetreMax));
    d.U8(Octet(m.harmonique, 255));
    d.U8(m.calcule ? 1 : 0);
    d.Chaine(codage::Encoder(m.formule.left(R::LongueurFormule), codage::Champ::Grec),
             R::LongueurFormule);
    d.F64(m.deltaY);
    d.F64(m.deltaX);
    d.U8(Octet(m.nbCoefficients, 255));
    // Eight zero bytes end the record.
    d.Zeros(8);
    bloc = {{"MOD", TypeModele, 4, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

bool E::EcrireParametres(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.modele.Defini()) return false;
    EcrivainBinaire d;
    for (const LigneParametre& l : travail.modele.parametres.lignes) {
        d.Chaine(codage::Encoder(l.nom.left(LigneParametre::LongueurNom), codage::Champ::Grec),
                 LigneParametre::LongueurNom);
        d.F64(l.valeur);
        d.U8(l.mode);
        d.U8(l.position);
    }
    bloc = {
        {"MNL", TypeParametres, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void E::LireModele(Travail& travail, const QByteArray& donnees, bool avecModele) {
    EtatModele& etat = travail.modele;
    // The rows, the results and the panel flag are cleared even for a file too old for the record.
    etat.parametres.Effacer();
    etat.resultats = {};
    etat.panneauPret = false;
    if (!avecModele) return;
    // Reset first, so that `defaut` holds the values after a reset and the fields out of range
    // fall back to them.
    etat.Reinitialiser(travail.Variables());
    const R defaut = etat.enregistrement;
    R& m = etat.enregistrement;
    const QByteArray complet = LecteurBinaire::Complete(donnees, TailleModele);
    LecteurBinaire e(complet);
    m.variable = Texte(e, R::LongueurNom).trimmed();
    m.variableModele = Texte(e, R::LongueurNom).trimmed();
    // An empty model-variable name keeps the name from the reset.
    if (m.variableModele.isEmpty()) m.variableModele = defaut.variableModele;
    const int modele = e.U8();
    m.modele = modele < kNbModeles ? modele : defaut.modele;
    const int degre = e.U8();
    m.degre = degre <= kDegreMax ? degre : defaut.degre;
    m.style = e.U8();
    m.couleur = e.I32();
    const int fenetre = e.U8();
    // A window past kFenetreMax becomes 0 rather than the default.
    m.fenetre = fenetre <= kFenetreMax ? fenetre : 0;
    const int harmonique = e.U8();
    // A harmonic of 0 or above kHarmoniqueMax takes the default.
    m.harmonique = harmonique >= 1 && harmonique <= kHarmoniqueMax ? harmonique : defaut.harmonique;
    m.calcule = e.U8() != 0;
    m.formule = Texte(e, R::LongueurFormule);
    // Both deltas are kept as magnitudes, and non-finite values give 0.
    m.deltaY = std::fabs(Reel(e.F64()));
    m.deltaX = std::fabs(Reel(e.F64()));
    // No more coefficients than there are parameter rows.
    m.nbCoefficients = std::min<int>(e.U8(), LignesParametres::NbLignes);
}

void E::LireParametres(Travail& travail, const QByteArray& donnees) {
    LignesParametres lignes;
    const QByteArray complet = LecteurBinaire::Complete(donnees, TailleParametres);
    LecteurBinaire e(complet);
    for (LigneParametre& l : lignes.lignes) {
        l.nom = Texte(e, LigneParametre::LongueurNom).trimmed();
        l.valeur = Reel(e.F64());
        const int mode = e.U8();
        e.U8(); // the position: numbered again below
        // A mode above FixeVerrouille becomes 0.
        l.mode = static_cast<std::uint8_t>(mode <= LigneParametre::FixeVerrouille ? mode : 0);
        // An empty row is reset whole, so its value and mode read as zero too.
        if (l.Vide()) l = {};
    }
    // Beyond eight active rows, the last ones become fixed.
    int actives = 0;
    // Rows are counted in order. With ten active rows, the ninth and tenth become Fixe.
    for (LigneParametre& l : lignes.lignes)
        if (l.mode == LigneParametre::Actif && ++actives > LignesParametres::MaxActives)
            l.mode = LigneParametre::Fixe;
    // Positions are assigned here, which is why the stored ones are skipped.
    lignes.Renumeroter();
    travail.modele.parametres = lignes;
    // The rows read are the panel of the file's model: "Optimiser" starts from them.
    travail.modele.panneauPret = lignes.NbActives() > 0 || !lignes[0].Vide();
}

} // namespace pelavorine
