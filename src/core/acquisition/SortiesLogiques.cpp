/*
 * Applies the rules of the logic-outputs form to an EtatSortiesLogiques that the caller passes in.
 * Lines are read as bytes in decimal or "$" hexadecimal, and both port lists are checked into a
 * copy that replaces the state only when every line passes. Bytes are formatted back with the
 * state's hexadecimal flag. The walk reads the state's counts (nombres), current line (ligne) and
 * direction (sens). Counts are clamped to NbLignes on every read, so an out-of-range count never
 * indexes past a list.
 */
#include "core/acquisition/SortiesLogiques.h"

#include "core/store/Nombres.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace pelavorine {
namespace logique {

namespace {

using Etat = EtatSortiesLogiques;

constexpr const char* kContexte = "SortiesLogiques";

// The value of a run of digits in the base, or nothing when a character is not a digit of it
// or the value passes 255 (however long the run of leading zeros).
std::optional<std::uint8_t> Chiffres(QStringView texte, int base) {
    if (texte.isEmpty()) return std::nullopt;
    int valeur = 0;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        int chiffre = -1;
        if (u >= '0' && u <= '9')
            chiffre = u - '0';
        else if (base == 16 && u >= 'A' && u <= 'F')
            chiffre = u - 'A' + 10;
        else if (base == 16 && u >= 'a' && u <= 'f')
            chiffre = u - 'a' + 10;
        if (chiffre < 0) return std::nullopt;
        valeur = valeur * base + chiffre;
        if (valeur > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(valeur);
}

std::optional<std::uint8_t> OctetStrict(QStringView ligne) {
    // Only a leading "$" selects hexadecimal; a lone "$" leaves an empty run, which gives nothing.
    if (ligne.startsWith(u'$')) return Chiffres(ligne.sliced(1), 16);
    return Chiffres(ligne, 10);
}

// A list's lines without the empty ones that end it.
QStringList SansFinVide(QStringList lignes) {
    while (!lignes.isEmpty() && lignes.last().trimmed().isEmpty())
        lignes.removeLast();
    return lignes;
}

} // namespace

QString TexteTropDeLignes() {
    return QCoreApplication::translate(kContexte, "Trop de lignes");
}

QString TexteOctetInvalide() {
    return QCoreApplication::translate(kContexte,
                                       "Cette valeur n'est pas un octet valide (0..255)");
}

std::optional<std::uint8_t> LireOctet(const QString& ligne) {
    return OctetStrict(ligne.trimmed());
}

std::optional<QString> Saisie(const QString& ligne) {
    // Upper-casing first lets lower-case hexadecimal through as typed. Unlike LireOctet, no blanks
    // are trimmed here, so a typed space is refused.
    const QString majuscules = ligne.toUpper();
    if (majuscules.isEmpty() || majuscules == QStringLiteral("$")) return majuscules;
    if (!OctetStrict(majuscules)) return std::nullopt;
    return majuscules;
}

QString RefusNombreLignes(int lignes) {
    return lignes > Etat::NbLignes ? TexteTropDeLignes() : QString();
}

Verification AppliquerListes(Etat& etat, const std::array<QStringList, Etat::NbPorts>& lignes) {
    // Every change goes to the copy, so the early returns leave the caller's state untouched; it
    // is written back only after both lists pass.
    Etat nouveau = etat;
    bool hexadecimalFixe = false;
    for (int port = 0; port < Etat::NbPorts; ++port) {
        const QStringList liste = SansFinVide(lignes[static_cast<std::size_t>(port)]);
        // The returned line is NbLignes, the 0-based index of the first line too many.
        if (liste.size() > Etat::NbLignes) return {port, Etat::NbLignes, TexteTropDeLignes()};
        Etat::Liste& octets = nouveau.octets[static_cast<std::size_t>(port)];
        for (int i = 0; i < liste.size(); ++i) {
            const std::optional<std::uint8_t> octet = LireOctet(liste[i]);
            // An empty line inside a list is not removed by SansFinVide and fails here as an
            // invalid byte.
            if (!octet) return {port, i, liste[i] + QStringLiteral(" : ") + TexteOctetInvalide()};
            octets[static_cast<std::size_t>(i)] = *octet;
        }
        // Bytes past the new count keep their old values; readers go only up to the count.
        nouveau.nombres[static_cast<std::size_t>(port)] = static_cast<int>(liste.size());
        // When both lists are empty the flag keeps its previous value.
        if (!hexadecimalFixe && !liste.isEmpty()) {
            nouveau.hexadecimal = liste.first().trimmed().startsWith(u'$');
            hexadecimalFixe = true;
        }
    }
    etat = nouveau;
    return {};
}

QString TexteOctet(std::uint8_t octet, bool hexadecimal) {
    if (!hexadecimal) return QString::number(octet);
    // Example: 10 gives "$0A"; decimal mode gives "10".
    return QStringLiteral("$") + QStringLiteral("%1").arg(octet, 2, 16, QChar('0')).toUpper();
}

QStringList Lignes(const Etat& etat, int port) {
    QStringList lignes;
    const auto p = static_cast<std::size_t>(port);
    const int n = std::clamp(etat.nombres[p], 0, Etat::NbLignes);
    for (int i = 0; i < n; ++i)
        lignes << TexteOctet(etat.octets[p][static_cast<std::size_t>(i)], etat.hexadecimal);
    return lignes;
}

std::optional<double> LireIntervalle(const QString& texte, Unite unite) {
    const Lecture l = LireNombreSimple(texte.trimmed());
    if (!l.correct || !std::isfinite(l.valeur)) return std::nullopt;
    const double ms = unite == Unite::Secondes ? l.valeur * 1000 : l.valeur;
    if (!std::isfinite(ms)) return std::nullopt;
    return std::max(ms, IntervalleMinimum);
}

IntervalleAffiche AfficherIntervalle(double millisecondes) {
    const bool secondes =
        millisecondes >= 10'000 || (millisecondes >= 1000 && std::fmod(millisecondes, 1000) == 0);
    if (secondes) return {QString::number(millisecondes / 1000, 'g', 12), Unite::Secondes};
    return {QString::number(millisecondes, 'g', 12), Unite::Millisecondes};
}

int NombreLignes(const Etat& etat) {
    int n = 0;
    for (int nombre : etat.nombres)
        n = std::max(n, std::clamp(nombre, 0, Etat::NbLignes));
    return n;
}

int LigneSuivante(const Etat& etat) {
    const int n = NombreLignes(etat);
    if (n == 0) return 0;
    if (etat.sens == Etat::Inverse) {
        const int precedente = etat.ligne - 1;
        // A current line past the lists (they were shortened) goes back to their last line.
        return precedente < 0 || precedente >= n ? n - 1 : precedente;
    }
    const int suivante = etat.ligne + 1;
    // A negative current line is treated as the list's end, so it restarts at 0.
    return suivante >= n || suivante < 0 ? 0 : suivante;
}

void Avancer(Etat& etat) {
    etat.ligne = LigneSuivante(etat);
}

std::array<std::optional<std::uint8_t>, Etat::NbPorts> OctetsALaLigne(const Etat& etat, int ligne) {
    std::array<std::optional<std::uint8_t>, Etat::NbPorts> octets;
    // A line at or past a port's clamped count yields no byte for that port. A negative line
    // yields none at all.
    if (ligne < 0) return octets;
    for (std::size_t p = 0; p < octets.size(); ++p)
        if (ligne < std::min(etat.nombres[p], Etat::NbLignes))
            octets[p] = etat.octets[p][static_cast<std::size_t>(ligne)];
    return octets;
}

QString TexteOctetsEmis(const Etat& etat, int ligne) {
    // With no byte at that line, only the prefix is returned.
    QString texte = QCoreApplication::translate(kContexte, "Octet(s) émis : ");
    for (const std::optional<std::uint8_t>& octet : OctetsALaLigne(etat, ligne))
        if (octet) texte += QStringLiteral("  ") + TexteOctet(*octet, etat.hexadecimal);
    return texte;
}

} // namespace logique
} // namespace pelavorine
