#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/files/EnregistrementImage.h"
#include "core/files/FichierTravail.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/Genres.h"
#include "core/windows/OuvertureImage.h"

#include "FichiersDeTest.h"
#include "ImpressionQt.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

constexpr int kEnTete = 14; // a record's header, its tag first

// Where the image record's data begins in a file.
qsizetype DebutIma(const QByteArray& fichier) {
    const qsizetype i = fichier.indexOf("\x05[IMA]");
    return i < 0 ? -1 : i + kEnTete;
}

QByteArray Ima(const QByteArray& fichier) {
    const qsizetype d = DebutIma(fichier);
    return d < 0 ? QByteArray() : fichier.mid(d, EnregistrementImage::Taille);
}

std::int32_t Entier32(const QByteArray& o, int position) {
    LecteurBinaire e(o);
    e.Sauter(position);
    return e.I32();
}

int Entier16(const QByteArray& o, int position) {
    LecteurBinaire e(o);
    e.Sauter(position);
    return e.I16();
}

} // namespace

class EnregistrementImageTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};

    // Window 2 shows a video of the work's folder, calibrated.
    ImageFenetre& Video(const QString& chemin) {
        DonneesFenetre& f = *travail.TableDesFenetres().Creer(2);
        ImageFenetre& i = ouvertureimage::Installer(f, ImageFenetre::TypeVideo, chemin, false);
        i.largeurClient = 640;
        i.hauteurImage = 480;
        i.origine = {40, 440};
        i.etalon = {100, 900, 600, 900};
        i.valeurEtalon = 0.5;
        i.uniteEtalon = "m";
        i.nomTemps = "Tvid";
        i.increment = 0.033367;
        i.couleurOrigine = 0x00112233;
        return i;
    }
    QByteArray Ecrit(Travail& t, const QString& fichier) {
        EXPECT_EQ(FichierTravail::EcrireTravail(t, fichier, t.conserves), 0);
        return Lire(fichier);
    }
    void Relire(const QString& fichier) {
        ASSERT_EQ(FichierTravail::LireTravail(lu, fichier, FichierTravail::Toutes, lu.conserves), 0)
            << S(hoteLu.Textes(HoteScripte::Genre::Erreur).join('|'));
    }
    const ImageFenetre* ImageLue(int fenetre = 2) {
        const DonneesFenetre* f = lu.TableDesFenetres().Donnees(fenetre);
        return f && f->image ? &*f->image : nullptr;
    }
};

TEST_F(EnregistrementImageTest, FieldsAreStoredAndComeBack) {
    Video(dossier.filePath("videos/balle.mp4"));
    const QByteArray fichier = Ecrit(travail, nom);
    const QByteArray o = Ima(fichier);
    ASSERT_EQ(o.size(), EnregistrementImage::Taille);
    EXPECT_EQ(fichier.mid(DebutIma(fichier) - kEnTete + 6, 3).toHex(), "0f0202"); // 15, part, win
    EXPECT_EQ(o.left(17), QByteArray("\x10videos/balle.mp4")); // relative to the work's folder
    EXPECT_EQ(o[256], '\0');
    EXPECT_EQ(Entier16(o, 257), 40);
    EXPECT_EQ(Entier16(o, 259), 440);
    EXPECT_EQ(o.mid(261, 8).toHex(), "6400840358028403"); // 100, 900, 600, 900
    EXPECT_EQ(Reel(o, 269), 0.5);
    EXPECT_EQ(o.mid(277, 2), QByteArray("\x01m"));
    EXPECT_EQ(Entier16(o, 288), 33);
    EXPECT_EQ(o[290], '\x01'); // axes visible
    EXPECT_EQ(o.mid(291, 35), o.mid(256, 35));
    EXPECT_EQ(Entier32(o, 326), 0x00112233);
    EXPECT_EQ(Entier32(o, 330), ImageFenetre::Rouge);
    EXPECT_EQ(o.mid(334, 5), QByteArray("\x04Tvid"));
    EXPECT_EQ(Entier32(o, 348), 33367);
    EXPECT_EQ(Entier32(o, 352), 480);

    Relire(nom);
    const ImageFenetre* i = ImageLue();
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->aCharger);
    EXPECT_TRUE(i->Video());
    EXPECT_EQ(i->fichier, QDir(dossier.path()).filePath("videos/balle.mp4"));
    EXPECT_EQ(i->origine, QPoint(40, 440));
    EXPECT_EQ(i->etalon, (ImageFenetre::Segment{100, 900, 600, 900}));
    EXPECT_EQ(i->valeurEtalon, 0.5);
    EXPECT_EQ(i->uniteEtalon, "m");
    EXPECT_EQ(i->nomTemps, "Tvid");
    EXPECT_DOUBLE_EQ(i->increment, 0.033367);
    EXPECT_EQ(i->hauteurImage, 480);
    EXPECT_EQ(i->couleurOrigine, 0x00112233);
    EXPECT_EQ(ImageLue(1), nullptr); // an ordinary window has no image state

    // Written again, the whole file is the same.
    EXPECT_EQ(Ecrit(lu, dossier.filePath("encore.PL2")), fichier);
}

