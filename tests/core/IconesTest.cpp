/*
 * Tests the configuration of the desk's icon bar: how each icon's settings key is derived from its
 * name, how stored "left,top[,V]" text sets place and visibility, how button size and borders
 * share the state bits, the "Total" switch that shows every icon and then restores them, and icon
 * moves. BarreDuBureau builds a default bar from IconesDuBureau, and Ordre turns a configuration
 * into its list of names. The round-trip test writes a configuration through
 * StockageConfiguration, reads it into a fresh default bar, and expects the same order and the
 * same values.
 */
#include "core/bureau/CommandesBureau.h"
#include "core/bureau/ConfigurationIcones.h"
#include "core/configuration/StockageConfiguration.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImpressionQt.h"

using namespace pelavorine;

namespace {

using B = ConfigurationIcones::Boutons;

// The desk's own bar, every icon in its place and shown as by default.
ConfigurationIcones BarreDuBureau() {
    ConfigurationIcones c;
    for (const IconeBureau& i : IconesDuBureau())
        c.icones.append({QString::fromLatin1(i.nom), 0, false, i.visibleParDefaut});
    return c;
}

QStringList Ordre(const ConfigurationIcones& c) {
    QStringList noms;
    for (const IconeConfiguree& i : c.icones)
        noms << i.nom;
    return noms;
}

// The key is "B", then the three letters after "Bouton", then the name's last two letters, all in
// upper case: BoutonReticule gives B + RET + LE = BRETLE. Outil has no prefix to remove, so it
// gives B + OUT + IL = BOUTIL.
TEST(Icones, ValueNameIsBFirstThreeAndLastTwoWithoutBouton) {
    const struct {
        const char* nom;
        const char* valeur;
    } cas[] = {{"BoutonReticule", "BRETLE"},
               {"BoutonAide", "BAIDDE"},
               {"BoutonCalibrageTotal", "BCALAL"},
               {"Outil", "BOUTIL"}}; // no "Bouton" to take away
    for (const auto& c : cas)
        EXPECT_EQ(ConfigurationIcones::NomValeur(QString::fromLatin1(c.nom)), c.valeur) << c.nom;
}

// Each desk icon must get a distinct key, because icons with the same key would read and write one
// shared settings entry.
TEST(Icones, EveryIconOfTheDeskHasAValueOfItsOwn) {
    QSet<QString> valeurs;
    for (const IconeBureau& i : IconesDuBureau()) {
        const QString valeur = ConfigurationIcones::NomValeur(i.nom);
        EXPECT_FALSE(valeurs.contains(valeur)) << i.nom;
        valeurs.insert(valeur);
    }
}

// A field that is unreadable or absent keeps the icon's earlier left (7) or top (9). Without a
// trailing "V" the icon is hidden.
TEST(Icones, StoredTextGivesPlaceAndVisibility) {
    const struct {
        const char* texte;
        int tag;
        int gauche, haut;
        bool visible;
    } cas[] = {
        {"35,4", 0, 35, 4, false},  {"35,4,V", 0, 35, 4, true},
        {"x,4,V", 0, 7, 4, true},                                 // an unreadable left stays
        {"35,?,V", 0, 35, 9, true},                               // an unreadable top stays
        {"35", 0, 35, 9, false},    {"35,4,V", -1, 35, 4, false}, // a negative tag is never shown
    };
    for (const auto& c : cas) {
        // Visibility starts as the opposite of the expected result, so a case passes only if
        // LireTexte actually sets the flag.
        IconeConfiguree icone{QStringLiteral("BoutonAide"), c.tag, false, !c.visible, 7, 9};
        ConfigurationIcones::LireTexte(QString::fromLatin1(c.texte), icone);
        EXPECT_EQ(icone.gauche, c.gauche) << c.texte;
        EXPECT_EQ(icone.haut, c.haut) << c.texte;
        EXPECT_EQ(icone.visible, c.visible) << c.texte << " tag " << c.tag;
    }
}

// FixerBoutons picks either Grands or Legendes, never both, while FixerBordures sets or clears
// Bordures separately. Small buttons without legends and no borders give a state of 0.
TEST(Icones, LargeButtonsTurnLegendsOffAndBordersStayApart) {
    ConfigurationIcones c;
    c.FixerBordures(true);
    c.FixerBoutons(B::PetitsAvecLegende);
    EXPECT_EQ(c.etat, ConfigurationIcones::Legendes | ConfigurationIcones::Bordures);
    c.FixerBoutons(B::Grands);
    EXPECT_EQ(c.etat, ConfigurationIcones::Grands | ConfigurationIcones::Bordures);
    EXPECT_EQ(c.LesBoutons(), B::Grands);
    c.FixerBoutons(B::PetitsSansLegende);
    c.FixerBordures(false);
    EXPECT_EQ(c.etat, 0);
}

// The appended icon has tag −1. Total(true) must leave it hidden, and Total(false) must give back
// exactly the configuration saved in avant.
TEST(Icones, TotalShowsEveryIconAndReleasedHidesTheSameAgain) {
    ConfigurationIcones c = BarreDuBureau();
    c.icones.append({QStringLiteral("BoutonCache"), -1, false, false});
    const ConfigurationIcones avant = c;
    c.Total(true);
    for (const IconeConfiguree& i : c.icones)
        EXPECT_EQ(i.visible, i.tag >= 0) << qPrintable(i.nom);
    c.Total(false);
    EXPECT_EQ(c, avant);

    // An icon hidden by hand while "Total" is down stays as the user left it.
    c.Total(true);
    c.Montrer(0, true); // BoutonNouveau, hidden before
    c.Total(false);
    EXPECT_TRUE(c.icones[0].visible);
    // The last icon has tag −1, so Montrer leaves it hidden even when asked to show it.
    c.Montrer(c.icones.size() - 1, true);
    EXPECT_FALSE(c.icones.last().visible);
}

TEST(Icones, MovedIconsAndLookReadBackInTheSameOrder) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ConfigurationIcones c = BarreDuBureau();
    const int reticule = Ordre(c).indexOf("BoutonReticule");
    // Monter returns the icon's new index. At the first position it returns the same index, so the
    // loop stops once BoutonQuitter reaches 0.
    EXPECT_EQ(c.Monter(reticule), reticule - 1);
    int quitter = Ordre(c).indexOf("BoutonQuitter");
    while (quitter > 0)
        quitter = c.Monter(quitter);
    EXPECT_EQ(c.Descendre(c.icones.size() - 1), c.icones.size() - 1); // already last
    EXPECT_EQ(c.Monter(0), 0);                                        // already first
    c.Descendre(Ordre(c).indexOf("BoutonLire"));
    c.Montrer(Ordre(c).indexOf("BoutonFourier"), true);
    c.Montrer(Ordre(c).indexOf("BoutonTangente"), false);
    c.FixerBoutons(B::PetitsAvecLegende);
    c.FixerBordures(true);
    {
        StockageConfiguration s(dossier.filePath("reglages.ini"));
        c.Ecrire(s);
        ASSERT_TRUE(s.Synchroniser());
        // First place, hidden as by default.
        EXPECT_EQ(s.LireTexte("Icones", "BQUIER").value_or(QString()), "2,2");
        EXPECT_EQ(s.LireTexte("Icones", "BFOUER").value_or(QString()).section(',', 2), "V");
    }
    StockageConfiguration s(dossier.filePath("reglages.ini"));
    // The read starts from a fresh default bar, so matching c proves that the moves, visibility
    // changes and look were all restored from the file.
    ConfigurationIcones lue = BarreDuBureau();
    ASSERT_TRUE(lue.Lire(s));
    EXPECT_EQ(Ordre(lue), Ordre(c));
    EXPECT_EQ(lue, c);
    EXPECT_EQ(Ordre(lue).mid(0, 2), (QStringList{"BoutonQuitter", "BoutonNouveau"}));
}

