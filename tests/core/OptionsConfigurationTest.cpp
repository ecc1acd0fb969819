/*
 * Tests the options dialog object ChoixOptions against a Configuration, a Travail and a settings
 * file, all built fresh in a temporary folder. Each test edits choix.valeurs or calls the shade
 * and colour setters, then ends with Valider or Annuler. It then checks the configuration words,
 * the work's options, its window table or the settings read back. Shade and colour choices reach
 * the configuration and the open windows as soon as they are made, so Annuler has to put them
 * back. Valider(true, …) writes the choices to the settings file, which Nouveau followed by
 * LectureConfiguration reads back as a next run would. The kCases table pairs each check box with
 * the word and the bit it owns.
 */
#include "core/calc/FeuilleCalcul.h"
#include "core/configuration/ChoixOptions.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include <memory>

using namespace pelavorine;

namespace {

constexpr std::int32_t kSysteme = 0x00F0F0F0; // the system's window colour in these tests

// A work with two windows and a configuration whose settings file is the test's own.
class OptionsConfigurationTest : public ::testing::Test {
protected:
    // The temporary folder must be valid before any path is built from it. "prog" is created
    // because it is the program folder handed to Configuration, which is also where an unusable
    // working folder falls back to.
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        QDir().mkpath(Chemin("prog"));
        Nouveau();
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    // All five locations lie under the temporary folder, in the order Configuration::Emplacements
    // takes them.
    Configuration::Emplacements Emplacements() const {
        return {Chemin("prog"), Chemin("maison"), Chemin("donnees"), Chemin("etat"),
                Chemin("cache")};
    }

    // Fresh objects, as a new run has before reading its settings.
    void Nouveau() {
        config = std::make_unique<Configuration>(Emplacements());
        travail = std::make_unique<Travail>(hote);
        // The settings file path is the same on every call, so a later Nouveau reads what an
        // earlier Valider(true, …) saved.
        stockage = std::make_unique<StockageConfiguration>(Chemin("reglages.ini"));
    }

    // Windows 1 and 2 exist only after this call, so tests that check recolouring call it before
    // opening the dialog.
    void OuvrirFenetres() {
        travail->TableDesFenetres().Creer(1);
        travail->TableDesFenetres().Creer(2);
    }
    std::int32_t CouleurFenetre(int n) { return travail->TableDesFenetres().Donnees(n)->couleur; }

    QTemporaryDir dossier;
    // hote is declared before travail, so it is destroyed after the Travail built from it.
    HoteScripte hote;
    std::unique_ptr<Configuration> config;
    std::unique_ptr<Travail> travail;
    std::unique_ptr<StockageConfiguration> stockage;
};

// Each check box and the one bit it sets; the display word's boxes first.
struct Case {
    const char* nom;
    // A pointer to member, applied with .* to flip this box in any ValeursOptions.
    bool ValeursOptions::*champ;
    bool affichage; // of the display word, else of the options word
    // A single-bit mask. The same value can belong to both words (0x0010 is grille in one and
    // casse in the other), so affichage picks the word to compare.
    std::uint16_t bit;
};

const Case kCases[] = {
    {"grille", &ValeursOptions::grille, true, 0x0010},
    {"origines", &ValeursOptions::origines, true, 0x0020},
    {"discontinuites", &ValeursOptions::discontinuites, true, 0x0040},
    {"styleDiscret", &ValeursOptions::styleDiscret, false, 0x0004},
    {"casse", &ValeursOptions::casse, false, 0x0010},
    {"ingenieur", &ValeursOptions::ingenieur, false, 0x0020},
    {"historique", &ValeursOptions::historique, false, 0x0040},
    {"pointsEspaces", &ValeursOptions::pointsEspaces, false, 0x0080},
    {"lettresGrecques", &ValeursOptions::lettresGrecques, false, 0x0100},
    {"sansZeros", &ValeursOptions::sansZeros, false, 0x0200},
    {"menusOutils", &ValeursOptions::menusOutils, false, 0x0400},
    {"seuilValidite", &ValeursOptions::seuilValidite, false, 0x0800},
    {"identification", &ValeursOptions::identificationCapteurs, false, 0x4000},
    {"arrondi", &ValeursOptions::arrondiFacteurs, false, 0x8000},
};

TEST_F(OptionsConfigurationTest, OkWithNothingChangedKeepsOnlyTheWordsBitsOfNoBox) {
    // Every bit set: the boxes give theirs back; of the others only 0x2009 stays.
    config->graduations = 0xFFFF;
    travail->options = 0xFFFF;
    ChoixOptions choix(*config, *travail, kSysteme);
    ASSERT_TRUE(choix.Valider(false, *stockage));
    EXPECT_EQ(config->graduations, 0xFFFF);
    // 0xFFFF without 0x1000 and 0x0002 is 0xEFFD, the all-on start used by
    // EachBoxChangesOnlyItsBit.
    EXPECT_EQ(travail->options, 0xFFFF & ~0x1000 & ~0x0002);
}

TEST_F(OptionsConfigurationTest, EachBoxChangesOnlyItsBit) {
    // Valider with nothing touched leaves both start words as they are, so any difference after
    // Valider comes from the one flipped box.
    for (const std::uint16_t depart : {std::uint16_t{0x0000}, std::uint16_t{0xEFFD}}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.nom) + (depart ? " from all on" : " from all off"));
            Nouveau();
            config->graduations = depart;
            travail->options = depart;
            ChoixOptions choix(*config, *travail, kSysteme);
            choix.valeurs.*c.champ = !(choix.valeurs.*c.champ);
            ASSERT_TRUE(choix.Valider(false, *stockage));
            // XOR with the start isolates the changed bits. A display box must flip its bit in
            // graduations and nothing in options, and an options box the reverse.
            EXPECT_EQ(config->graduations ^ depart, c.affichage ? c.bit : 0);
            EXPECT_EQ(travail->options ^ depart, c.affichage ? 0 : c.bit);
        }
    }
}

