/*
 * Packs the work's differential equation into one EQU record and reads it back. Ecrire writes, in
 * a fixed order that Lire mirrors: the form, the coefficients, the excitation and its parameters,
 * the flags, one descriptor per curve, and the integration variable. Lire begins from
 * EquationDifferentielle's defaults for the current variables and accepts each field only if it
 * passes its check. It then replaces the work's equation as a whole.
 */
#include "core/files/EnregistrementEquation.h"

#include "core/analysis/EquationDifferentielle.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

using R = EnregistrementEquation;

constexpr int kDerniereForme = R::Seuil;
constexpr int kDerniereExcitation = R::Cosinus;
constexpr int kDerniereFenetre = 8;

// A name field: the length byte lies within the field, and the padding never enters the text.
QString Texte(LecteurBinaire& e) {
    QByteArray octets = e.Chaine(R::LongueurNom);
    if (const qsizetype fin = octets.indexOf('\0'); fin >= 0) octets.truncate(fin);
    return codage::Decoder(octets, codage::Champ::Grec).trimmed();
}

void Nom(EcrivainBinaire& d, const QString& nom) {
    d.Chaine(codage::Encoder(nom.left(R::LongueurNom), codage::Champ::Grec), R::LongueurNom);
}

// A real that is not a number (or infinite) keeps the default.
void Reel(LecteurBinaire& e, double& champ) {
    const double x = e.F64();
    if (std::isfinite(x)) champ = x;
}

} // namespace

bool EnregistrementsEquation::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.equation) return false;
    const R& q = *travail.equation;
    EcrivainBinaire d;
    // Capped at the last known value on writing; on reading, a byte above it is refused and keeps
    // the default.
    d.U8(static_cast<std::uint8_t>(std::min<int>(q.forme, kDerniereForme)));
    for (double x : {q.a, q.b, q.c, q.mu, q.seuil})
        d.F64(x);
    d.U8(static_cast<std::uint8_t>(std::min<int>(q.excitation, kDerniereExcitation)));
    for (double x : {q.E, q.F, q.Phi, q.K, q.u, q.v, q.decalage, q.min, q.max, q.y0, q.yp0})
        d.F64(x);
    d.U8(q.planDePhase ? 1 : 0);
    d.U8(q.echellesAutomatiques ? 1 : 0);
    d.U8(q.reserve);
    d.U8(q.fenetresUtilisees ? 1 : 0);
    for (const CourbeEquation& c : q.courbes) {
        Nom(d, c.nom);
        d.U8(static_cast<std::uint8_t>(std::clamp(c.variable, 0, 255)));
        d.I32(c.couleur);
        d.U8(c.montree ? 1 : 0);
        // Windows are kept within 1..8 on writing, the same range Lire accepts, so a curve in
        // window 0 is stored as window 1.
        d.U8(static_cast<std::uint8_t>(std::clamp(c.fenetre, 1, kDerniereFenetre)));
        d.U8(c.genre);
    }
    Nom(d, q.variableIntegration);
    bloc = {{"EQU", Type, 4, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementsEquation::Lire(Travail& travail, const QByteArray& donnees) {
    const TableVariables& table = travail.Variables();
    R q = EquationDifferentielle::Defauts(table);
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    if (const int forme = e.U8(); forme <= kDerniereForme)
        q.forme = static_cast<std::uint8_t>(forme);
    for (double* x : {&q.a, &q.b, &q.c, &q.mu, &q.seuil})
        Reel(e, *x);
    if (const int excitation = e.U8(); excitation <= kDerniereExcitation)
        q.excitation = static_cast<std::uint8_t>(excitation);
    for (double* x :
         {&q.E, &q.F, &q.Phi, &q.K, &q.u, &q.v, &q.decalage, &q.min, &q.max, &q.y0, &q.yp0})
        Reel(e, *x);
    q.planDePhase = e.U8() != 0;
    q.echellesAutomatiques = e.U8() != 0;
    // The reserved byte is carried through unchanged, so a later Ecrire stores it back.
    q.reserve = e.U8();
    q.fenetresUtilisees = e.U8() != 0;
    for (std::size_t k = 0; k < q.courbes.size(); ++k) {
        CourbeEquation& c = q.courbes[k];
        if (const QString nom = Texte(e); !nom.isEmpty()) c.nom = nom;
        e.U8(); // the slot of the writing work: the name decides
        c.couleur = e.I32();
        c.montree = e.U8() != 0;
        if (const int fenetre = e.U8(); fenetre >= 1 && fenetre <= kDerniereFenetre)
            c.fenetre = fenetre;
        e.U8(); // the kind follows the place: solution, derivative, excitation
        // The kind comes from the position: k = 0, 1, 2 give kinds 1, 2, 3 whatever byte was
        // stored.
        c.genre = static_cast<std::uint8_t>(k + 1);
        c.variable = table.IndexVariable(c.nom);
    }
    // Unlike the curve names, an empty integration name is taken as read and replaces the default.
    q.variableIntegration = Texte(e);
    q.calcule = false;
    travail.equation = q;
}

} // namespace pelavorine
