/*
 * Moves the vector plot's options between an OptionsVecteurs and the store's "VECTEUR" group, one
 * named value per field. Lire overwrites a field only when its stored value can be read and lies
 * in range; a missing or bad value leaves the field as it was. Ecrire writes all nine values
 * unconditionally: booleans as 0 or 1, scales as reals, colours and the style as integers.
 */
#include "core/configuration/ReglagesVecteurs.h"

#include "core/configuration/StockageConfiguration.h"

#include <cmath>
#include <limits>

namespace pelavorine::reglages_vecteurs {

namespace {

const QString kEchelleAutomatique = QStringLiteral("Echelle Automatique");
const QString kEchelleVitesse = QStringLiteral("Echelle Vecteur Vitesse");
const QString kEchelleAcceleration = QStringLiteral("Echelle Vecteur Acceleration");
const QString kCouleurVitesse = QStringLiteral("Couleur Vecteur Vitesse");
const QString kCouleurAcceleration = QStringLiteral("Couleur Vecteur Acceleration");
const QString kCouleurCourbe = QStringLiteral("Couleur Courbe");
const QString kStyleCourbe = QStringLiteral("Style Courbe");
const QString kAfficheVitesse = QStringLiteral("Affiche Vecteur Vitesse");
const QString kAfficheAcceleration = QStringLiteral("Affiche Vecteur Acceleration");

// Booleans are kept as 0 and 1; "true" and "false" read as well.
void LireBooleen(const StockageConfiguration& s, const QString& nom, bool& valeur) {
    // An integer is tried first, and any nonzero value reads as true. Only when no integer is
    // found is the text compared to "true" or "false", ignoring case and blanks; any other text
    // leaves the value unchanged.
    if (const auto n = s.LireEntier(Groupe(), nom)) {
        valeur = *n != 0;
        return;
    }
    const QString t = s.LireTexte(Groupe(), nom).value_or(QString()).trimmed().toLower();
    if (t == QLatin1String("true")) valeur = true;
    if (t == QLatin1String("false")) valeur = false;
}

void LireEchelle(const StockageConfiguration& s, const QString& nom, double& valeur) {
    // A zero, negative or missing scale keeps the current one.
    if (const auto x = s.LireReel(Groupe(), nom); x && *x > 0) valeur = *x;
}

// A Windows colour value, written signed or not.
void LireCouleur(const StockageConfiguration& s, const QString& nom, std::int32_t& couleur) {
    // Accepts both signed and unsigned 32-bit forms. Passing through uint32 maps them to the same
    // bits: a stored 4294967295 and a stored -1 both give -1. Anything outside both ranges keeps
    // the colour.
    if (const auto v = s.LireEntier(Groupe(), nom);
        v && *v >= std::numeric_limits<std::int32_t>::min() &&
        *v <= std::numeric_limits<std::uint32_t>::max())
        couleur = static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

} // namespace

QString Groupe() {
    return QStringLiteral("VECTEUR");
}

void Lire(const StockageConfiguration& s, OptionsVecteurs& o) {
    LireBooleen(s, kEchelleAutomatique, o.echelleAutomatique);
    LireEchelle(s, kEchelleVitesse, o.echelleVitesse);
    LireEchelle(s, kEchelleAcceleration, o.echelleAcceleration);
    LireCouleur(s, kCouleurVitesse, o.couleurVitesse);
    LireCouleur(s, kCouleurAcceleration, o.couleurAcceleration);
    LireCouleur(s, kCouleurCourbe, o.couleurCourbe);
    // A style below 0 or above StyleMaximum keeps the current style.
    if (const auto style = s.LireEntier(Groupe(), kStyleCourbe);
        style && *style >= 0 && *style <= OptionsVecteurs::StyleMaximum)
        o.styleCourbe = static_cast<std::uint8_t>(*style);
    LireBooleen(s, kAfficheVitesse, o.afficheVitesse);
    LireBooleen(s, kAfficheAcceleration, o.afficheAcceleration);
}

void Ecrire(StockageConfiguration& s, const OptionsVecteurs& o) {
    // Writing 1 and 0 lets LireBooleen read the values back through its integer branch.
    s.EcrireEntier(Groupe(), kEchelleAutomatique, o.echelleAutomatique ? 1 : 0);
    s.EcrireReel(Groupe(), kEchelleVitesse, o.echelleVitesse);
    s.EcrireReel(Groupe(), kEchelleAcceleration, o.echelleAcceleration);
    // Colours are written as the signed values they are held in; LireCouleur also accepts the
    // unsigned form.
    s.EcrireEntier(Groupe(), kCouleurVitesse, o.couleurVitesse);
    s.EcrireEntier(Groupe(), kCouleurAcceleration, o.couleurAcceleration);
    s.EcrireEntier(Groupe(), kCouleurCourbe, o.couleurCourbe);
    s.EcrireEntier(Groupe(), kStyleCourbe, o.styleCourbe);
    s.EcrireEntier(Groupe(), kAfficheVitesse, o.afficheVitesse ? 1 : 0);
    s.EcrireEntier(Groupe(), kAfficheAcceleration, o.afficheAcceleration ? 1 : 0);
}

} // namespace pelavorine::reglages_vecteurs