TEST_F(OptionsConfigurationTest, GridUncheckedClearsOnlyItsBitOfTheDefaultWord) {
    ChoixOptions choix(*config, *travail, kSysteme);
    ASSERT_TRUE(choix.valeurs.grille);
    choix.valeurs.grille = false;
    choix.Valider(false, *stockage);
    // Only the grid's 0x0010 changed, so the default display word is 0x007B.
    EXPECT_EQ(config->graduations, 0x006B);
    EXPECT_EQ(travail->options, option::ParDefaut);
    // New windows start from the display word.
    EXPECT_EQ(travail->TableDesFenetres().Creer(3)->options, 0x006B);
}

TEST_F(OptionsConfigurationTest, OkAppliesNumbersAndAsksForEveryWindowRedrawn) {
    // Pending requests are taken before the dialog opens, so a Redessiner flag seen at the end was
    // raised by Valider.
    travail->PrendreDemandes();
    ChoixOptions choix(*config, *travail, kSysteme);
    choix.valeurs.chiffres = 5;
    choix.valeurs.ingenieur = false;
    choix.valeurs.sansZeros = true;
    choix.valeurs.ecran = 3;
    choix.Valider(false, *stockage);
    EXPECT_EQ(travail->nombres.chiffres, 5);
    EXPECT_FALSE(travail->nombres.ingenieur);
    // The box and the number setting have opposite senses: sansZeros true gives garderZeros false.
    EXPECT_FALSE(travail->nombres.garderZeros);
    EXPECT_EQ(travail->Feuille().etat.nbChiffres, 5);
    EXPECT_EQ(config->ecran, 3);
    EXPECT_EQ(travail->Demandes() & demande::Redessiner, demande::Redessiner);
}

TEST_F(OptionsConfigurationTest, CancelAfterSeveralShadesAndColoursRestoresThem) {
    OuvrirFenetres();
    travail->TableDesFenetres().Donnees(2)->couleur = 0x00123456;
    config->dialogue = 3;
    config->etat = 0x00E0E0E0;
    config->fond = 0x00FFFFFF;
    ChoixOptions choix(*config, *travail, kSysteme);
    choix.ChoisirTeinte(4);
    EXPECT_EQ(config->dialogue, 4); // shown at once
    choix.ChoisirTeinte(6);
    choix.ChoisirCouleurEtat(0x0000FF00);
    EXPECT_EQ(config->etat, 0x0000FF00);
    choix.ChoisirCouleurFond(0x00000080);
    EXPECT_EQ(CouleurFenetre(1), 0x00000080); // the windows recoloured at once
    choix.Annuler();
    EXPECT_EQ(config->dialogue, 3);
    EXPECT_EQ(config->etat, 0x00E0E0E0);
    EXPECT_EQ(config->fond, 0x00FFFFFF);
    EXPECT_EQ(CouleurFenetre(1), 0x00FFFFFF);
    // Window 2 gets back the colour it had before the dialog, not the restored background.
    EXPECT_EQ(CouleurFenetre(2), 0x00123456);
}

