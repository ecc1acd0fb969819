/*
 * Maps an image window's settings to and from a fixed-size IMA record addressed by byte offsets.
 * Lire decodes the record into Champs, rebuilds the window's ImageFenetre and keeps the raw bytes.
 * Ecrire decodes those kept bytes again as the old values, and Encoder overwrites only the fields
 * that changed, so bytes Champs does not model are written back as read. Paths inside the work's
 * folder are stored relative to it and resolved on reading.
 */
#include "core/files/EnregistrementImage.h"

#include "core/files/ContexteFichier.h"
#include "core/files/NomEnregistrement.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace pelavorine {

namespace {

namespace pos {
// Byte offsets in the record. The settings block runs 35 bytes from 256 to 290, so its copy starts
// right after it, at 291.
constexpr int Reglages = 256;
constexpr int Origine = 257;
constexpr int Segment = 261;
constexpr int Valeur = 269;
constexpr int Unite = 277;
constexpr int IncrementMs = 288;
constexpr int Drapeaux = 290;
constexpr int Copie = 291;
constexpr int LongueurReglages = 35;
constexpr int Couleurs = 326;
constexpr int NomTemps = 334;
constexpr int IncrementUs = 348;
constexpr int HauteurImage = 352;
} // namespace pos

constexpr int kCapaciteChemin = 255;
constexpr std::uint8_t kAxesVisibles = 0x01;

// The named fields of the record, as stored.
struct Champs {
    QString fichier; // as stored: relative or absolute
    QPoint origine;
    ImageFenetre::Segment etalon;
    double valeur = 0;
    QString unite;
    bool axesVisibles = false;
    double increment = 0; // seconds
    std::int32_t couleurOrigine = 0;
    std::int32_t couleurEtalon = 0;
    QString nomTemps;
    int hauteurImage = 0;
};

// The fields of a record in the current layout (Taille bytes), read in order; the last two
// values only from files that have them.
Champs Decoder(const QByteArray& o, bool avecFin) {
    // The reads are sequential and must land on the pos offsets: the path field ends at 255, the
    // skipped byte is 256, the origin is at 257, the segment at 261, the value at 269 and the unit
    // at 277.
    Champs c;
    LecteurBinaire e(o);
    c.fichier = QFile::decodeName(e.Chaine(kCapaciteChemin));
    e.Sauter(1); // the byte at 256
    const int x = e.I16();
    c.origine = QPoint(x, e.I16());
    c.etalon.x1 = e.I16();
    c.etalon.y1 = e.I16();
    c.etalon.x2 = e.I16();
    c.etalon.y2 = e.I16();
    c.valeur = e.F64();
    c.unite = DecoderNom(e.Chaine(ImageFenetre::LongueurUnite));
    const int ms = e.U16();
    c.axesVisibles = (e.U8() & kAxesVisibles) != 0;
    e.Sauter(pos::LongueurReglages); // the copy
    c.couleurOrigine = e.I32();
    c.couleurEtalon = e.I32();
    c.nomTemps = DecoderNom(e.Chaine(ImageFenetre::LongueurNomTemps));
    e.Sauter(1);
    // Example: ms 40 gives 0.04 s. With the end fields, us 40000 gives the same value, while us
    // 123 gives 0.000123 s, finer than the millisecond field can hold.
    c.increment = ms / 1000.0;
    if (avecFin) {
        const std::int32_t us = e.I32();
        c.hauteurImage = e.I32();
        if (us > 0) c.increment = us / 1e6;
    }
    return c;
}

// Writes a field at its position.
void Placer(QByteArray& o, int position, const EcrivainBinaire& champ) {
    // Replacing with the field's own length overwrites in place, so the record keeps its size.
    o.replace(position, champ.Taille(), champ.Donnees());
}

void PlacerChaine(QByteArray& o, int position, const QByteArray& contenu, int capacite) {
    EcrivainBinaire s;
    s.Chaine(contenu.left(capacite), capacite);
    Placer(o, position, s);
}

// Writes into `o` the fields of `nouveau` that differ from `ancien` (what `o` holds).
void Encoder(QByteArray& o, const Champs& nouveau, const Champs& ancien) {
    const QByteArray reglagesAvant = o.mid(pos::Reglages, pos::LongueurReglages);
    if (nouveau.fichier != ancien.fichier)
        PlacerChaine(o, 0, QFile::encodeName(nouveau.fichier), kCapaciteChemin);
    if (nouveau.origine != ancien.origine) {
        EcrivainBinaire s;
        s.I16(static_cast<std::int16_t>(nouveau.origine.x()));
        s.I16(static_cast<std::int16_t>(nouveau.origine.y()));
        Placer(o, pos::Origine, s);
    }
    if (nouveau.etalon != ancien.etalon) {
        EcrivainBinaire s;
        for (int v : {nouveau.etalon.x1, nouveau.etalon.y1, nouveau.etalon.x2, nouveau.etalon.y2})
            s.I16(static_cast<std::int16_t>(v));
        Placer(o, pos::Segment, s);
    }
    if (nouveau.valeur != ancien.valeur) {
        EcrivainBinaire s;
        s.F64(nouveau.valeur);
        Placer(o, pos::Valeur, s);
    }
    if (nouveau.unite != ancien.unite)
        PlacerChaine(o, pos::Unite, codage::Encoder(nouveau.unite, codage::Champ::Grec),
                     ImageFenetre::LongueurUnite);
    if (nouveau.axesVisibles != ancien.axesVisibles) {
        // Only the axes bit changes; the other bits of the flag byte stay as read.
        const auto drapeaux = static_cast<std::uint8_t>(o[pos::Drapeaux]);
        o[pos::Drapeaux] = static_cast<char>(nouveau.axesVisibles ? drapeaux | kAxesVisibles
                                                                  : drapeaux & ~kAxesVisibles);
    }
    if (nouveau.increment != ancien.increment) {
        // Both increment fields are written together, rounded and clamped to their types. For
        // example, 0.0001234 s gives ms 0 and us 123, and 100 s gives ms 65535 and us 100000000.
        const double ms = std::clamp(nouveau.increment * 1000, 0.0, 65535.0);
        const double us = std::clamp(nouveau.increment * 1e6, 0.0, 2147483647.0);
        EcrivainBinaire s;
        s.U16(static_cast<std::uint16_t>(std::lround(ms)));
        Placer(o, pos::IncrementMs, s);
        EcrivainBinaire t;
        t.I32(static_cast<std::int32_t>(std::llround(us)));
        Placer(o, pos::IncrementUs, t);
    }
    if (nouveau.couleurOrigine != ancien.couleurOrigine ||
        nouveau.couleurEtalon != ancien.couleurEtalon) {
        EcrivainBinaire s;
        s.I32(nouveau.couleurOrigine);
        s.I32(nouveau.couleurEtalon);
        Placer(o, pos::Couleurs, s);
    }
    if (nouveau.nomTemps != ancien.nomTemps)
        PlacerChaine(o, pos::NomTemps, codage::Encoder(nouveau.nomTemps, codage::Champ::Grec),
                     ImageFenetre::LongueurNomTemps);
    if (nouveau.hauteurImage != ancien.hauteurImage) {
        EcrivainBinaire s;
        s.I32(nouveau.hauteurImage);
        Placer(o, pos::HauteurImage, s);
    }
    // The copy follows the settings when they changed; otherwise it stays as read.
    const QByteArray reglages = o.mid(pos::Reglages, pos::LongueurReglages);
    if (reglages != reglagesAvant) o.replace(pos::Copie, pos::LongueurReglages, reglages);
}

bool DansDossier(const QString& chemin, const QString& dossier) {
    if (dossier.isEmpty() || !QDir::isAbsolutePath(chemin)) return false;
    QString racine = QDir::cleanPath(dossier);
    // The trailing slash stops a sibling with the same prefix from matching: with folder /data/tp,
    // /data/tp2/a.bmp is outside and /data/tp/a.bmp is inside.
    if (!racine.endsWith(QLatin1Char('/'))) racine += QLatin1Char('/');
    return QDir::cleanPath(chemin).startsWith(racine);
}

} // namespace