TEST_F(EnregistrementImageTest, BytesWithoutMeaningHereRoundTrip) {
    Video(dossier.filePath("balle.mp4"));
    QByteArray fichier = Ecrit(travail, nom);
    const qsizetype d = DebutIma(fichier);
    fichier[d + 200] = 'x';    // after the path's characters
    fichier[d + 256] = '\x07'; // the byte kept as read
    fichier[d + 300] = '\x55'; // the copy differs from the settings
    fichier[d + 290] = '\x03'; // another flag beside "axes visible"
    fichier[d + 347] = '\x09';
    fichier[d + 340] = 'z'; // after the name's characters
    Ecrire(nom, fichier);
    Relire(nom);
    EXPECT_EQ(Ecrit(lu, dossier.filePath("encore.PL2")), fichier);

    // A changed setting rewrites its field and the copy, nothing else.
    lu.TableDesFenetres().Donnees(2)->image->origine = {41, 440};
    const QByteArray o = Ima(Ecrit(lu, dossier.filePath("change.PL2")));
    EXPECT_EQ(Entier16(o, 257), 41);
    EXPECT_EQ(o.mid(291, 35), o.mid(256, 35));
    EXPECT_EQ(o[200], 'x');
    EXPECT_EQ(o[290], '\x03');
    EXPECT_EQ(o[256], '\x07');
    EXPECT_EQ(o[340], 'z');
}

TEST_F(EnregistrementImageTest, PathsAreRelativeOnlyInsideTheWorkFolder) {
    struct Cas {
        const char* chemin;
        const char* dossier;
        const char* enregistre;
    };
    const Cas cas[] = {
        {"/w/t/balle.mp4", "/w/t", "balle.mp4"},
        {"/w/t/videos/a/balle.mp4", "/w/t/", "videos/a/balle.mp4"},
        {"/w/t/../t/balle.mp4", "/w/t", "balle.mp4"},
        {"/w/autre/balle.mp4", "/w/t", "/w/autre/balle.mp4"},
        {"/w/tx/balle.mp4", "/w/t", "/w/tx/balle.mp4"}, // a folder whose name only begins alike
        {"/w/balle.mp4", "/w/t", "/w/balle.mp4"},
        {"/w/t/balle.mp4", "", "/w/t/balle.mp4"}, // no folder known: absolute
        {"", "/w/t", ""},
    };
    for (const Cas& c : cas) {
        const QString enregistre = EnregistrementImage::CheminEnregistre(c.chemin, c.dossier);
        EXPECT_EQ(enregistre, c.enregistre) << c.chemin << " in " << c.dossier;
        EXPECT_EQ(EnregistrementImage::CheminResolu(enregistre, c.dossier),
                  QDir::cleanPath(c.chemin))
            << c.chemin;
    }

    // The same work saved elsewhere stores the path absolute, and reads it back unchanged.
    const QString video = dossier.filePath("balle.mp4");
    Video(video);
    QTemporaryDir ailleurs;
    const QString autre = ailleurs.filePath("autre.PL2");
    EXPECT_EQ(Ima(Ecrit(travail, autre)).mid(1, video.size()), QFile::encodeName(video));
    Relire(autre);
    EXPECT_EQ(ImageLue()->fichier, video);
}

