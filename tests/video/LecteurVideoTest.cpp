// The video player against videos written at test time, each frame carrying its number in
// blocks that survive the compression: what a step shows is checked by reading that number.
#include "video/LecteurVideo.h"
#include "generateur/GenerateurVideo.h"
#include "video/IndexImages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using pelavorine::ContenuVideo;
using pelavorine::EchecVideo;
using pelavorine::LecteurVideo;
using pelavorine::ParametresVideo;

// The QImage reads the player's pixel buffer in place rather than copying it, using pas as the
// bytes per row, so it is only valid while the player's current frame stays the same.
QImage EnImage(const pelavorine::ImageVideo& image) {
    return QImage(reinterpret_cast<const uchar*>(image.octets.constData()), image.largeur,
                  image.hauteur, image.pas, QImage::Format_RGB32);
}

// The number the frame shown carries.
int NumeroMontre(LecteurVideo& lecteur) {
    // The frame is read at once, before any later step can replace the buffer that EnImage points
    // into.
    return pelavorine::LireNumero(EnImage(lecteur.ImageCourante()));
}

// One folder and one 100-frame H.264 video (a keyframe every 25 frames) for the whole suite.
class LecteurVideoTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same file. GenererVideo returns an
    // empty string on success and a message otherwise, which the assertion prints if it fails.
    static void SetUpTestSuite() {
        dossier_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dossier_->isValid());
        ParametresVideo v;
        v.nbImages = 100;
        video_ = dossier_->filePath(QStringLiteral("numeros.mp4"));
        ASSERT_EQ(pelavorine::GenererVideo(video_, v), QString());
    }
    // Destroying the QTemporaryDir deletes its folder along with every file the tests wrote into
    // it.
    static void TearDownTestSuite() { dossier_.reset(); }

    static QString Chemin(const QString& nom) { return dossier_->filePath(nom); }
    // Every extra file a test writes goes into the shared folder, so reusing a name overwrites the
    // earlier file.
    static void Ecrire(const QString& nom, const QByteArray& octets) {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // A file that cannot be opened comes back as zero bytes rather than as an error.
    static QByteArray Lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Each test gets a fresh player on the shared video, so it starts at frame 0 with nothing
    // decoded or kept from another test.
    void SetUp() override {
        ASSERT_TRUE(lecteur_.Ouvrir(video_)) << lecteur_.Raison().toStdString();
    }

    static std::unique_ptr<QTemporaryDir> dossier_;
    static QString video_;
    LecteurVideo lecteur_;
};
std::unique_ptr<QTemporaryDir> LecteurVideoTest::dossier_;
QString LecteurVideoTest::video_;

// At 100 frames of 40 ms each, the duration is 4000 ms. A row takes at least 320 × 4 bytes because
// RGB32 uses four bytes per pixel and a row may be padded, so the buffer holds pas × 240 bytes.
TEST_F(LecteurVideoTest, ProprietesDuFlux) {
    EXPECT_EQ(lecteur_.Largeur(), 320);
    EXPECT_EQ(lecteur_.Hauteur(), 240);
    EXPECT_EQ(lecteur_.NbImages(), 100);
    EXPECT_DOUBLE_EQ(lecteur_.DureeImageMs(), 40.0);
    EXPECT_DOUBLE_EQ(lecteur_.DureeMs(), 4000.0);
    EXPECT_EQ(lecteur_.Courante(), 0);
    const auto& image = lecteur_.ImageCourante();
    EXPECT_EQ(image.largeur, 320);
    EXPECT_EQ(image.hauteur, 240);
    EXPECT_GE(image.pas, 320 * 4);
    EXPECT_EQ(image.octets.size(), qsizetype(image.pas) * 240);
    EXPECT_EQ(NumeroMontre(lecteur_), 0);
}

TEST_F(LecteurVideoTest, AvanceImageParImage) {
    for (int k = 1; k < 60; ++k) {
        const qint64 avant = lecteur_.NbImagesDecodees();
        ASSERT_TRUE(lecteur_.Suivante()) << k;
        // The next frame costs one decoding, no seek.
        EXPECT_EQ(lecteur_.NbImagesDecodees() - avant, 1) << k;
        EXPECT_EQ(lecteur_.Courante(), k);
        ASSERT_EQ(NumeroMontre(lecteur_), k);
    }
}

// Going back from 57 to 20 crosses the keyframes at 50 and 25, so each step must land on the right
// frame even after changing group.
TEST_F(LecteurVideoTest, ReculeImageParImage) {
    ASSERT_TRUE(lecteur_.Image(57));
    EXPECT_EQ(NumeroMontre(lecteur_), 57);
    for (int k = 56; k >= 20; --k) {
        ASSERT_TRUE(lecteur_.Precedente()) << k;
        EXPECT_EQ(lecteur_.Courante(), k);
        ASSERT_EQ(NumeroMontre(lecteur_), k);
    }
}