QByteArray EnregistrementImage::MettreAJour(QByteArray donnees, const QByteArray& version) {
    // Versions compare as byte strings. Older records get TailleInseree zero bytes at
    // DebutInsertion, so later fields move to the current offsets; a record shorter than
    // DebutInsertion is left as it is.
    if (version < "3.01" && donnees.size() >= DebutInsertion)
        donnees.insert(DebutInsertion, QByteArray(TailleInseree, '\0'));
    return donnees;
}

QString EnregistrementImage::CheminEnregistre(const QString& chemin, const QString& dossier) {
    if (!DansDossier(chemin, dossier)) return chemin;
    // With folder /data/tp, /data/tp/img/a.bmp is stored as img/a.bmp; any other path is stored as
    // given.
    return QDir(QDir::cleanPath(dossier)).relativeFilePath(QDir::cleanPath(chemin));
}

QString EnregistrementImage::CheminResolu(const QString& enregistre, const QString& dossier) {
    if (enregistre.isEmpty() || dossier.isEmpty() || QDir::isAbsolutePath(enregistre))
        return enregistre;
    // With folder /data/tp, img/a.bmp becomes /data/tp/img/a.bmp; absolute paths, empty paths and
    // an empty folder pass through unchanged.
    return QDir::cleanPath(QDir(dossier).filePath(enregistre));
}

