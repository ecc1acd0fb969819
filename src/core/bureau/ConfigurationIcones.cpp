/*
 * Keeps the icon bar's layout: each icon's order and visibility, plus a bit set for the button
 * style. It reads that layout from a configuration group and writes it back. Order drives
 * position: Disposer places icons on one row, Lire reads stored coordinates over those places and
 * sorts by row then column, and Texte writes coordinates computed from the index. Total shows
 * hidden icons for a while and remembers which ones, so releasing it hides exactly those again;
 * Lire and Montrer drop that memory.
 */
#include "core/bureau/ConfigurationIcones.h"

#include "core/configuration/StockageConfiguration.h"

#include <QLocale>
#include <algorithm>

namespace pelavorine {

namespace {

const QString kGroupe = QString::fromLatin1(ConfigurationIcones::Groupe);

// Parses a C-locale integer after trimming. For example, " 12 " gives 12, while "x" leaves
// coordonnee unchanged.
void LireCoordonnee(const QString& texte, int& coordonnee) {
    bool ok = false;
    const int v = QLocale::c().toInt(texte.trimmed(), &ok);
    if (ok) coordonnee = v;
}

} // namespace

// Builds the key name: drop a leading "Bouton", then take 'B' plus the first three and last two
// characters, uppercased. For example, "BoutonReticule" gives "Reticule", then "B"+"Ret"+"le", so
// "BRETLE".
QString ConfigurationIcones::NomValeur(const QString& nom) {
    QString reste = nom;
    if (reste.startsWith(QLatin1String("Bouton"))) reste = reste.mid(6);
    return (u'B' + reste.left(3) + reste.right(2)).toUpper();
}

// The text has the form "left,top[,V]". The top is only the field after the first comma. An icon
// becomes visible only when ",V" appears and its tag is non-negative.
void ConfigurationIcones::LireTexte(const QString& texte, IconeConfiguree& icone) {
    const int virgule = texte.indexOf(u',');
    LireCoordonnee(virgule < 0 ? texte : texte.left(virgule), icone.gauche);
    if (virgule >= 0) LireCoordonnee(texte.mid(virgule + 1).section(u',', 0, 0), icone.haut);
    icone.visible = texte.contains(QLatin1String(",V")) && icone.tag >= 0;
}

// The stored gauche and haut are ignored; the place comes from the index alone. For example, index
// 2 gives "Marge+2*Pas,Marge".
QString ConfigurationIcones::Texte(int indice) const {
    const IconeConfiguree& icone = icones.at(indice);
    QString texte = QString::number(Marge + indice * Pas) + u',' + QString::number(Marge);
    if (icone.visible) texte += QLatin1String(",V");
    return texte;
}

void ConfigurationIcones::Disposer() {
    for (int i = 0; i < icones.size(); ++i) {
        icones[i].gauche = Marge + i * Pas;
        icones[i].haut = Marge;
    }
}

bool ConfigurationIcones::Lire(const StockageConfiguration& stockage) {
    if (!stockage.GroupeExiste(kGroupe)) return false;
    if (const auto e = stockage.LireEntier(kGroupe, QString::fromLatin1(NomEtat)); e && *e >= 0)
        etat = static_cast<std::uint8_t>(*e & (Grands | Legendes | Bordures));
    // A coordinate that does not read keeps the place the icon has in the bar now.
    Disposer();
    for (IconeConfiguree& icone : icones)
        if (const auto t = stockage.LireTexte(kGroupe, NomValeur(icone.nom))) LireTexte(*t, icone);
    // A stable sort keeps the current order of icons whose coordinates tie.
    std::stable_sort(icones.begin(), icones.end(),
                     [](const IconeConfiguree& a, const IconeConfiguree& b) {
                         return a.haut != b.haut ? a.haut < b.haut : a.gauche < b.gauche;
                     });
    masquesTotal_.clear();
    return true;
}

void ConfigurationIcones::Ecrire(StockageConfiguration& stockage) const {
    // The group is cleared first, so keys of icons no longer listed do not linger. Icons with an
    // empty name are skipped.
    stockage.SupprimerGroupe(kGroupe);
    stockage.EcrireEntier(kGroupe, QString::fromLatin1(NomEtat), etat);
    for (int i = 0; i < icones.size(); ++i)
        if (!icones[i].nom.isEmpty())
            stockage.EcrireTexte(kGroupe, NomValeur(icones[i].nom), Texte(i));
}

void ConfigurationIcones::Montrer(int indice, bool oui) {
    if (indice < 0 || indice >= icones.size()) return;
    IconeConfiguree& icone = icones[indice];
    icone.visible = oui && icone.tag >= 0;
    masquesTotal_.removeAll(icone.nom);
}

// Returns the icon's new index, or the same index at the top or when out of range. Disposer then
// re-spaces every icon.
int ConfigurationIcones::Monter(int indice) {
    if (indice <= 0 || indice >= icones.size()) return indice;
    icones.swapItemsAt(indice, indice - 1);
    Disposer();
    return indice - 1;
}

int ConfigurationIcones::Descendre(int indice) {
    if (indice < 0 || indice + 1 >= icones.size()) return indice;
    icones.swapItemsAt(indice, indice + 1);
    Disposer();
    return indice + 1;
}

// Both style bits are cleared first, which makes the three choices exclusive; Bordures is left as
// it is.
void ConfigurationIcones::FixerBoutons(Boutons boutons) {
    etat &= ~(Grands | Legendes);
    // Large buttons never show legends.
    if (boutons == Boutons::Grands) etat |= Grands;
    if (boutons == Boutons::PetitsAvecLegende) etat |= Legendes;
}

ConfigurationIcones::Boutons ConfigurationIcones::LesBoutons() const {
    if (etat & Grands) return Boutons::Grands;
    return etat & Legendes ? Boutons::PetitsAvecLegende : Boutons::PetitsSansLegende;
}

void ConfigurationIcones::FixerBordures(bool oui) {
    etat = oui ? (etat | Bordures) : (etat & ~Bordures);
}

void ConfigurationIcones::Total(bool enfonce) {
    if (enfonce) {
        masquesTotal_.clear();
        for (IconeConfiguree& icone : icones)
            if (!icone.visible && icone.tag >= 0) {
                masquesTotal_ << icone.nom;
                icone.visible = true;
            }
    } else {
        for (IconeConfiguree& icone : icones)
            if (masquesTotal_.contains(icone.nom)) icone.visible = false;
        masquesTotal_.clear();
    }
}

} // namespace pelavorine
