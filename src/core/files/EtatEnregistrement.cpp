#include "core/files/EtatEnregistrement.h"

#include "core/files/EnregistrementBureau.h"
#include "core/files/FichierTravail.h"
#include "core/files/InventaireFichier.h"
#include "core/travail/Travail.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <utility>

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

// The fields of a window that follow its size.
struct TailleFenetre {
    int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0; // a picture's scales
    int hauteurImage = 0;                          // a picture's height in pixels
};

void Echanger(DonneesFenetre& f, TailleFenetre& t) {
    std::swap(f.gauche, t.gauche);
    std::swap(f.haut, t.haut);
    std::swap(f.largeur, t.largeur);
    std::swap(f.hauteur, t.hauteur);
    if (!f.FenetreImage()) return;
    std::swap(f.echelleX.minimumManuel, t.xMin);
    std::swap(f.echelleX.maximumManuel, t.xMax);
    std::swap(f.echelleY.minimumManuel, t.yMin);
    std::swap(f.echelleY.maximumManuel, t.yMax);
    if (f.image) std::swap(f.image->hauteurImage, t.hauteurImage);
}

} // namespace

QByteArray EmpreinteTravail(Travail& travail) {
    // What follows a window's size is compared apart or not at all: its place, and for a
    // picture the scales and the picture's height in pixels, which the desk recomputes from
    // the calibration whenever the window is resized. They are exchanged for zeroes for the
    // time of the digest, then exchanged back.
    TableFenetres& table = travail.TableDesFenetres();
    std::array<TailleFenetre, TableFenetres::NbFenetres> tailles{};
    const auto echanger = [&table, &tailles] {
        for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
            if (DonneesFenetre* f = table.Donnees(n)) Echanger(*f, tailles[n - 1]);
    };
    echanger();
    const QString dossier = travail.fichierCourant.isEmpty()
                                ? QString()
                                : QFileInfo(travail.fichierCourant).absolutePath();
    const QByteArray octets = FichierTravail::Composer(
        travail, travail.conserves, travail.description, travail.fichierCompatible, dossier);
    echanger();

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
