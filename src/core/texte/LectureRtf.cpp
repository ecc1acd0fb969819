/*
 * Turns RTF bytes into a riche::Document in one pass. Lecteur walks the bytes with an index and
 * sends each one to a handler. An open brace goes to OuvrirGroupe and a close brace to
 * FermerGroupe. A backslash goes to Controle, which hands single-character controls to Symbole and
 * control words to Mot. Other bytes go to Caractere. The Etat in force is pushed at each '{' and
 * restored at the matching '}', so character format, font and destination are scoped to groups,
 * while paragraph properties, the tables and the pending fallback count live in Lecteur and
 * outlive them. The font and colour tables fill as they are read, so \f and \cf see only entries
 * defined earlier.
 */
#include "core/texte/LectureRtf.h"

#include "core/texte/CodageTexte.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

namespace pelavorine::rtf {

namespace {

using namespace riche;

// What a group does with its text.
enum class Destination { Texte, Ignoree, Polices, Couleurs };

// What a closing brace restores. Paragraph properties are not here, so a \qc inside a group still
// holds after it closes.
struct Etat {
    Format format;
    int policeIndex = -1; // \fN in force (-1: the default font)
    Destination destination = Destination::Texte;
    int uc = 1; // characters of fallback after \uN
};

// Deeper groups than this are read as if flat: a damaged or hostile text cannot exhaust the
// stack of states.
constexpr int kProfondeurMax = 200;

// Destinations whose content is not text of the document.
const QSet<QByteArray>& DestinationsIgnorees() {
    // Consulted only outside the font and colour tables and outside already ignored groups. A
    // match turns the current group, with its subgroups, into Ignoree.
    static const QSet<QByteArray> noms = {"info",      "stylesheet",
                                          "pict",      "header",
                                          "headerl",   "headerr",
                                          "headerf",   "footer",
                                          "footerl",   "footerr",
                                          "footerf",   "footnote",
                                          "pntext",    "pn",
                                          "object",    "fldinst",
                                          "listtable", "listoverridetable",
                                          "rsidtbl",   "generator",
                                          "filetbl",   "revtbl",
                                          "author",    "operator",
                                          "title",     "subject",
                                          "comment",   "doccomm",
                                          "keywords",  "bkmkstart",
                                          "bkmkend",   "xe",
                                          "tc",        "txe",
                                          "template",  "xmlnstbl",
                                          "themedata", "colorschememapping",
                                          "datastore", "latentstyles"};
    return noms;
}

class Lecteur {
public:
    explicit Lecteur(QByteArrayView rtf) : s_(rtf) {}

    Document Lire() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '{') {
                ++i_;
                OuvrirGroupe();
            } else if (c == '}') {
                ++i_;
                FermerGroupe();
            } else if (c == '\\') {
                ++i_;
                Controle();
            } else {
                ++i_;
                // Raw bytes are in the document's code page; line ends and control
                // characters other than the tab are not text.
                const auto octet = static_cast<unsigned char>(c);
                // Bytes below 0x20 other than the tab are dropped, such as the CR LF that wraps
                // the source. A byte such as 0xE9 goes through the Windows-1252 table.
                if (octet >= 0x20 || c == '\t') Caractere(codage::DepuisWindows1252(octet));
            }
        }
        // A text cut short keeps what it had; the last paragraph counts unless empty.
        if (!paragraphe_.fragments.empty()) FinParagraphe();
        // Moves the document out, so a Lecteur is read only once; Lire builds a fresh one per
        // call.
        return std::move(document_);
    }

