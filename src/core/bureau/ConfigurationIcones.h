#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace pelavorine {

class StockageConfiguration;

// One place of the icon bar: an icon (or a separator), whether it is shown, and its place
// in the bar as the settings keep it.
struct IconeConfiguree {
    QString nom; // the component name, "BoutonReticule"
    int tag = 0; // an icon with a negative tag is never shown
    bool separateur = false;
    bool visible = true;
    int gauche = 0;
    int haut = 0;

    // The same icon, shown alike; the places written follow the order, not the places read.
    bool operator==(const IconeConfiguree& autre) const {
        return nom == autre.nom && tag == autre.tag && separateur == autre.separateur &&
               visible == autre.visible;
    }
};

// The icon bar's configuration: the state byte (large buttons, legends, borders), and the
// icons in bar order with their visibility. The settings group "Icones" holds "EtatIcones"
// and one value "left,top[,V]" per icon; the positions written follow the bar's order, and
// reading sorts the icons by (top, left), so that a bar read back has the order it had.
class ConfigurationIcones {
public:
    enum Bit : std::uint8_t { Grands = 0x01, Legendes = 0x02, Bordures = 0x04 };
    // The three looks of " Grands boutons", " Petits boutons sans légende",
    // " Petits boutons avec légende".
    enum class Boutons { Grands, PetitsSansLegende, PetitsAvecLegende };

    static constexpr const char* Groupe = "Icones";
    static constexpr const char* NomEtat = "EtatIcones";
    // The places written: one row, each icon 24 pixels wide and 3 pixels from the next.
    static constexpr int Marge = 2;
    static constexpr int Pas = 27;

    std::uint8_t etat = 0;
    QList<IconeConfiguree> icones;

    // The value name of an icon: "B" + the first 3 and the last 2 characters of its name
    // without a leading "Bouton", in upper case (BoutonReticule gives BRETLE).
    static QString NomValeur(const QString& nom);
    // Reads "left,top" or "left,top,V" into the icon: a number that does not read leaves its
    // coordinate; the icon is shown with ",V" unless its tag is negative.
    static void LireTexte(const QString& texte, IconeConfiguree& icone);
    // The stored text of the icon at that place of the bar.
    QString Texte(int indice) const;

    // Reads the group; false, and nothing changed, when the settings have none.
    bool Lire(const StockageConfiguration& stockage);
    // Replaces the group with this configuration.
    void Ecrire(StockageConfiguration& stockage) const;

    // "Afficher" / "Masquer" (an icon with a negative tag stays hidden).
    void Montrer(int indice, bool oui);
    // "Haut" / "Bas": one place towards the start or the end; gives the icon's new place.
    int Monter(int indice);
    int Descendre(int indice);
    void FixerBoutons(Boutons boutons);
    Boutons LesBoutons() const;
    void FixerBordures(bool oui);
    // "Total" pressed shows every icon and remembers the hidden ones; released hides them.
    void Total(bool enfonce);

    bool operator==(const ConfigurationIcones& autre) const {
        return etat == autre.etat && icones == autre.icones;
    }

private:
    // Every icon gets the place its rank in the bar gives.
    void Disposer();

    QStringList masquesTotal_;
};

} // namespace pelavorine