// The fixed seed gives the same order on every run, so a failure can be reproduced. The order
// mixes forward jumps, backward jumps and jumps within a group.
TEST_F(LecteurVideoTest, AccesDirectDansLeDesordre) {
    std::vector<int> ordre(100);
    for (int k = 0; k < 100; ++k)
        ordre[k] = k;
    std::shuffle(ordre.begin(), ordre.end(), std::mt19937(28));
    for (int k : ordre) {
        ASSERT_TRUE(lecteur_.Image(k)) << k;
        ASSERT_EQ(NumeroMontre(lecteur_), k);
    }
}

// Requests outside 0..99 fail and leave the current frame as it was, as the checks at 99 show.
TEST_F(LecteurVideoTest, BornesEtRembobinage) {
    EXPECT_FALSE(lecteur_.Precedente());
    EXPECT_EQ(lecteur_.Courante(), 0);
    ASSERT_TRUE(lecteur_.Image(99));
    EXPECT_FALSE(lecteur_.Suivante());
    EXPECT_FALSE(lecteur_.Image(100));
    EXPECT_FALSE(lecteur_.Image(-1));
    EXPECT_EQ(lecteur_.Courante(), 99);
    EXPECT_EQ(NumeroMontre(lecteur_), 99);
    ASSERT_TRUE(lecteur_.Rembobiner());
    EXPECT_EQ(lecteur_.Courante(), 0);
    EXPECT_EQ(NumeroMontre(lecteur_), 0);
    ASSERT_TRUE(lecteur_.Suivante());
    EXPECT_EQ(NumeroMontre(lecteur_), 1);
}

// Without kept frames, a step back decodes from the frame's keyframe, never from the start.
TEST_F(LecteurVideoTest, ReculerNeDecodePasDepuisLeDebut) {
    // A capacity of 0 keeps no decoded frames, so each step back has to decode again.
    lecteur_.ChangerCapaciteCache(0);
    qint64 avant = lecteur_.NbImagesDecodees();
    ASSERT_TRUE(lecteur_.Image(70));
    EXPECT_LE(lecteur_.NbImagesDecodees() - avant, 21); // 50..70
    // Stepping from 50 back to 49 has to decode from the keyframe at 25, so 25..49 makes 25
    // decodings. That is the largest step, while going back to 69 decodes only 50..69, which is
    // 20.
    for (int k = 69; k >= 45; --k) {
        avant = lecteur_.NbImagesDecodees();
        ASSERT_TRUE(lecteur_.Precedente());
        ASSERT_EQ(NumeroMontre(lecteur_), k);
        EXPECT_LE(lecteur_.NbImagesDecodees() - avant, 25) << k;
    }
}

// With the kept frames, going back over what was just decoded costs nothing.
TEST_F(LecteurVideoTest, ReculerDansLesImagesGardees) {
    ASSERT_TRUE(lecteur_.Image(70));
    const qint64 avant = lecteur_.NbImagesDecodees();
    for (int k = 69; k >= 50; --k) {
        ASSERT_TRUE(lecteur_.Precedente());
        ASSERT_EQ(NumeroMontre(lecteur_), k);
    }
    // Reaching 70 decoded frames 50..70, and the steps back to 50 are served from those kept
    // frames without a single new decoding.
    EXPECT_EQ(lecteur_.NbImagesDecodees(), avant);
}