private:
    void OuvrirGroupe() {
        aSauter_ = 0;
        if (pile_.size() >= kProfondeurMax) {
            ++enTrop_;
            return;
        }
        pile_.push_back(etat_);
        // Lets Symbole tell whether a \* is the first control of the group.
        debutGroupe_ = true;
    }

    void FermerGroupe() {
        aSauter_ = 0;
        if (enTrop_ > 0) {
            --enTrop_;
            return;
        }
        // Records a font entry whose group closes without a ';', as in {\f1 Arial}. This is done
        // before the outer state returns.
        if (etat_.destination == Destination::Polices) FinPolice();
        // An unmatched closing brace is ignored.
        if (pile_.empty()) return;
        etat_ = pile_.back();
        pile_.pop_back();
    }

    // Takes up to 32 letters, an optional '-' that counts only before a digit, the digits, and one
    // delimiting space. For "\fs24 Hi", mot is "fs", the parameter is 24, and 'H' is read next.
    void Controle() {
        if (i_ >= s_.size()) return;
        const char c = s_[i_];
        if (!EstLettre(c)) {
            ++i_;
            Symbole(c);
            return;
        }
        QByteArray mot;
        while (i_ < s_.size() && EstLettre(s_[i_]) && mot.size() < 32)
            mot.append(s_[i_++]);
        // Letters past 32 are skipped, so the cut word matches no known name.
        while (i_ < s_.size() && EstLettre(s_[i_]))
            ++i_; // a word too long to be one we know
        bool avecParametre = false;
        int parametre = 0;
        bool negatif = false;
        if (i_ < s_.size() && s_[i_] == '-' && i_ + 1 < s_.size() && EstChiffre(s_[i_ + 1])) {
            negatif = true;
            ++i_;
        }
        long long n = 0;
        while (i_ < s_.size() && EstChiffre(s_[i_])) {
            avecParametre = true;
            // Digits after the value reaches the int maximum are consumed but not added. A long
            // positive parameter ends at the int maximum.
            if (n < std::numeric_limits<int>::max()) n = n * 10 + (s_[i_] - '0');
            ++i_;
        }
        if (avecParametre)
            parametre = static_cast<int>(
                std::min<long long>(negatif ? -n : n, std::numeric_limits<int>::max()));
        // Only one space is a delimiter; a second space is text.
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;
        debutGroupe_ = false;
        Mot(mot, avecParametre, parametre);
    }

    void Symbole(char c) {
        // \* skips a group only as its first control, as in {\*\generator ...}.
        const bool premier = debutGroupe_;
        debutGroupe_ = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Caractere(QChar::fromLatin1(c));
            break;
        case '~':
            Caractere(QChar(0x00A0));
            break;
        case '_':
            Caractere(QChar(0x2011));
            break;
        case '\'': {
            const int haut = i_ < s_.size() ? Hexa(s_[i_]) : -1;
            const int bas = i_ + 1 < s_.size() ? Hexa(s_[i_ + 1]) : -1;
            if (haut < 0 || bas < 0) {
                // A damaged escape: the digits there are are read as text.
                return;
            }
            i_ += 2;
            Caractere(codage::DepuisWindows1252(static_cast<unsigned char>(haut * 16 + bas)));
            break;
        }
        case '*':
            // A destination this reader does not know is skipped whole.
            if (premier) etat_.destination = Destination::Ignoree;
            break;
        case '\r':
        case '\n':
            FinParagraphe(); // "\" before a line end is a \par
            break;
        default:
            break; // \-, \| and the others: nothing to show
        }
    }

    // The checks run in this order: ignored group, font table, colour table, then document words.
    void Mot(const QByteArray& mot, bool avecParametre, int n) {
        if (etat_.destination == Destination::Ignoree) {
            // Inside an ignored group only the bullet of a paragraph matters.
            if (mot == "pnlvlblt") paragraphe_.puce = true;
            // Binary data is skipped even when ignored, so braces inside it do not upset the group
            // count.
            if (mot == "bin" && avecParametre) Sauter(n);
            return;
        }
        if (etat_.destination == Destination::Polices) {
            // In the table only \f acts: it closes the previous entry and opens entry n. Words
            // such as \fnil or \fcharset are dropped.
            if (mot == "f") {
                FinPolice();
                policeLue_ = n;
            }
            return;
        }
        if (etat_.destination == Destination::Couleurs) {
            // A colour counts once any component is given, so a bare ';' gives the automatic
            // colour. \red255\green0\blue0; gives 0xFF0000.
            const auto composante = static_cast<std::uint32_t>(std::clamp(n, 0, 255));
            if (mot == "red")
                rouge_ = composante;
            else if (mot == "green")
                vert_ = composante;
            else if (mot == "blue")
                bleu_ = composante;
            else
                return;
            couleurDonnee_ = true;
            return;
        }
        if (mot == "fonttbl") {
            etat_.destination = Destination::Polices;
        } else if (mot == "colortbl") {
            etat_.destination = Destination::Couleurs;
            // A second \colortbl replaces the first.
            couleurs_.clear();
        } else if (DestinationsIgnorees().contains(mot)) {
            etat_.destination = Destination::Ignoree;
            if (mot == "pn") paragraphe_.puce = true;
        } else if (mot == "par") {
            FinParagraphe();
        } else if (mot == "line") {
            Caractere(QChar::LineSeparator);
        } else if (mot == "tab") {
            Caractere(QChar('\t'));
        } else if (mot == "pard") {
            // Resets the paragraph being built but keeps its runs and the character format.
            paragraphe_.alignement = Alignement::Gauche;
            paragraphe_.puce = false;
            paragraphe_.retraitGauche = paragraphe_.retraitPremiereLigne =
                paragraphe_.retraitDroit = 0;
        } else if (mot == "plain") {
            etat_.format = Format{};
            etat_.format.police = PoliceParDefaut();
            etat_.policeIndex = -1;
        } else if (mot == "b") {
            // \b and \b1 turn bold on; \b0 turns it off.
            etat_.format.gras = !avecParametre || n != 0;
        } else if (mot == "i") {
            etat_.format.italique = !avecParametre || n != 0;
        } else if (mot == "ul") {
            etat_.format.souligne = !avecParametre || n != 0;
        } else if (mot == "ulnone") {
            etat_.format.souligne = false;
        } else if (mot == "fs") {
            // Sizes outside 1..3276 half points fall back to the default size.
            etat_.format.demiPoints = avecParametre && n > 0 && n <= 3276 ? n : 0;
        } else if (mot == "cf") {
            // Entry 0 and indices out of range give the automatic colour. \cf2 takes the third ';'
            // entry.
            if (avecParametre && n > 0 && n < static_cast<int>(couleurs_.size()))
                etat_.format.couleur = couleurs_[static_cast<std::size_t>(n)];
            else
                etat_.format.couleur.reset();
        } else if (mot == "f") {
            // An unknown number gives an empty name. The index is still set, so Ajouter does not
            // substitute the default font.
            etat_.policeIndex = n;
            etat_.format.police = polices_.value(n);
        } else if (mot == "deff") {
            // Only the number is kept; PoliceParDefaut looks it up at each use, so the font table
            // may follow \deff.
            policeParDefaut_ = n;
        } else if (mot == "ql" || mot == "qj") {
            // Justified text is read as left-aligned; Alignement has no justify.
            paragraphe_.alignement = Alignement::Gauche;
        } else if (mot == "qc") {
            paragraphe_.alignement = Alignement::Centre;
        } else if (mot == "qr") {
            paragraphe_.alignement = Alignement::Droite;
        } else if (mot == "li") {
            paragraphe_.retraitGauche = n;
        } else if (mot == "fi") {
            paragraphe_.retraitPremiereLigne = n;
        } else if (mot == "ri") {
            paragraphe_.retraitDroit = n;
        } else if (mot == "uc") {
            if (avecParametre) etat_.uc = std::clamp(n, 0, 10);
        } else if (mot == "u") {
            if (avecParametre) {
                // A negative value is the 16-bit unit read as signed.
                const int unite = n < 0 ? n + 65536 : n;
                if (unite >= 0 && unite <= 0xFFFF) Ajouter(QChar(static_cast<char16_t>(unite)));
                // Ajouter bypasses this count. The next uc characters passed to Caractere are
                // dropped, including escapes such as \'xx.
                aSauter_ = etat_.uc;
            }
        } else if (mot == "bin") {
            // Sauter moves past n raw bytes, stopping at the end.
            if (avecParametre) Sauter(n);
        } else if (mot == "emdash") {
            Caractere(QChar(0x2014));
        } else if (mot == "endash") {
            Caractere(QChar(0x2013));
        } else if (mot == "bullet") {
            Caractere(QChar(0x2022));
        } else if (mot == "lquote") {
            Caractere(QChar(0x2018));
        } else if (mot == "rquote") {
            Caractere(QChar(0x2019));
        } else if (mot == "ldblquote") {
            Caractere(QChar(0x201C));
        } else if (mot == "rdblquote") {
            Caractere(QChar(0x201D));
        }
    }

    // A character of text; the fallback of a \uN is dropped.
    void Caractere(QChar c) {
        if (aSauter_ > 0) {
            --aSauter_;
            return;
        }
        switch (etat_.destination) {
        case Destination::Texte:
            Ajouter(c);
            break;
        case Destination::Polices:
            // A ';' ends a font entry. Name characters are kept only once an \f has opened one.
            if (c == ';')
                FinPolice();
            else if (policeLue_ >= 0)
                nomPolice_ += c;
            break;
        case Destination::Couleurs:
            if (c == ';') {
                // Each ';' appends one entry, packed as 0xRRGGBB, then resets the components.
                couleurs_.push_back(couleurDonnee_ ? std::optional<std::uint32_t>(
                                                         (rouge_ << 16) | (vert_ << 8) | bleu_)
                                                   : std::nullopt);
                rouge_ = vert_ = bleu_ = 0;
                couleurDonnee_ = false;
            }
            break;
        case Destination::Ignoree:
            break;
        }
    }

    void Ajouter(QChar c) {
        if (etat_.destination != Destination::Texte) return;
        Format format = etat_.format;
        // With no \f in force, the run takes the name of the \deff font as known now.
        if (etat_.policeIndex < 0) format.police = PoliceParDefaut();
        // Runs merge only when the whole Format is equal: "a{\b b}c" gives three runs.
        if (!paragraphe_.fragments.empty() && paragraphe_.fragments.back().format == format)
            paragraphe_.fragments.back().texte += c;
        else
            paragraphe_.fragments.push_back({QString(c), format});
    }

    void FinParagraphe() {
        if (etat_.destination != Destination::Texte) return;
        // Paragraph properties carry over to the next paragraph; only \pard resets them.
        document_.paragraphes.push_back(paragraphe_);
        paragraphe_.fragments.clear();
    }

    void FinPolice() {
        // Names are trimmed. A later entry with the same number replaces the earlier one.
        if (policeLue_ >= 0) polices_.insert(policeLue_, nomPolice_.trimmed());
        policeLue_ = -1;
        nomPolice_.clear();
    }

    QString PoliceParDefaut() const { return polices_.value(policeParDefaut_); }

    void Sauter(int n) {
        if (n > 0) i_ = std::min<qsizetype>(s_.size(), i_ + n);
    }

    static bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
    static int Hexa(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A view: the bytes must outlive the reader, which Lire ensures by reading within the call.
    QByteArrayView s_;
    qsizetype i_ = 0;
    Etat etat_;
    std::vector<Etat> pile_;
    // Open braces beyond kProfondeurMax, matched by closes before any state is popped.
    int enTrop_ = 0;
    bool debutGroupe_ = false;
    int aSauter_ = 0;
    Document document_;
    Paragraphe paragraphe_;
    QHash<int, QString> polices_;
    int policeParDefaut_ = 0;
    // The font number whose name is being read, -1 between entries.
    int policeLue_ = -1;
    QString nomPolice_;
    std::vector<std::optional<std::uint32_t>> couleurs_;
    std::uint32_t rouge_ = 0, vert_ = 0, bleu_ = 0;
    bool couleurDonnee_ = false;
};

} // namespace

Document Lire(QByteArrayView rtf) {
    return Lecteur(rtf).Lire();
}

bool EstRtf(QByteArrayView octets) {
    // Only the prefix is checked, case-sensitively.
    return octets.startsWith("{\\rtf");
}

QString EnTexte(QByteArrayView rtf) {
    return Lire(rtf).TextePlat();
}

} // namespace pelavorine::rtf
