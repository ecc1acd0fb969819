#include "core/files/EtatEnregistrement.h"

#include "core/files/EnregistrementBureau.h"
#include "core/files/FichierTravail.h"
#include "core/files/InventaireFichier.h"
#include "core/travail/Travail.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace pelavorine {

namespace {

// A window's place as parts of the desk's client area.
QRectF PlaceRelative(const DonneesFenetre& f, const EtatBureau& bureau) {
    const double l = std::max(bureau.largeurClient, 1);
    const double h = std::max(bureau.hauteurClient, 1);
    return {f.gauche / l, f.haut / h, f.largeur / l, f.hauteur / h};
}

QList<QRectF> Places(const Travail& travail) {
    QList<QRectF> places;
    const TableFenetres& table = travail.TableDesFenetres();
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        places << (table.Existe(n) ? PlaceRelative(*table.Donnees(n), travail.bureau) : QRectF());
    return places;
}

// Two places differ by more than the rounding of windows that followed the desk's size.
bool Deplacee(const QRectF& a, const QRectF& b) {
    constexpr double kTolerance = 0.005;
    return std::abs(a.left() - b.left()) > kTolerance || std::abs(a.top() - b.top()) > kTolerance ||
           std::abs(a.width() - b.width()) > kTolerance ||
           std::abs(a.height() - b.height()) > kTolerance;
}

} // namespace

QByteArray EmpreinteTravail(Travail& travail) {
    // The places are compared apart: they are left out of the bytes for the time of the digest.
    TableFenetres& table = travail.TableDesFenetres();
    std::array<std::array<int, 4>, TableFenetres::NbFenetres> places{};
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* f = table.Donnees(n)) {
            places[n - 1] = {f->gauche, f->haut, f->largeur, f->hauteur};
            f->gauche = f->haut = f->largeur = f->hauteur = 0;
        }
    const QString dossier = travail.fichierCourant.isEmpty()
                                ? QString()
                                : QFileInfo(travail.fichierCourant).absolutePath();
    const QByteArray octets = FichierTravail::Composer(
        travail, travail.conserves, travail.description, travail.fichierCompatible, dossier);
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* f = table.Donnees(n)) {
            const auto& p = places[n - 1];
            f->gauche = p[0];
            f->haut = p[1];
            f->largeur = p[2];
            f->hauteur = p[3];
        }

    const InventaireFichier inventaire = InventorierOctets(octets);
    QCryptographicHash empreinte(QCryptographicHash::Sha256);
    qsizetype debut = 0;
    const auto& enregistrements = inventaire.enregistrements;
    for (std::size_t i = 0; i < enregistrements.size(); ++i) {
        if (enregistrements[i].entete.type != EnregistrementBureau::Type) continue;
        const qsizetype fin =
            i + 1 < enregistrements.size() ? enregistrements[i + 1].position : octets.size();
        empreinte.addData(
            QByteArrayView(octets).sliced(debut, enregistrements[i].position - debut));
        debut = fin;
    }
    empreinte.addData(QByteArrayView(octets).sliced(debut));
    return empreinte.result();
}

void NoterTravailAJour(Travail& travail) {
    travail.modifie = false;
    travail.empreinteEnregistree = EmpreinteTravail(travail);
    travail.placesEnregistrees = Places(travail);
}

bool TravailModifie(Travail& travail) {
    if (travail.modifie) return true;
    // Nothing noted yet (a work no one has begun): the flag alone tells.
    if (travail.empreinteEnregistree.isEmpty()) return false;
    if (EmpreinteTravail(travail) != travail.empreinteEnregistree) return true;
    const QList<QRectF> places = Places(travail);
    for (qsizetype i = 0; i < places.size() && i < travail.placesEnregistrees.size(); ++i)
        if (Deplacee(places[i], travail.placesEnregistrees[i])) return true;
    return false;
}

} // namespace pelavorine