// The containers and codecs a video may come in: frame-exact in each.
TEST_F(LecteurVideoTest, ConteneursEtCodecs) {
    struct Cas {
        const char* nom;
        const char* codec;
        int ips;
        double dureeImage;
    };
    // The frame duration is 1000 / ips ms, so 10 ips gives 100 ms and 20 ips gives 50 ms. The
    // upper-case f.AVI must open like the others.
    const Cas cas[] = {
        {"a.mkv", "libx264", 25, 40.0}, {"b.mov", "libx264", 10, 100.0},
        {"c.avi", "mpeg4", 25, 40.0},   {"d.mpg", "mpeg1video", 25, 40.0},
        {"e.webm", "libvpx", 25, 40.0}, {"f.AVI", "mpeg4", 20, 50.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ParametresVideo v;
        v.nbImages = 30;
        // With a keyframe every 10 frames, the frames at 0, 10 and 20 are keys. The list at 277
        // visits 9, 10, 11 and 15, 16, 17 out of order to cross these boundaries in both
        // directions.
        v.intervalleCles = 10;
        v.imagesParSeconde = c.ips;
        v.codec = QString::fromLatin1(c.codec);
        // An empty name means no encoder for this codec, which is counted as a failure while the
        // other cases still run.
        if (pelavorine::EncodeurVideo(v).isEmpty()) {
            ADD_FAILURE() << "encodeur absent : " << c.codec;
            continue;
        }
        const QString chemin = Chemin(QString::fromLatin1(c.nom));
        ASSERT_EQ(pelavorine::GenererVideo(chemin, v), QString());
        LecteurVideo lecteur;
        ASSERT_TRUE(lecteur.Ouvrir(chemin)) << lecteur.Raison().toStdString();
        EXPECT_EQ(lecteur.NbImages(), 30);
        EXPECT_DOUBLE_EQ(lecteur.DureeImageMs(), c.dureeImage);
        for (int k : {29, 3, 17, 16, 15, 0, 11, 10, 9, 28}) {
            ASSERT_TRUE(lecteur.Image(k)) << k;
            EXPECT_EQ(NumeroMontre(lecteur), k);
        }
    }
}

// Files that are not a readable video: a clear reason, the program's box, no crash.
TEST_F(LecteurVideoTest, FichiersRefuses) {
    // Keeping only the first half of the shared video gives a file that starts out valid but is
    // cut short.
    const QByteArray video = Lire(video_);
    Ecrire(QStringLiteral("tronquee.mp4"), video.left(video.size() / 2));
    Ecrire(QStringLiteral("texte.mp4"), QByteArray("Ceci n'est pas une vidéo.\n").repeated(50));
    Ecrire(QStringLiteral("vide.avi"), QByteArray());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Chemin(QStringLiteral("image.png"))));
    ASSERT_TRUE(image.save(Chemin(QStringLiteral("image.jpg"))));
    // A second of silence as WAV: a sound, no pictures.
    QByteArray wav("RIFF");
    // WAV numbers are little-endian, so each helper writes the low byte first.
    const auto mot32 = [&](quint32 n) {
        for (int i = 0; i < 4; ++i)
            wav.append(char(n >> (8 * i)));
    };
    const auto mot16 = [&](quint16 n) { wav.append(char(n)).append(char(n >> 8)); };
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus 16000 data bytes.
    mot32(36 + 16000);
    wav.append("WAVEfmt ");
    // This fmt chunk is PCM (1), mono, 8000 Hz at 16000 bytes a second, with 2 bytes a sample and
    // 16 bits, so 16000 zero bytes make one second.
    mot32(16), mot16(1), mot16(1), mot32(8000), mot32(16000), mot16(2), mot16(16);
    wav.append("data");
    mot32(16000);
    wav.append(QByteArray(16000, '\0'));
    Ecrire(QStringLiteral("son.wav"), wav);

    struct Cas {
        const char* nom;
        EchecVideo echec;
        const char* raison;
    };
    const Cas cas[] = {
        {"absente.mp4", EchecVideo::FichierAbsent, "Fichier absent ou illisible"},
        {"tronquee.mp4", EchecVideo::Endommage, "Fichier vidéo endommagé"},
        {"texte.mp4", EchecVideo::FormatInconnu, "Format de fichier inconnu"},
        {"vide.avi", EchecVideo::FormatInconnu, "Format de fichier inconnu"},
        {"image.png", EchecVideo::PasUneVideo, "Ce fichier est une image fixe, pas une vidéo"},
        {"image.jpg", EchecVideo::PasUneVideo, "Ce fichier est une image fixe, pas une vidéo"},
        {"son.wav", EchecVideo::PasUneVideo, "Aucun flux vidéo dans ce fichier"},
    };
    // After each failure the player stays closed and empty: no frames, no step forward, and an
    // empty image.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        LecteurVideo lecteur;
        EXPECT_FALSE(lecteur.Ouvrir(Chemin(QString::fromLatin1(c.nom))));
        EXPECT_EQ(lecteur.Echec(), c.echec);
        EXPECT_EQ(lecteur.Raison(), QString::fromUtf8(c.raison));
        EXPECT_FALSE(lecteur.EstOuvert());
        EXPECT_EQ(lecteur.NbImages(), 0);
        EXPECT_FALSE(lecteur.Suivante());
        EXPECT_TRUE(lecteur.ImageCourante().Vide());
    }
    EXPECT_EQ(LecteurVideo::MessageOuverture(),
              QStringLiteral("Ouverture impossible\r(Fichier absent, déjà utilisé ou format "
                             "incorrect !)"));
    // A player that failed opens a good file afterwards.
    LecteurVideo lecteur;
    // The failed attempt must not stay behind, so the next open succeeds and the failure resets to
    // Aucun.
    EXPECT_FALSE(lecteur.Ouvrir(Chemin(QStringLiteral("texte.mp4"))));
    ASSERT_TRUE(lecteur.Ouvrir(video_));
    EXPECT_EQ(lecteur.Echec(), EchecVideo::Aucun);
    EXPECT_EQ(NumeroMontre(lecteur), 0);
}

