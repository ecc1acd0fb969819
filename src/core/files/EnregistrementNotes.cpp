/*
 * Writes and reads the notes' NOT record, whose data is the notes text and whose trailing part
 * holds the font. In the current form the text is the stored RTF unchanged. In the compatible form
 * it is the notes' plain text, encoded and ended by a zero byte, with the font size and style
 * forced to their defaults. Vides, Texte and TropGrandes share one path, so a caller's checks
 * agree with what Ecrire writes. Lire accepts either form by looking at the text itself, and takes
 * the font only when it names one other than "Default".
 */
#include "core/files/EnregistrementNotes.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/texte/EcritureRtf.h"
#include "core/texte/LectureRtf.h"
#include "core/travail/Travail.h"

namespace pelavorine {

namespace {

// Character capacity of the font name field.
constexpr int kCapaciteNom = 31;
// The largest font size the notes' editor takes, in points.
constexpr int kTailleMaximale = 1638;

QString TextePlat(const Travail& travail) {
    return rtf::EnTexte(travail.notes.rtf);
}

QByteArray Police(const PoliceNotes& police, bool compatible) {
    EcrivainBinaire s;
    s.Chaine(codage::Encoder(police.nom, codage::Champ::Texte), kCapaciteNom);
    s.U32(police.couleur);
    // The compatible form always stores TailleParDefaut and style 0, whatever the notes use.
    s.I16(static_cast<std::int16_t>(compatible ? PoliceNotes::TailleParDefaut : police.taille));
    s.U8(compatible ? 0 : police.style);
    return s.Donnees();
}

} // namespace

bool EnregistrementNotes::Vides(const Travail& travail) {
    if (travail.notes.rtf.isEmpty()) return true;
    const QString texte = TextePlat(travail);
    // Only a text without a line break and made of blanks counts as empty: " " is empty, while
    // "\n" or "a" are not.
    return !texte.contains(QLatin1Char('\n')) && texte.trimmed().isEmpty();
}

QByteArray EnregistrementNotes::Texte(const Travail& travail, bool compatible) {
    if (Vides(travail)) return {};
    if (!compatible) return travail.notes.rtf;
    // The trailing zero byte counts toward the size that TropGrandes and Ecrire compare with
    // TailleMax.
    return codage::Encoder(TextePlat(travail), codage::Champ::Texte) + '\0';
}

bool EnregistrementNotes::TropGrandes(const Travail& travail, bool compatible) {
    return Texte(travail, compatible).size() > TailleMax;
}

bool EnregistrementNotes::Ecrire(const Travail& travail, bool compatible,
                                 BlocEnregistrement& bloc) {
    const QByteArray texte = Texte(travail, compatible);
    // Notes over TailleMax are refused whole, because the 16-bit size field could not hold their
    // length.
    if (texte.isEmpty() || texte.size() > TailleMax) return false;
    // The font bytes go in the block's suite, after the data.
    bloc = {{"NOT", Type, 8, 0, 0, static_cast<std::uint16_t>(texte.size())},
            texte,
            Police(travail.notes.police, compatible)};
    return true;
}

void EnregistrementNotes::Lire(Travail& travail, const BlocEnregistrement& bloc) {
    QByteArray texte = bloc.donnees;
    // The text ends at its first zero byte (the older form ends with one).
    if (const qsizetype zero = texte.indexOf('\0'); zero >= 0) texte.truncate(zero);
    NotesTravail& notes = travail.notes;
    // RTF is kept as read, a blank text clears the notes, and any other text is decoded and
    // converted to rich text.
    if (rtf::EstRtf(texte))
        notes.rtf = texte;
    else if (texte.trimmed().isEmpty())
        notes.rtf.clear();
    else
        notes.rtf =
            rtf::Ecrire(riche::DepuisTextePlat(codage::Decoder(texte, codage::Champ::Texte)));

    PoliceNotes police;
    // The font part is brought to TaillePolice bytes, so a record without a font reads as an empty
    // name and keeps the defaults.
    const QByteArray suite = LecteurBinaire::Complete(bloc.suite, TaillePolice);
    LecteurBinaire e(suite);
    const QString nom = codage::Decoder(e.Chaine(kCapaciteNom), codage::Champ::Texte);
    const std::uint32_t couleur = e.U32();
    const int taille = e.I16();
    const std::uint8_t style = e.U8();
    // An empty name or "Default" leaves every field of the default PoliceNotes, including size and
    // style.
    if (!nom.isEmpty() && nom != QLatin1String("Default")) {
        police.nom = nom;
        // A system colour (high byte set) counts as the default black.
        police.couleur = (couleur & 0xFF000000u) ? 0u : couleur;
        // A size outside 1..kTailleMaximale keeps the default size.
        if (taille > 0 && taille <= kTailleMaximale) police.taille = taille;
        // Only the bold, italic and underline bits are kept; the other style bits are dropped.
        police.style = style & (PoliceNotes::Gras | PoliceNotes::Italique | PoliceNotes::Souligne);
    }
    notes.police = police;
}

} // namespace pelavorine