bool EnregistrementImage::Ecrire(const DonneesFenetre& fenetre, const QString& dossier,
                                 BlocEnregistrement& bloc) {
    if (!fenetre.FenetreImage() || !fenetre.image) return false;
    const ImageFenetre& image = *fenetre.image;
    QByteArray o =
        image.enregistrement.size() == Taille ? image.enregistrement : QByteArray(Taille, '\0');
    Champs c;
    c.fichier = CheminEnregistre(image.fichier, dossier);
    c.origine = image.origine;
    c.etalon = image.etalon;
    c.valeur = image.valeurEtalon;
    // Cut to their field lengths so that a longer name is not seen as differing from the decoded
    // old value on every write.
    c.unite = image.uniteEtalon.left(ImageFenetre::LongueurUnite);
    c.axesVisibles = image.axesVisibles;
    c.increment = image.increment;
    c.couleurOrigine = image.couleurOrigine;
    c.couleurEtalon = image.couleurEtalon;
    c.nomTemps = image.nomTemps.left(ImageFenetre::LongueurNomTemps);
    c.hauteurImage = image.hauteurImage;
    // The end fields are decoded too, because o is in the current layout; Encoder then writes only
    // the differences.
    Encoder(o, c, Decoder(o, true));
    bloc = {{"IMA", Type, 2, static_cast<std::uint8_t>(fenetre.Numero()), 0,
             static_cast<std::uint16_t>(Taille)},
            o,
            {}};
    return true;
}

void EnregistrementImage::Lire(Travail& travail, const BlocEnregistrement& bloc,
                               const ContexteFichier& contexte, const QString& dossier) {
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(bloc.entete.index);
    if (!f || !f->FenetreImage()) return;
    // Taken to exactly Taille bytes, so Decoder and a later Encoder both see the current layout.
    const QByteArray o = LecteurBinaire::Complete(bloc.donnees, Taille).left(Taille);
    // Files before 3.00 lack the microsecond increment and the image height, so these come from
    // the millisecond field and from 0.
    const Champs c = Decoder(o, contexte.VersionAuMoins("3.00"));

    f->pileLoupe.Vider();
    f->pileCalibrage.Vider();
    f->loupeEnCours = false;
    f->calibrageEnCours = false;
    // emplace builds a fresh ImageFenetre, so fields not set below keep their defaults, such as
    // the increment when the stored one is 0.
    ImageFenetre& image = f->image.emplace();
    image.type = f->type;
    image.fichier = CheminResolu(c.fichier, dossier);
    image.origine = c.origine;
    image.etalon = c.etalon;
    // A value of 0 (or not a number) would make every scale empty: the default unit.
    image.valeurEtalon = std::isfinite(c.valeur) && c.valeur != 0 ? c.valeur : 1.0;
    image.uniteEtalon = c.unite;
    image.axesVisibles = c.axesVisibles;
    if (c.increment > 0) image.increment = c.increment;
    image.couleurOrigine = c.couleurOrigine;
    image.couleurEtalon = c.couleurEtalon;
    if (!c.nomTemps.isEmpty()) image.nomTemps = c.nomTemps;
    image.hauteurImage = std::max(c.hauteurImage, 0);
    image.aCharger = true;
    // Kept for the next Ecrire, which rewrites only the changed fields over these bytes.
    image.enregistrement = o;

    TableVariables& table = travail.Variables();
    // A nonzero index means the table has a variable with the time name, and that variable is
    // removed.
    if (table.IndexVariable(image.nomTemps) != 0) table.SupprimerVariable(image.nomTemps);
}

} // namespace pelavorine