// A stream cut short or with garbled bytes: what remains is read exactly, the rest is refused
// with a reason, and nothing crashes.
TEST_F(LecteurVideoTest, FluxEndommages) {
    ParametresVideo v;
    v.nbImages = 60;
    const QString mkv = Chemin(QStringLiteral("source.mkv"));
    ASSERT_EQ(pelavorine::GenererVideo(mkv, v), QString());
    const QByteArray octets = Lire(mkv);

    // Cut at 60 %: the first frames are still there and exact.
    Ecrire(QStringLiteral("coupee.mkv"), octets.left(octets.size() * 6 / 10));
    LecteurVideo coupee;
    ASSERT_TRUE(coupee.Ouvrir(Chemin(QStringLiteral("coupee.mkv"))))
        << coupee.Raison().toStdString();
    // Cutting at 60 % should leave some of the 60 frames but not all of them. They are checked
    // every 7th frame going backward from the last one kept.
    EXPECT_GT(coupee.NbImages(), 10);
    EXPECT_LT(coupee.NbImages(), 60);
    for (int k = coupee.NbImages() - 1; k >= 0; k -= 7) {
        ASSERT_TRUE(coupee.Image(k));
        EXPECT_EQ(NumeroMontre(coupee), k);
    }

    // Garbled bytes at several places (a fixed seed): every frame either shows or fails with
    // the damaged-file reason.
    std::mt19937 hasard(10);
    // Each of the six trials overwrites 40 spans of 32 random bytes. The spans start between 200
    // and size − 64, so the first 200 bytes stay intact and no span runs past the end. char()
    // keeps only the low byte of each random number.
    for (int essai = 0; essai < 6; ++essai) {
        SCOPED_TRACE(essai);
        QByteArray abimee = octets;
        for (int n = 0; n < 40; ++n) {
            const qsizetype debut =
                std::uniform_int_distribution<qsizetype>(200, abimee.size() - 64)(hasard);
            for (int i = 0; i < 32; ++i)
                abimee[debut + i] = char(hasard());
        }
        Ecrire(QStringLiteral("abimee.mkv"), abimee);
        LecteurVideo lecteur;
        // A file too damaged to open only has to give a reason.
        if (!lecteur.Ouvrir(Chemin(QStringLiteral("abimee.mkv")))) {
            EXPECT_FALSE(lecteur.Raison().isEmpty());
            continue;
        }
        // Going backward forces seeks through the damaged parts. A frame may fail, but only with
        // the damaged-file reason.
        for (int k = lecteur.NbImages() - 1; k >= 0; --k) {
            if (!lecteur.Image(k)) {
                EXPECT_TRUE(lecteur.Raison().startsWith("Fichier vidéo endommagé")) << k;
            }
        }
        // Playing forward to the end, reading each frame, only has to finish without crashing.
        while (lecteur.Suivante())
            lecteur.ImageCourante();
    }
}

// Each call to Ajouter takes a presentation time, a decoding time and whether the frame is a key.
// Terminer orders the frames by presentation time, so frame i is the one at i × 1000.
TEST(IndexImages, ImagesEtClesParLeurTemps) {
    // Decoding order with a reordered frame: times 0, 3000, 1000, 2000, 4000, keys at 0 and 4000.
    pelavorine::IndexImages index;
    index.Ajouter(0, -1000, true);
    index.Ajouter(3000, 0, false);
    index.Ajouter(1000, 1000, false);
    index.Ajouter(2000, 2000, false);
    index.Ajouter(4000, 3000, true);
    index.Ajouter(4000, 3000, true); // the same time twice counts once
    index.Terminer();
    ASSERT_EQ(index.NbImages(), 5);
    const struct {
        qint64 temps;
        int image;
    } temps[] = {{0, 0},    {1000, 1}, {2999, 3}, {3000, 3},
                 {1400, 1}, {1600, 2}, {-50, 0},  {9000, 4}};
    // Each time maps to the nearest frame: 1400 gives 1, 1600 gives 2 and 2999 gives 3. Times
    // outside the range are clamped, so −50 gives 0 and 9000 gives 4.
    for (const auto& t : temps)
        EXPECT_EQ(index.IndexDe(t.temps), t.image) << t.temps;
    const int cles[] = {0, 0, 0, 0, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(index.CleAvant(i), cles[i]) << i;
    // ClePrecedente returns the key strictly before the given frame, or 0 when there is none.
    // CleAvant returns the key at or before it.
    EXPECT_EQ(index.ClePrecedente(4), 0);
    EXPECT_EQ(index.ClePrecedente(0), 0);
    EXPECT_EQ(index.Decodage(4), 3000);
    // An index with no frames answers −1.
    EXPECT_EQ(pelavorine::IndexImages().IndexDe(0), -1);
}

} // namespace