TEST_F(EnregistrementImageTest, OlderLayoutIsConverted) {
    // A record of the current layout, cut to the older one: 195 bytes fewer after the 62nd.
    Video("/v/b.avi");
    BlocEnregistrement bloc;
    ASSERT_TRUE(EnregistrementImage::Ecrire(*travail.TableDesFenetres().Donnees(2), {}, bloc));
    QByteArray ancien = bloc.donnees;
    ASSERT_EQ(ancien.mid(62, 195), QByteArray(195, '\0'));
    ancien.remove(62, 195);
    ASSERT_EQ(ancien.size(), 161);
    EXPECT_EQ(EnregistrementImage::MettreAJour(ancien, "3.00"), bloc.donnees);
    EXPECT_EQ(EnregistrementImage::MettreAJour(bloc.donnees, "3.01"), bloc.donnees);

    // In a file of that version: the window without state writes the kept record as it is.
    travail.TableDesFenetres().Donnees(2)->image.reset();
    bloc.donnees = ancien;
    bloc.entete.taille = static_cast<std::uint16_t>(ancien.size());
    travail.conserves = {bloc};
    QByteArray fichier = Ecrit(travail, nom);
    fichier.replace(15, 4, "2.50");
    Ecrire(nom, fichier);
    Relire(nom);
    const ImageFenetre* i = ImageLue();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->fichier, "/v/b.avi");
    EXPECT_EQ(i->origine, QPoint(40, 440));
    EXPECT_EQ(i->nomTemps, "Tvid");
    // Before "3.00" the last two values are not read: the increment is the whole ms.
    EXPECT_DOUBLE_EQ(i->increment, 0.033);
    EXPECT_EQ(i->hauteurImage, 0);
    EXPECT_TRUE(lu.conserves.empty());
    // Written under this version, the record has the current size.
    EXPECT_EQ(Ima(Ecrit(lu, nom)).size(), EnregistrementImage::Taille);
}

TEST_F(EnregistrementImageTest, ReadingRemovesTheTimeVariableAndMendsDamagedFields) {
    ImageFenetre& i = Video(dossier.filePath("balle.mp4"));
    TableVariables& table = travail.Variables();
    ASSERT_GT(ouvertureimage::PreparerVariableTemps(table, i, travail.pointeur, 4000), 0);
    const int u = table.CreerVariable("U", 3, genre::Acquise);
    table.Variable(u)->EcrirePoint(1, 1.0);
    QByteArray fichier = Ecrit(travail, nom);
    ASSERT_GE(fichier.toUpper().count("\x04TVID"), 2); // the variable and the record's name
    Relire(nom);
    EXPECT_EQ(lu.Variables().IndexVariable("Tvid"), 0);
    EXPECT_NE(lu.Variables().IndexVariable("U"), 0);

    // A value of 0, an empty name and no increment would leave nothing usable.
    const qsizetype d = DebutIma(fichier);
    fichier.replace(d + 269, 8, QByteArray(8, '\0'));
    fichier[d + 334] = '\0';
    fichier.replace(d + 288, 2, QByteArray(2, '\0'));
    fichier.replace(d + 348, 4, QByteArray(4, '\0'));
    Ecrire(nom, fichier);
    Relire(nom);
    const ImageFenetre* lue = ImageLue();
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->valeurEtalon, 1.0);
    EXPECT_EQ(lue->nomTemps, "Timage");
    EXPECT_DOUBLE_EQ(lue->increment, 0.040);
}