TEST(Icones, PlacesOnSeveralRowsGiveTheOrderRowByRow) {
    QTemporaryDir dossier;
    StockageConfiguration s(dossier.filePath("reglages.ini"));
    s.EcrireEntier("Icones", "EtatIcones", 1);
    s.EcrireTexte("Icones", "BRETLE", "10,30,V"); // second row, first
    s.EcrireTexte("Icones", "BAIDDE", "200,2");   // first row, last
    s.EcrireTexte("Icones", "BLIRRE", "40,30");   // second row, after BoutonReticule
    // Only these four icons are configured. BoutonNotes has no stored value, while the other three
    // have entries on two rows.
    ConfigurationIcones c;
    for (const char* nom : {"BoutonAide", "BoutonLire", "BoutonReticule", "BoutonNotes"})
        c.icones.append({QString::fromLatin1(nom), 0, false, true});
    ASSERT_TRUE(c.Lire(s));
    // BoutonNotes keeps its place (2 + 3 × 27 = 83 on the first row) for want of a value.
    EXPECT_EQ(Ordre(c), (QStringList{"BoutonNotes", "BoutonAide", "BoutonReticule", "BoutonLire"}));
    // The stored EtatIcones of 1 is read back as large buttons.
    EXPECT_EQ(c.etat, ConfigurationIcones::Grands);
    EXPECT_TRUE(c.icones[0].visible); // no value: as it was
    EXPECT_FALSE(c.icones[1].visible);
}

// The settings file has nothing in it, so Lire returns false and must leave the state and every
// icon untouched.
TEST(Icones, NoGroupInTheSettingsChangesNothing) {
    QTemporaryDir dossier;
    StockageConfiguration s(dossier.filePath("reglages.ini"));
    ConfigurationIcones c = BarreDuBureau();
    c.etat = ConfigurationIcones::Bordures;
    const ConfigurationIcones avant = c;
    EXPECT_FALSE(c.Lire(s));
    EXPECT_EQ(c, avant);
}

} // namespace
