#pragma once

#include "core/interface/EtatSortiesLogiques.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace pelavorine {

// The rules of the logic-outputs form without its widgets: reading and typing the byte lines,
// checking both lists, the interval between bytes, the walk through the lines and the bytes a
// step emits. Lines and ports are numbered from 0 here; the form shows lines from 1.
namespace logique {

inline constexpr double IntervalleMinimum = EtatSortiesLogiques::IntervalleMinimum; // ms

enum class Unite { Millisecondes, Secondes };

// "Trop de lignes"
QString TexteTropDeLignes();
// "Cette valeur n'est pas un octet valide (0..255)"
QString TexteOctetInvalide();

// A line's byte: decimal digits, or "$" then hexadecimal digits of either case, worth 0..255;
// blanks around are ignored. Nothing for any other text.
std::optional<std::uint8_t> LireOctet(const QString& ligne);
// The line as typing leaves it: upper-cased, or nothing when the key that made it is refused.
// An empty line and a lone "$" are the starts of a byte and pass.
std::optional<QString> Saisie(const QString& ligne);
// "Trop de lignes" when a list would hold more lines than it can, else empty.
QString RefusNombreLignes(int lignes);

// The outcome of checking the lists: the first failing line of the first failing list and its
// message, or port -1 when both lists are right.
struct Verification {
    int port = -1;
    int ligne = -1;
    QString message;
    bool Correcte() const { return port < 0; }
};

// Checks the lines of both lists (empty lines at the end of a list are not lines) and, when
// every line holds a byte, makes them the state's lists; the hexadecimal flag follows the
// first line of the first list that has one. A failure leaves the state as it was; its
// message is the line's text, " : " and TexteOctetInvalide(), or TexteTropDeLignes().
Verification AppliquerListes(EtatSortiesLogiques& etat,
                             const std::array<QStringList, EtatSortiesLogiques::NbPorts>& lignes);
// A byte as the lists show it: decimal, or "$" and two hexadecimal digits.
QString TexteOctet(std::uint8_t octet, bool hexadecimal);
// The lines of a port's list as the form shows them.
QStringList Lignes(const EtatSortiesLogiques& etat, int port);

// The interval typed in the given unit, in ms, raised to IntervalleMinimum; nothing when the
// text is not a finite number.
std::optional<double> LireIntervalle(const QString& texte, Unite unite);
// The interval as the form shows it back: in seconds from 1000 ms when it is a whole number
// of seconds, and always from 10 000 ms; otherwise in ms.
struct IntervalleAffiche {
    QString valeur;
    Unite unite = Unite::Millisecondes;
    bool operator==(const IntervalleAffiche&) const = default;
};
IntervalleAffiche AfficherIntervalle(double millisecondes);

// The number of lines the walk goes through: the count of the longer list.
int NombreLignes(const EtatSortiesLogiques& etat);
// The line after the current one in the state's direction, wrapping from the last line of the
// longer list to 0 and from before 0 to that last line; 0 when both lists are empty.
int LigneSuivante(const EtatSortiesLogiques& etat);
void Avancer(EtatSortiesLogiques& etat);
// The bytes a step emits at a line: a port's byte when its list has that line.
std::array<std::optional<std::uint8_t>, EtatSortiesLogiques::NbPorts>
OctetsALaLigne(const EtatSortiesLogiques& etat, int ligne);
// "Octet(s) émis : " then, for each byte emitted, two spaces and the byte as the lists show it.
QString TexteOctetsEmis(const EtatSortiesLogiques& etat, int ligne);

} // namespace logique

} // namespace pelavorine
