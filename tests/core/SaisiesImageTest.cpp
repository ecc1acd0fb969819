/*
 * Checks the text readers behind the image settings. The calibration value and the increment must
 * parse as finite positive numbers. The time variable's name must be either a valid new name or an
 * existing time variable. Each reader returns an empty string on success and a French message
 * otherwise, and it writes its output only when it accepts.
 */
#include "TravailDeTest.h"

#include "core/store/Genres.h"
#include "core/windows/SaisiesImage.h"

using namespace pelavorine;
namespace si = pelavorine::saisiesimage;

TEST(SaisiesImageTest, PositiveNumbersOnlyForTheCalibrationAndTheIncrement) {
    struct Cas {
        const char* texte;
        bool accepte;
        double valeur;
    };
    // Blanks are trimmed, a comma is taken as the decimal point and exponents are read. 1e999
    // overflows and nan is not finite, so both are refused like zero and negatives.
    const Cas cas[] = {
        {"1", true, 1},      {" 0.5 ", true, 0.5}, {"0,25", true, 0.25}, {"4E1", true, 40},
        {"0", false, 0},     {"-2", false, 0},     {"", false, 0},       {"abc", false, 0},
        {"1.5 m", false, 0}, {"1e999", false, 0},  {"nan", false, 0},
    };
    for (const Cas& c : cas) {
        // Both readers share one rule, so every case runs through each of them.
        for (auto lire : {&si::LireValeurEtalon, &si::LireIncrement}) {
            double valeur = -7;
            const QString message = lire(QString::fromUtf8(c.texte), valeur);
            EXPECT_EQ(message.isEmpty(), c.accepte) << c.texte;
            // A refused text leaves the value as it was.
            EXPECT_DOUBLE_EQ(valeur, c.accepte ? c.valeur : -7) << c.texte;
        }
    }
    double v = 0;
    EXPECT_EQ(si::LireValeurEtalon(QStringLiteral("0"), v),
              QStringLiteral("La valeur de l'étalon doit être un nombre supérieur à zéro."));
    EXPECT_EQ(si::LireIncrement(QStringLiteral("x"), v),
              QStringLiteral("L'incrément doit être un nombre de millisecondes supérieur à "
                             "zéro."));
}

class SaisiesImageNomTest : public TravailDeTest {};

TEST_F(SaisiesImageNomTest, TheTimeNameMayNotOverwriteAnotherVariable) {
    Table(QStringLiteral("X"), {1, 2, 3});
    Table(QStringLiteral("Tvideo"), {0, 0.04}, genre::Temps | genre::Acquise);

    QString nom = QStringLiteral("inchangé");
    // A variable that is no time variable would lose its points: refused, named.
    EXPECT_EQ(si::LireNomTemps(table, QStringLiteral(" X "), nom),
              QStringLiteral("X n'est pas une variable temporelle : choisir un autre nom."));
    EXPECT_EQ(nom, QStringLiteral("inchangé"));

    // These are refused: empty or blank text, a leading digit, a parenthesis, and a sixteen-letter
    // name over the 12-character limit.
    for (const char* incorrect : {"", "  ", "1abc", "T(s)", "Tropdecaracteres"}) {
        EXPECT_EQ(si::LireNomTemps(table, QString::fromUtf8(incorrect), nom),
                  QStringLiteral("Nom de variable incorrect : 12 caractères au plus, "
                                 "commençant par une lettre."))
            << incorrect;
    }
    EXPECT_EQ(nom, QStringLiteral("inchangé"));

    // An existing time variable keeps its own spelling; a new name keeps the one typed.
    EXPECT_TRUE(si::LireNomTemps(table, QStringLiteral("tvideo"), nom).isEmpty());
    // The lower-case tvideo matched the existing time variable, so its stored spelling is
    // returned.
    EXPECT_EQ(nom, QStringLiteral("Tvideo"));
    EXPECT_TRUE(si::LireNomTemps(table, QStringLiteral(" Timage "), nom).isEmpty());
    // A new name comes back trimmed.
    EXPECT_EQ(nom, QStringLiteral("Timage"));
}
