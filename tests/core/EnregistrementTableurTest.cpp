#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/files/FichierTravail.h"

#include "FichiersDeTest.h"
#include "ImpressionQt.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace pelavorine;

namespace pelavorine {
// A failing comparison shows the fields.
void PrintTo(const EtatTableur& t, std::ostream* os) {
    *os << "{" << t.gauche << ", " << t.haut << ", " << t.largeur << ", " << t.hauteur << ", state "
        << int{t.etat} << ", slots";
    for (std::size_t k = 0; k < t.affichees.size(); ++k)
        if (t.affichees.test(k)) *os << " " << k;
    *os << (t.visible ? ", shown" : "") << ", digits " << t.chiffres
        << (t.mosaique ? ", mosaic" : "") << ", choice " << t.choix << "}";
}
} // namespace pelavorine

namespace {

QByteArray Octets(const char* hex) {
    return QByteArray::fromHex(hex);
}

} // namespace

class EnregistrementTableurTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};

    // Every field away from its default; windows 1 and 3 open, so the display list has two
    // window entries.
    void SetUp() override {
        travail.TableDesFenetres().Creer(3);
        EtatTableur t;
        t.gauche = -5;
        t.haut = 40;
        t.largeur = 600;
        t.hauteur = 0x0102;
        t.etat = EtatBureau::Maximise;
        for (int slot : {1, 9, 255})
            t.affichees.set(static_cast<std::size_t>(slot));
        t.visible = true;
        t.chiffres = 12;
        t.mosaique = true;
        t.choix = 2;
        travail.tableur = t;
    }

    QByteArray Ecrit() {
        EXPECT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, false), 0);
        return Lire(nom);
    }
    void RelireOctets(const QByteArray& octets, int parties = FichierTravail::Toutes) {
        Ecrire(nom, octets);
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, parties, lu.conserves, &lu.description), 0)
            << S(hoteLu.Textes(HoteScripte::Genre::Erreur).join('|'));
    }
    // The record data of the first TAB record, -1 when there is none.
    static qsizetype Donnees(const QByteArray& fichier) {
        const qsizetype position = fichier.indexOf("\x05[TAB]");
        return position < 0 ? -1 : position + 14;
    }
};

TEST_F(EnregistrementTableurTest, RecordHoldsItsBytesAndComesBack) {
    const QByteArray fichier = Ecrit();
    const qsizetype tab = Donnees(fichier);
    ASSERT_GT(tab, 0);
    EXPECT_EQ(fichier.mid(tab - 8, 8).toHex(), "13020000003600ff"); // type 19, part 2, 54
    const QByteArray q = fichier.mid(tab, 54);
    EXPECT_EQ(q.left(9).toHex(), "fbff28005802020102") << "frame, state";
    EXPECT_EQ(q.mid(9, 32).toHex(), "0202" + QByteArray(58, '0') + "80") << "slots 1, 9, 255";
    EXPECT_EQ(q.mid(41).toHex(), "010c0000000000000001020000")
        << "shown, digits, zero, mosaic, choice, zero";

    RelireOctets(fichier);
    EXPECT_EQ(lu.tableur, travail.tableur);

    // Without the window nothing is written, and a work read from such a file has none; a
    // read without the environment keeps the work's window.
    const std::optional<EtatTableur> avant = lu.tableur;
    travail.tableur.reset();
    const QByteArray sans = Ecrit();
    EXPECT_LT(Donnees(sans), 0);
    RelireOctets(sans, FichierTravail::ValeursNumeriques);
    EXPECT_EQ(lu.tableur, avant);
    RelireOctets(sans);
    EXPECT_FALSE(lu.tableur.has_value());

    // A new work has none.
    lu.tableur = avant;
    lu.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_FALSE(lu.tableur.has_value());
}

TEST_F(EnregistrementTableurTest, DamagedFieldsTakeTheirDefaults) {
    const QByteArray fichier = Ecrit();
    const qsizetype tab = Donnees(fichier);
    ASSERT_GT(tab, 0);
    // A digit count out of range reads as the one a new window takes: the program's setting.
    lu.nombres.chiffres = 5;
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(EtatTableur&)> effet;
    };
    const auto chiffres = [](int n) { return [n](EtatTableur& t) { t.chiffres = n; }; };
    const Cas cas[] = {
        {"slot 0 shown", 9, Octets("03"), [](EtatTableur&) {}},
        {"no slot shown", 9, QByteArray(32, '\0'), [](EtatTableur& t) { t.affichees.reset(); }},
        {"digits 1", 42, Octets("01000000"), chiffres(1)},
        {"digits 0", 42, Octets("00000000"), chiffres(5)},
        {"digits 13", 42, Octets("0d000000"), chiffres(5)},
        {"digits -1", 42, Octets("ffffffff"), chiffres(5)},
        {"digits 12 in the high word too", 42, Octets("0c000100"), chiffres(5)},
        {"choice 0", 51, Octets("0000"), [](EtatTableur& t) { t.choix = 0; }},
        {"choice beyond the open windows", 51, Octets("0300"), [](EtatTableur& t) { t.choix = 0; }},
        {"choice 0xFFFF", 51, Octets("ffff"), [](EtatTableur& t) { t.choix = 0; }},
        {"zero fields not zero", 46, Octets("ffffffff"), [](EtatTableur&) {}},
        {"last byte not zero", 53, Octets("ff"), [](EtatTableur&) {}},
        {"flags any non-zero", 41, Octets("07"), [](EtatTableur&) {}},
    };
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(tab + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        EtatTableur attendu = *travail.tableur;
        c.effet(attendu);
        ASSERT_TRUE(lu.tableur.has_value()) << c.cas;
        EXPECT_EQ(*lu.tableur, attendu) << c.cas;
    }

    // Cut short after the state, or empty: the missing fields read as zero, the digit count
    // as a new window's, within the window's range.
    lu.nombres.chiffres = 20;
    for (const int taille : {9, 0}) {
        QByteArray court = fichier;
        court.remove(tab + taille, 54 - taille);
        court[tab - 3] = static_cast<char>(taille); // the size field
        RelireOctets(court);
        EtatTableur attendu;
        if (taille == 9) {
            attendu.gauche = -5;
            attendu.haut = 40;
            attendu.largeur = 600;
            attendu.hauteur = 0x0102;
            attendu.etat = EtatBureau::Maximise;
        }
        attendu.chiffres = EtatTableur::MaxChiffres;
        ASSERT_TRUE(lu.tableur.has_value()) << taille;
        EXPECT_EQ(*lu.tableur, attendu) << taille;
    }
}
