/*
 * Reads a JSON text into a Json tree by recursive descent. Lire builds a LecteurJson over the
 * text, and Tout reads one value and then allows only whitespace after it. Valeur looks at the
 * first non-space character and passes control to the object, array, string, number or keyword
 * reader. Every reader moves the shared cursor i_ forward and returns false at the first error.
 * The half-filled value is then dropped by Tout, and a depth passed down through arrays and
 * objects bounds the recursion.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pelavorine::phyphox {

namespace {
// Valeur fails once the depth exceeds this. The top value is at depth 0, and each array or object
// puts its contents one level deeper.
constexpr int ProfondeurMax = 64;
}

// A friend of Json: it fills Json's private fields directly while reading.
class LecteurJson {
public:
    explicit LecteurJson(std::string_view t) : t_(t) {}

    // Trailing text makes the read fail, for example "1 2": after the 1 and the space, i_ is 2
    // while the size is 3.
    std::optional<Json> Tout() {
        Json v;
        if (!Valeur(v, 0)) return std::nullopt;
        Espaces();
        if (i_ != t_.size()) return std::nullopt;
        return v;
    }

private:
    std::string_view t_;
    // Index of the next unread character; it may equal the size, meaning the end.
    size_t i_ = 0;

    void Espaces() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
            ++i_;
    }

    // substr stops at the end of the text, so a truncated "tru" compares unequal and fails without
    // reading past the end.
    bool Mot(std::string_view mot) {
        if (t_.substr(i_, mot.size()) != mot) return false;
        i_ += mot.size();
        return true;
    }

    // Any character that starts no other kind of value goes to Nombre, which rejects it. So a
    // stray ']' or '}' where a value is expected fails there.
    bool Valeur(Json& v, int profondeur) {
        if (profondeur > ProfondeurMax) return false;
        Espaces();
        if (i_ >= t_.size()) return false;
        switch (t_[i_]) {
        case '{':
            return Objet(v, profondeur);
        case '[':
            return Tableau(v, profondeur);
        case '"':
            v.type_ = Json::Type::Texte;
            return Chaine(v.texte_);
        case 't':
            v.type_ = Json::Type::Booleen;
            v.booleen_ = true;
            return Mot("true");
        case 'f':
            v.type_ = Json::Type::Booleen;
            return Mot("false");
        case 'n':
            v.type_ = Json::Type::Nul;
            return Mot("null");
        default:
            return Nombre(v);
        }
    }

    // The grammar is checked by hand before from_chars, so forms that JSON forbids are not
    // accepted. For "01", only "0" is taken and i_ stops at '1', which the enclosing reader then
    // rejects.
    bool Nombre(Json& v) {
        // The JSON grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
        const size_t debut = i_;
        auto chiffres = [&] {
            const size_t d = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9')
                ++i_;
            return i_ > d;
        };
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        if (i_ < t_.size() && t_[i_] == '0')
            ++i_;
        else if (!chiffres())
            return false;
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (!chiffres()) return false;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!chiffres()) return false;
        }
        const char* d = t_.data() + debut;
        const char* f = t_.data() + i_;
        // from_chars converts exactly the span that was just scanned, so p == f is expected for
        // any valid number.
        const auto [p, e] = std::from_chars(d, f, v.nombre_);
        // Out of the range of a double: the magnitude saturates as a reader of floats would.
        if (e == std::errc::result_out_of_range)
            v.nombre_ = *d == '-' ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
        else if (e != std::errc{} || p != f)
            return false;
        v.type_ = Json::Type::Nombre;
        return true;
    }

    // Encodes a code point as UTF-8 in one to four bytes, for example U+00E9 as 0xC3 0xA9. Chaine
    // gives at most 0x10FFFF.
    static void Utf8(std::string& s, uint32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Reads exactly four hex digits, most significant first, for example "00e9" as 0xE9. The
    // cursor has already moved on when a bad digit is met, but the caller fails anyway.
    bool Hex4(uint32_t& c) {
        if (i_ + 4 > t_.size()) return false;
        c = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = t_[i_++];
            c <<= 4;
            if (h >= '0' && h <= '9')
                c |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                c |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                c |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Expects i_ on the opening quote and appends to s. Unescaped bytes other than control
    // characters are copied unchanged, so UTF-8 input stays UTF-8. Text that ends without a
    // closing quote fails.
    bool Chaine(std::string& s) {
        ++i_; // the opening quote
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            // JSON requires control characters to be escaped inside strings.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                s += c;
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                s += e;
                break;
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u': {
                uint32_t u = 0;
                if (!Hex4(u)) return false;
                // A surrogate pair gives one character; a lone half becomes U+FFFD.
                if (u >= 0xD800 && u < 0xDC00 && t_.substr(i_, 2) == "\\u") {
                    i_ += 2;
                    uint32_t bas = 0;
                    if (!Hex4(bas)) return false;
                    if (bas >= 0xDC00 && bas < 0xE000)
                        u = 0x10000 + ((u - 0xD800) << 10) + (bas - 0xDC00);
                    else
                        u = 0xFFFD;
                } else if (u >= 0xD800 && u < 0xE000) {
                    u = 0xFFFD;
                }
                Utf8(s, u);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // Expects i_ on '['. A trailing comma, as in "[1,]", fails because ']' reaches Nombre as a
    // value.
    bool Tableau(Json& v, int profondeur) {
        v.type_ = Json::Type::Tableau;
        ++i_;
        Espaces();
        if (i_ < t_.size() && t_[i_] == ']') {
            ++i_;
            return true;
        }
        for (;;) {
            Json e;
            if (!Valeur(e, profondeur + 1)) return false;
            v.elements_.push_back(std::move(e));
            Espaces();
            if (i_ >= t_.size()) return false;
            if (t_[i_] == ']') {
                ++i_;
                return true;
            }
            if (t_[i_++] != ',') return false;
        }
    }

    // Names are kept in the order written, duplicates included. Whitespace before each name is
    // skipped at the top of the loop, after the '{' or the ','.
    bool Objet(Json& v, int profondeur) {
        v.type_ = Json::Type::Objet;
        ++i_;
        Espaces();
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            return true;
        }
        for (;;) {
            Espaces();
            if (i_ >= t_.size() || t_[i_] != '"') return false;
            std::string nom;
            if (!Chaine(nom)) return false;
            Espaces();
            if (i_ >= t_.size() || t_[i_++] != ':') return false;
            Json e;
            if (!Valeur(e, profondeur + 1)) return false;
            v.membres_.emplace_back(std::move(nom), std::move(e));
            Espaces();
            if (i_ >= t_.size()) return false;
            if (t_[i_] == '}') {
                ++i_;
                return true;
            }
            if (t_[i_++] != ',') return false;
        }
    }
};

// A stored nombre_ is only read when the type is Nombre, so a null or any other value gives NaN.
double Json::nombre() const {
    return type_ == Type::Nombre ? nombre_ : std::numeric_limits<double>::quiet_NaN();
}

// Scans every member without stopping, so {"a":1,"a":2} gives 2. For a value that is not an
// object, membres_ is empty and the result is nullptr.
const Json* Json::membre(std::string_view nom) const {
    // The last member of a name counts, as most readers do.
    const Json* trouve = nullptr;
    for (const auto& [n, v] : membres_)
        if (n == nom) trouve = &v;
    return trouve;
}

// Each call uses a fresh reader, so no state is carried from one text to the next.
std::optional<Json> Json::Lire(std::string_view texte) {
    return LecteurJson(texte).Tout();
}

} // namespace pelavorine::phyphox
