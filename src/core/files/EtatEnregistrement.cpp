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

// The windows' places as parts of the desk's client area, then that area itself in pixels.
QList<QRectF> Places(const Travail& travail) {
    QList<QRectF> places;
    const TableFenetres& table = travail.TableDesFenetres();
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        places << (table.Existe(n) ? PlaceRelative(*table.Donnees(n), travail.bureau) : QRectF());
    places << QRectF(0, 0, travail.bureau.largeurClient, travail.bureau.hauteurClient);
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
    // What follows a window's size is compared apart or not at all: its place, and for a
    // picture the scales and the picture's height in pixels, which the desk recomputes from
    // the calibration whenever the window is resized. They are left out of the bytes for the
    // time of the digest.
    struct Taille {
        std::array<int, 4> place{};
        std::array<double, 4> echelles{};
        int hauteurImage = 0;
    };
    TableFenetres& table = travail.TableDesFenetres();
    std::array<Taille, TableFenetres::NbFenetres> tailles{};
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* f = table.Donnees(n)) {
            Taille& t = tailles[n - 1];
            t.place = {f->gauche, f->haut, f->largeur, f->hauteur};
            f->gauche = f->haut = f->largeur = f->hauteur = 0;
            if (!f->FenetreImage()) continue;
            t.echelles = {f->echelleX.minimumManuel, f->echelleX.maximumManuel,
                          f->echelleY.minimumManuel, f->echelleY.maximumManuel};
            f->echelleX.minimumManuel = f->echelleX.maximumManuel = 0;
            f->echelleY.minimumManuel = f->echelleY.maximumManuel = 0;
            if (f->image) {
                t.hauteurImage = f->image->hauteurImage;
                f->image->hauteurImage = 0;
            }
        }
    const QString dossier = travail.fichierCourant.isEmpty()
                                ? QString()
                                : QFileInfo(travail.fichierCourant).absolutePath();
    const QByteArray octets = FichierTravail::Composer(
        travail, travail.conserves, travail.description, travail.fichierCompatible, dossier);
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* f = table.Donnees(n)) {
            const Taille& t = tailles[n - 1];
            f->gauche = t.place[0];
            f->haut = t.place[1];
            f->largeur = t.place[2];
            f->hauteur = t.place[3];
            if (!f->FenetreImage()) continue;
            f->echelleX.minimumManuel = t.echelles[0];
            f->echelleX.maximumManuel = t.echelles[1];
            f->echelleY.minimumManuel = t.echelles[2];
            f->echelleY.maximumManuel = t.echelles[3];
            if (f->image) f->image->hauteurImage = t.hauteurImage;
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
    const QList<QRectF>& notees = travail.placesEnregistrees;
    if (notees.size() != places.size()) return false;
    const bool memeBureau = places.back() == notees.back();
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        // A picture's window keeps its picture's proportions: on a desk of another size it
        // takes another share of it.
        const DonneesFenetre* f = travail.TableDesFenetres().Donnees(n);
        if (!memeBureau && f && f->FenetreImage()) continue;
        if (Deplacee(places[n - 1], notees[n - 1])) return true;
    }
    return false;
}

} // namespace pelavorine
