#pragma once

#include "core/acquisition/EnregistrementCapteur.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelavorine {

// The two sensor files: the supplied one, in the program folder, which is never written, and
// the user's, which receives every sensor the user creates or edits (a supplied sensor edited
// is stored there under its own number and found there first). A file is a header record
// holding the signature, then the sensor records.
class FichierCapteurs {
public:
    static inline const QString MessageInvalide =
        QStringLiteral("Fichier capteur absent ou invalide.");

    // A listed sensor.
    struct Ligne {
        std::uint32_t numero = 0;
        QString description;
        bool utilisateur = false; // found in the user's file
    };

    FichierCapteurs(QString fourni, QString utilisateur)
        : fourni_(std::move(fourni)), utilisateur_(std::move(utilisateur)) {}

    const QString& Fourni() const { return fourni_; }
    const QString& Utilisateur() const { return utilisateur_; }

    // --- One file ---
    // The sensor records of a file, when the whole file is sound: a size of whole records, the
    // signature first, every record valid. Nothing otherwise (or when it cannot be read).
    static std::optional<std::vector<EnregistrementCapteur>> LireFichier(const QString& chemin);
    // The records a file gives up to its first damage: none when it does not start with the
    // signature, those before a cut record, invalid records passed over.
    static std::vector<EnregistrementCapteur> LireLisibles(const QString& chemin);
    // Writes the header and the records, replacing the file only once the new one is complete.
    static bool EcrireFichier(const QString& chemin, const std::vector<EnregistrementCapteur>& e);
    // A new sensor file: the header alone.
    static bool CreerFichier(const QString& chemin);
    // The record index of a sensor in a file (the header is record 0); −1 when absent.
    static int Position(const QString& chemin, std::uint32_t numero);
    // The number as the lists show it: at least 4 digits, "0"-padded, preceded by a space
    // when above 65535.
    static QString TexteNumero(std::uint32_t numero);

    // --- Both files ---
    // One line per sensor number, the user's file first then the supplied one, in file order;
    // deleted records and numbers 0 and 255..65535 are left out.
    std::vector<Ligne> Lister() const;
    // The same sensors, whole, sorted by number.
    std::vector<EnregistrementCapteur> Capteurs() const;
    // The sensor of that number: the user's file first, then the supplied one.
    std::optional<EnregistrementCapteur> Trouver(std::uint32_t numero) const;
    // Stores a sensor in the user's file: over the record of its number when `mettreAJour`
    // and there is one, else appended. False, the file untouched, when it is damaged or cannot
    // be written.
    bool Stocker(const EnregistrementCapteur& e, bool mettreAJour) const;
    // Rewrites the user's file after an edit: the edited record over the one of its number,
    // records numbered 255 or deleted dropped, the edited one appended when new and not
    // deleted. False, the file untouched, when it is damaged or cannot be written.
    bool Reecrire(const EnregistrementCapteur& e) const;
    // The first number 65536 + n (n from 1) that no sensor of either file bears.
    std::uint32_t PremierNumeroLibre() const;

private:
    QString fourni_;
    QString utilisateur_;
};

} // namespace pelavorine
