/*
 * Checks the RTF writer and reader against each other. A document built in code must survive
 * Ecrire then Lire unchanged and come out as pure ASCII. EnTexte must give its plain text with
 * CRLF breaks. Lire must accept text written by other editors, and damaged input, without failing.
 * The first two tests share DocumentComplet, so any change to it changes both of their
 * expectations.
 */
#include "core/texte/EcritureRtf.h"
#include "core/texte/LectureRtf.h"

#include <gtest/gtest.h>

using namespace pelavorine;
using namespace pelavorine::riche;

namespace {

// Builds a Format in field order: font, size in half-points (22 is 11 pt), bold, italic,
// underline, then an optional colour packed as 0xRRGGBB. The foreign-text test confirms that
// packing: red 0, green 128, blue 255 gives 0x0080FF.
Format F(const char* police, int demiPoints, bool gras = false, bool italique = false,
         bool souligne = false, std::optional<std::uint32_t> couleur = std::nullopt) {
    return {QString::fromLatin1(police), demiPoints, gras, italique, souligne, couleur};
}

// Every feature of the subset, with the characters that need escaping.
Document DocumentComplet() {
    Document d;
    Paragraphe titre;
    titre.alignement = Alignement::Centre;
    titre.fragments = {{QStringLiteral("Mesures "), F("Arial", 28, true)},
                       {QStringLiteral("du pendule"), F("Times New Roman", 28, true, true)}};
    Paragraphe texte;
    texte.retraitGauche = 360;
    texte.retraitPremiereLigne = -180;
    texte.retraitDroit = 120;
    // These runs bring in characters outside Windows-1252 (ω, π), braces, a backslash, a tab and a
    // line separator, and each needs its own escape.
    texte.fragments = {
        {QStringLiteral("Période é, coût 5 €, œuvre,"), F("Arial", 22)},
        {QString::fromUtf8("ω = 2π/T"), F("Arial", 22, false, false, true, 0xFF0000)},
        {QStringLiteral("\t{accolades} \\ fin") + QChar(QChar::LineSeparator) + "suite",
         F("Arial", 22, false, true, false, 0x0080FF)}};
    Paragraphe vide;
    Paragraphe puce;
    puce.puce = true;
    puce.alignement = Alignement::Droite;
    puce.fragments = {{QStringLiteral("point"), F("Courier New", 20)}};
    d.paragraphes = {titre, texte, vide, puce};
    return d;
}

} // namespace