TEST_F(OptionsConfigurationTest, StandardColourTakesTheSystemsAndLeavingItGivesNearWhite) {
    OuvrirFenetres();
    config->fond = 0x00C0FFC0;
    ChoixOptions choix(*config, *travail, kSysteme);
    EXPECT_FALSE(choix.valeurs.couleursStandard);
    choix.PrendreCouleursStandard(true);
    EXPECT_EQ(config->fond, kSysteme);
    EXPECT_EQ(CouleurFenetre(1), kSysteme);
    choix.PrendreCouleursStandard(false);
    // The earlier 0x00C0FFC0 does not come back: leaving standard colours with no colour chosen
    // gives the fixed FondPersonnel.
    EXPECT_EQ(config->fond, ChoixOptions::FondPersonnel);
    // A colour of the user's stays when the box is unchecked.
    choix.ChoisirCouleurFond(0x00400000);
    choix.PrendreCouleursStandard(false);
    EXPECT_EQ(config->fond, 0x00400000);
    EXPECT_EQ(CouleurFenetre(2), 0x00400000);
}

TEST_F(OptionsConfigurationTest, BlackAndWhiteWindowsAreWhiteUntilTurnedOff) {
    OuvrirFenetres();
    config->fond = 0x00404040;
    {
        ChoixOptions choix(*config, *travail, kSysteme);
        choix.valeurs.noirEtBlanc = true;
        choix.Valider(false, *stockage);
    }
    EXPECT_TRUE(config->noirEtBlanc);
    EXPECT_EQ(CouleurFenetre(1), 0x00FFFFFF);
    // Windows created while the mode is on start white as well.
    EXPECT_EQ(travail->TableDesFenetres().Creer(3)->couleur, 0x00FFFFFF);
    {
        // Choosing a shade turns black and white off; Ok then gives the background back.
        ChoixOptions choix(*config, *travail, kSysteme);
        EXPECT_TRUE(choix.valeurs.noirEtBlanc);
        choix.ChoisirTeinte(2);
        EXPECT_FALSE(choix.valeurs.noirEtBlanc);
        choix.Valider(false, *stockage);
    }
    EXPECT_FALSE(config->noirEtBlanc);
    // config->fond kept 0x00404040 throughout, so turning the mode off repaints old and new
    // windows with it.
    EXPECT_EQ(CouleurFenetre(1), 0x00404040);
    EXPECT_EQ(CouleurFenetre(3), 0x00404040);
}

TEST_F(OptionsConfigurationTest, FolderThatCannotBeUsedFallsBackToTheProgramFolder) {
    QDir().mkpath(Chemin("mesures"));
    ChoixOptions choix(*config, *travail, kSysteme);
    // Never created, so it cannot be used.
    choix.valeurs.dossierTravail = Chemin("absent");
    choix.valeurs.dossierImages = Chemin("mesures");
    choix.Valider(false, *stockage);
    EXPECT_EQ(config->dossierTravail, config->dossierProgramme);
    EXPECT_EQ(config->dossierImages, Chemin("mesures"));
}

TEST_F(OptionsConfigurationTest, SavedOptionsComeBackInTheNextRunAndUnsavedOnesDoNot) {
    QDir().mkpath(Chemin("mesures"));
    QDir().mkpath(Chemin("photos"));
    ValeursOptions attendues;
    {
        ChoixOptions choix(*config, *travail, kSysteme);
        ValeursOptions& v = choix.valeurs;
        for (const Case& c : kCases)
            v.*c.champ = !(v.*c.champ);
        v.ecran = 4;
        v.chiffres = 6;
        v.dossierTravail = Chemin("mesures");
        v.dossierImages = Chemin("photos");
        choix.ChoisirTeinte(5);
        choix.ChoisirCouleurEtat(0x0000FFFF);
        choix.ChoisirCouleurFond(0x00102030);
        // Copied after the shade and colour calls, so the expected values include what those calls
        // set.
        attendues = v;
        ASSERT_TRUE(choix.Valider(true, *stockage));
    }
    // A second run reads them back.
    Nouveau();
    LectureConfiguration(*config, *travail, *stockage).LireConfiguration();
    EXPECT_TRUE(hote.messages.empty()); // not a first run
    const ChoixOptions relu(*config, *travail, kSysteme);
    EXPECT_EQ(relu.valeurs, attendues);

    // Ok without saving changes this run only.
    {
        ChoixOptions choix(*config, *travail, kSysteme);
        choix.valeurs.chiffres = 9;
        choix.ChoisirTeinte(1);
        choix.Valider(false, *stockage);
    }
    Nouveau();
    LectureConfiguration(*config, *travail, *stockage).LireConfiguration();
    // Still the saved values: chiffres 9 and shade 1 were applied with Valider(false, …) and never
    // written.
    EXPECT_EQ(ChoixOptions(*config, *travail, kSysteme).valeurs, attendues);
}

} // namespace
