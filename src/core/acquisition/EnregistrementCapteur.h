#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelavorine {

// One set of a sensor channel's values: physical value = voltage × echelle + decalage, shown
// between minimum and maximum.
struct ValeursVoieCapteur {
    QString nom;   // 12 characters
    QString unite; // 12 characters
    double echelle = 1.0;
    double decalage = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;

    bool operator==(const ValeursVoieCapteur&) const = default;
};

// A channel keeps the values it was supplied with and the values in use.
struct VoieCapteur {
    ValeursVoieCapteur defaut;
    ValeursVoieCapteur courant;

    bool operator==(const VoieCapteur&) const = default;
};

// A unit the channel may also be shown in: value in that unit = a × value + b.
struct UniteCapteur {
    QString nom; // 15 characters
    double a = 1.0;
    double b = 0.0;

    bool operator==(const UniteCapteur&) const = default;
};

// A record of a sensor file: exactly 1541 bytes, little-endian, reals as 8-byte IEEE doubles,
// texts as a length byte and their characters (descriptions in Windows-1252, names and units
// in the Greek-font table). Bytes that no field covers belong to the sensor's handler: they are
// kept as read and written back.
class EnregistrementCapteur {
public:
    static constexpr int Taille = 1541;
    static constexpr int TailleVoie = 116;
    static constexpr int NbUnitesMax = 5;
    static constexpr int LongueurDescription = 50;
    static constexpr int LongueurNom = 12;
    static constexpr int LongueurUnite = 15;
    // The name field of a file's first record.
    static inline const QString Signature = QStringLiteral("Pelavorine 01-2003");
    // The mark of a deleted record.
    static inline const QString MarqueSupprime = QStringLiteral("XXXX");
    // Numbers: 1..254 sensors of the identification box, 255 none, 65536 + n the user's.
    static constexpr std::uint32_t Aucun = 255;
    static constexpr std::uint32_t BaseUtilisateur = 65536;
    static constexpr std::uint32_t Rapport = 32; // low byte of a ratio sensor

    // A record of zeros.
    EnregistrementCapteur();
    // The first record of a file: the signature, every other byte 0.
    static EnregistrementCapteur EnTete();
    // A new sensor of the user: one channel that reads volts over ±10 V, described by its
    // number until the user names it.
    static EnregistrementCapteur Nouveau(std::uint32_t numero);
    // Nothing unless the bytes are exactly one record.
    static std::optional<EnregistrementCapteur> Lire(const QByteArray& octets);
    // The record's bytes: the fields written over the bytes read.
    QByteArray Octets() const;

    bool EstEnTete() const { return description == Signature; }
    bool EstSupprime() const { return marque == MarqueSupprime; }
    bool EstUtilisateur() const { return numero > BaseUtilisateur; }
    bool EstDeLaBoite() const { return numero >= 1 && numero < Aucun; }
    bool EstRapport() const { return (numero & 0xFF) == Rapport; }
    // Listed: neither deleted nor numbered 0 or 255..65535.
    bool EstListe() const {
        return !EstSupprime() && (EstDeLaBoite() || numero >= BaseUtilisateur);
    }
    // The fields lie in their ranges and the reals are numbers (a deleted record always is).
    bool Valide() const;

    // A channel (1 or 2).
    VoieCapteur& Voie(int voie) { return voies[voie == 2 ? 1 : 0]; }
    const VoieCapteur& Voie(int voie) const { return voies[voie == 2 ? 1 : 0]; }
    // Windows of a channel, bit k − 1 for window k.
    std::uint8_t FenetresVoie(int voie) const;
    void FixerFenetresVoie(int voie, std::uint8_t fenetres);

    QString description;
    std::uint32_t numero = 0;
    QString marque;
    std::uint8_t nbVoies = 1;
    std::array<VoieCapteur, 2> voies;
    bool etalonnageGestionnaire = false; // the handler library may calibrate it
    std::vector<UniteCapteur> unites;    // at most 5
    std::uint8_t uniteEnCours = 0;       // 0 the channel's own unit, k extra unit k
    bool present = false;                // recognised by the identification box
    std::uint8_t douille = 0;            // socket of the box, 1..4, 0 none
    std::uint32_t fenetres = 0;          // channel 1 in the low byte, channel 2 in the next
    bool choixVoie = false;              // a two-channel sensor offers the choice of channel
    bool modifieParGestionnaire = false; // set by the handler when it changed the record
    std::uint8_t voieChoisie = 0;        // after detection: 0 none, 1 first, 2 second

private:
    QByteArray octets_;
    bool unitesEnTrop_ = false; // the record read counted more than five extra units
};

} // namespace pelavorine