TEST(RtfTest, WrittenDocumentReadsBackWholeAndIsAscii) {
    const Document d = DocumentComplet();
    const QByteArray rtf = rtf::Ecrire(d);
    for (char c : rtf)
        ASSERT_GE(static_cast<unsigned char>(c), 0x0A) << rtf.toStdString();
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.toStdString();
    // Windows-1252 characters as \'xx, the others as \u with a fallback.
    EXPECT_TRUE(rtf.contains("\\'e9")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'80"));
    EXPECT_TRUE(rtf.contains("\\'9c"));
    // ω is outside the code page, so it is written as its decimal code point followed by one ?
    // fallback.
    EXPECT_TRUE(rtf.contains("\\u969?"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Equality covers every paragraph and fragment, so indents, alignment, bullet, colours and the
    // line separator all have to come back.
    EXPECT_EQ(rtf::Lire(rtf), d) << rtf.toStdString();
}

TEST(RtfTest, PlainTextHasParagraphsAndLineBreaksAsCrLf) {
    const QString attendu = QStringLiteral("Mesures du pendule\r\nPériode é, coût 5 €, œuvre,") +
                            QString::fromUtf8("ω = 2π/T") +
                            "\t{accolades} \\ fin\r\nsuite\r\n\r\npoint";
    // Trace: the two title runs join into one line and each paragraph end adds CRLF. The line
    // separator inside the third run also becomes CRLF. The empty paragraph leaves two CRLFs
    // before "point", and no bullet character appears.
    EXPECT_EQ(rtf::EnTexte(rtf::Ecrire(DocumentComplet())), attendu);
    // Both CRLF and a lone LF split paragraphs, and TextePlat joins them back with CRLF.
    EXPECT_EQ(rtf::Lire(rtf::Ecrire(DepuisTextePlat(QStringLiteral("un\r\ndeux\nà")))).TextePlat(),
              QStringLiteral("un\r\ndeux\r\nà"));
}

// A text as other editors write it: generator, info and picture groups, fonts with charsets,
// \uc2 fallbacks, \'xx before \u, toggles with 0 and \ulnone.
TEST(RtfTest, ForeignTextKeepsItsTextAndFormats) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fprq2 Times{\\*\\panose 0000} New Roman;}}\r\n"
        "{\\colortbl ;\\red0\\green128\\blue255;}\r\n"
        "{\\*\\generator Un \\'e9diteur;}{\\info{\\author Moi}{\\title Titre}}\\viewkind4\\uc1"
        "\\pard\\qc\\lang1036\\f0\\fs22 D\\'e9but \\b gras\\b0  \\i\\f1 ital\\i0\\f0  "
        "\\ul soul\\ulnone  \\cf1 bleu\\cf0 {\\pict\\wmetafile8 0123abcdef}\\par\r\n"
        "\\pard\\uc2\\u945\\'3f\\'3fb\\u-3913??c\\tab d\\line e\\~f\\par\r\n}";
    const Document d = rtf::Lire(rtf);
    ASSERT_EQ(d.paragraphes.size(), 2u);
    const Paragraphe& p = d.paragraphes[0];
    EXPECT_EQ(p.alignement, Alignement::Centre);
    EXPECT_EQ(p.Texte(), QStringLiteral("Début gras ital soul bleu"));
    auto fragment = [&](const char* texte) {
        for (const Fragment& f : p.fragments)
            if (f.texte == QLatin1String(texte)) return f.format;
        // ADD_FAILURE records the missing run without stopping; the default Format returned then
        // fails the comparison as well.
        ADD_FAILURE() << "no run " << texte;
        return Format{};
    };
    EXPECT_EQ(fragment("gras"), F("Arial", 22, true));
    EXPECT_EQ(fragment("ital"), F("Times New Roman", 22, false, true));
    EXPECT_EQ(fragment("soul"), F("Arial", 22, false, false, true));
    EXPECT_EQ(fragment("bleu"), F("Arial", 22, false, false, false, 0x0080FF));
    EXPECT_EQ(d.paragraphes[1].alignement, Alignement::Gauche);
    EXPECT_EQ(d.paragraphes[1].Texte(), QString::fromUtf8("αb\uF0B7c\td\u2028e\u00A0f"));
}

// Damaged texts read as far as they go, whatever the damage, and never fail.
TEST(RtfTest, DamagedTextsReadWhatTheyHold) {
    struct Cas {
        const char* nom;
        QByteArray rtf;
        QString texte;
    };
    const std::vector<Cas> cas = {
        {"cut short", "{\\rtf1\\ansi {\\b gras", QStringLiteral("gras")},
        {"cut in an escape", "{\\rtf1 ab\\'e", QStringLiteral("abe")},
        {"cut after a backslash", "{\\rtf1 x\\", QStringLiteral("x")},
        {"cut in \\u", "{\\rtf1 y\\u", QStringLiteral("y")},
        {"extra closing braces", "{\\rtf1 a}}}}b", QStringLiteral("ab")},
        {"bad hex digits", "{\\rtf1 \\'zz ok}", QStringLiteral("zz ok")},
        {"huge numbers", "{\\rtf1\\fs99999999999999 \\cf99999999999 \\u99999999999 n}", QString()},
        {"\\bin past the end", "{\\rtf1 v\\bin999999999 }", QStringLiteral("v")},
        {"negative \\bin and \\uc", "{\\rtf1\\uc-4\\bin-5 w}", QStringLiteral("w")},
        {"unknown destination", "{\\rtf1{\\*\\inconnu {imbrique} cache} vu}",
         QStringLiteral(" vu")},
        {"colour outside its table", "{\\rtf1{\\colortbl;\\red300;}\\cf7 c}", QStringLiteral("c")},
        {"font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial", QString()},
        {"deep nesting", QByteArray(100000, '{') + "profond" + QByteArray(3, '}'),
         QStringLiteral("profond")},
        {"only closing braces", QByteArray(1000, '}'), QString()},
        {"not RTF at all", QByteArray("\0\xff\x01", 3), QString::fromLatin1("\xff")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(rtf::EnTexte(c.rtf), c.texte) << c.nom;
}
