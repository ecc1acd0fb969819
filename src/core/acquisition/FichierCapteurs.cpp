/*
 * Reads and writes the sensor files as flat arrays of fixed-size records, with record 0 as the
 * signature header. Every reader loads the whole file through Contenu and cuts record k out of it
 * with Enregistrement. LireFichier refuses a file on any flaw, while LireLisibles keeps whatever
 * reads. The queries over both files walk the user's file before the supplied one and keep the
 * first record of each number, so a user's record hides the supplied sensor of that number. Each
 * write goes through EcrireFichier, which rebuilds the whole user's file behind a fresh header.
 */
#include "core/acquisition/FichierCapteurs.h"

#include "core/format/EcritureAtomique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace pelavorine {

namespace {

constexpr int kTaille = EnregistrementCapteur::Taille;

// Nothing when the path is not a regular file (a folder, or absent) or cannot be opened. An empty
// file gives an empty array, not nothing.
std::optional<QByteArray> Contenu(const QString& chemin) {
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// Record k starts at byte k × kTaille. The readers' loops stop at size / kTaille, so a trailing
// partial record is never cut out here.
std::optional<EnregistrementCapteur> Enregistrement(const QByteArray& octets, qsizetype k) {
    return EnregistrementCapteur::Lire(octets.mid(k * kTaille, kTaille));
}

// A file whose record 0 does not read as the header is treated by every reader as holding no
// sensors.
bool Signe(const QByteArray& octets) {
    const auto premier = Enregistrement(octets, 0);
    return premier && premier->EstEnTete();
}

// The user's records once an edit has been made; nothing when the file is damaged (a missing
// file is an empty one).
std::optional<std::vector<EnregistrementCapteur>> Existants(const QString& chemin) {
    if (!QFileInfo::exists(chemin)) return std::vector<EnregistrementCapteur>{};
    return FichierCapteurs::LireFichier(chemin);
}

} // namespace

// A size that is not a whole number of records, or a single invalid record, rejects everything.
// This lets Stocker and Reecrire refuse to rewrite a file they would partly lose. Example: a file
// 3.5 records long gives nothing here, while LireLisibles gives its two sensor records.
std::optional<std::vector<EnregistrementCapteur>>
FichierCapteurs::LireFichier(const QString& chemin) {
    const auto octets = Contenu(chemin);
    if (!octets || octets->isEmpty() || octets->size() % kTaille != 0 || !Signe(*octets))
        return std::nullopt;
    std::vector<EnregistrementCapteur> capteurs;
    // k starts at 1 to pass over the header.
    for (qsizetype k = 1; k < octets->size() / kTaille; ++k) {
        auto e = Enregistrement(*octets, k);
        if (!e || !e->Valide()) return std::nullopt;
        capteurs.push_back(std::move(*e));
    }
    return capteurs;
}

std::vector<EnregistrementCapteur> FichierCapteurs::LireLisibles(const QString& chemin) {
    std::vector<EnregistrementCapteur> capteurs;
    const auto octets = Contenu(chemin);
    if (!octets || !Signe(*octets)) return capteurs;
    for (qsizetype k = 1; k < octets->size() / kTaille; ++k) {
        auto e = Enregistrement(*octets, k);
        if (e && e->Valide()) capteurs.push_back(std::move(*e));
    }
    return capteurs;
}

bool FichierCapteurs::EcrireFichier(const QString& chemin,
                                    const std::vector<EnregistrementCapteur>& capteurs) {
    // The folder chain is created first, so the user's file can go into a folder that does not
    // exist yet. A failure there shows up as a failed write.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QByteArray octets = EnregistrementCapteur::EnTete().Octets();
    for (const EnregistrementCapteur& e : capteurs)
        octets += e.Octets();
    return EcrireAtomique(chemin, octets) == IssueEcriture::Ecrit;
}

bool FichierCapteurs::CreerFichier(const QString& chemin) {
    return EcrireFichier(chemin, {});
}

// No Valide check is made here, and deleted records keep their index. The result × kTaille is
// therefore the record's byte offset in the file.
int FichierCapteurs::Position(const QString& chemin, std::uint32_t numero) {
    const auto octets = Contenu(chemin);
    if (!octets || !Signe(*octets)) return -1;
    for (qsizetype k = 1; k < octets->size() / kTaille; ++k) {
        const auto e = Enregistrement(*octets, k);
        if (e && !e->EstSupprime() && e->numero == numero) return static_cast<int>(k);
    }
    return -1;
}

QString FichierCapteurs::TexteNumero(std::uint32_t numero) {
    // Examples: 42 gives "0042", 65535 gives "65535", 123456 gives " 123456".
    const QString chiffres = QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
    return numero > 65535 ? QLatin1Char(' ') + chiffres : chiffres;
}

// The set of seen numbers is what lets the user's file win. A supplied record whose number was
// already listed from the user's file is skipped. The flag tells the files apart by comparing
// pointers.
std::vector<FichierCapteurs::Ligne> FichierCapteurs::Lister() const {
    std::vector<Ligne> lignes;
    std::set<std::uint32_t> vus;
    for (const QString* chemin : {&utilisateur_, &fourni_})
        for (const EnregistrementCapteur& e : LireLisibles(*chemin))
            if (e.EstListe() && vus.insert(e.numero).second)
                lignes.push_back({e.numero, e.description, chemin == &utilisateur_});
    return lignes;
}

std::vector<EnregistrementCapteur> FichierCapteurs::Capteurs() const {
    std::vector<EnregistrementCapteur> capteurs;
    std::set<std::uint32_t> vus;
    for (const QString* chemin : {&utilisateur_, &fourni_})
        for (EnregistrementCapteur& e : LireLisibles(*chemin))
            if (e.EstListe() && vus.insert(e.numero).second) capteurs.push_back(std::move(e));
    std::stable_sort(capteurs.begin(), capteurs.end(),
                     [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return capteurs;
}

// Only deleted records are passed over; EstListe is not applied. So a number that Lister leaves
// out can still be found here.
std::optional<EnregistrementCapteur> FichierCapteurs::Trouver(std::uint32_t numero) const {
    for (const QString* chemin : {&utilisateur_, &fourni_})
        for (EnregistrementCapteur& e : LireLisibles(*chemin))
            if (!e.EstSupprime() && e.numero == numero) return std::move(e);
    return std::nullopt;
}

// A missing user's file counts as empty, so the first call creates it. Without mettreAJour, a
// second record of the same number is appended, and the readers then return the first one.
bool FichierCapteurs::Stocker(const EnregistrementCapteur& e, bool mettreAJour) const {
    auto capteurs = Existants(utilisateur_);
    if (!capteurs) return false;
    const auto meme = std::find_if(capteurs->begin(), capteurs->end(), [&e](const auto& r) {
        return !r.EstSupprime() && r.numero == e.numero;
    });
    if (mettreAJour && meme != capteurs->end())
        *meme = e;
    else
        capteurs->push_back(e);
    return EcrireFichier(utilisateur_, *capteurs);
}

bool FichierCapteurs::Reecrire(const EnregistrementCapteur& e) const {
    const auto anciens = Existants(utilisateur_);
    if (!anciens) return false;
    std::vector<EnregistrementCapteur> capteurs;
    bool trouve = false;
    for (const EnregistrementCapteur& r : *anciens) {
        // Only the first live record of that number takes the edit. Later duplicates are kept as
        // they are.
        const bool edite = !trouve && !r.EstSupprime() && r.numero == e.numero;
        trouve = trouve || edite;
        const EnregistrementCapteur& garde = edite ? e : r;
        // The same filter applies to the edited record, so passing e marked deleted removes the
        // sensor from the file. Earlier deleted records are compacted away too.
        if (garde.numero != EnregistrementCapteur::Aucun && !garde.EstSupprime())
            capteurs.push_back(garde);
    }
    if (!trouve && !e.EstSupprime()) capteurs.push_back(e);
    return EcrireFichier(utilisateur_, capteurs);
}

std::uint32_t FichierCapteurs::PremierNumeroLibre() const {
    std::set<std::uint32_t> pris;
    for (const QString* chemin : {&utilisateur_, &fourni_})
        for (const EnregistrementCapteur& e : LireLisibles(*chemin))
            if (!e.EstSupprime()) pris.insert(e.numero);
    // The count starts just above BaseUtilisateur and counts every non-deleted number of both
    // files as taken. Example: when BaseUtilisateur + 1 and + 2 are taken, the result is + 3.
    std::uint32_t numero = EnregistrementCapteur::BaseUtilisateur + 1;
    while (pris.count(numero))
        ++numero;
    return numero;
}

} // namespace pelavorine
