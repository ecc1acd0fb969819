#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace pelavorine {

class TableFenetres;

// What the print dialog chooses: the five options kept as default bits in the settings, the
// parts of the document, the windows, the copies and the orientation.
struct OptionsImpression {
    // Bits of the settings value: noir et blanc set = checked; the four others set =
    // unchecked.
    enum Bit : int {
        BitNoirEtBlanc = 0x01,
        BitSansTitreGeneral = 0x02,
        BitSansTitreFenetres = 0x04,
        BitSansNumeroFenetres = 0x08,
        BitSansGrilles = 0x10,
    };
    bool noirEtBlanc = false;
    bool grilles = true;
    bool titreGeneral = true;
    bool titreFenetres = true;
    bool numeroFenetres = true;

    bool courbes = true;
    bool calculs = false;
    bool parametrage = false;
    bool notes = false;

    int fenetre = 0; // 0: "Totalité", else the window's number
    int copies = 1;  // 1..99
    bool paysage = false;

    static constexpr int CopiesMax = 99;

    // The five options from the settings' bits (the rest unchanged), and back.
    void LireBits(int bits);
    int Bits() const;
};

// The windows part of a print-out, without drawing.
namespace impression {

// "Totalité", then the caption of each open window with its number.
std::vector<std::pair<QString, int>> ListeFenetres(const TableFenetres& table);
QString Totalite();

// The windows printed, in activation order: the one chosen (`choisie` above 0, when open);
// with "Totalité" (0) the current window alone when it is full-screen, otherwise every open
// window.
std::vector<int> FenetresImprimees(const TableFenetres& table, int choisie);

// A window's rectangle on the screen, in the desk's client area (`client` for a window shown
// full-screen).
QRect RectangleEcran(const TableFenetres& table, int numero, const QSize& client);

struct PlaceFenetre {
    int numero = 0;
    QRect rectangle; // on the page, in dots, below its caption bar
};

// Lays the windows out in the usable area of the page, under a caption bar of hauteurBarre
// dots: the area keeps the aspect ratio of the windows' bounding box and is centred across
// the page, its top hauteurBarre below `haut`; one window fills it, several keep their
// places and sizes scaled.
struct Disposition {
    QRect zone;
    std::vector<PlaceFenetre> fenetres;
};
Disposition Disposer(const std::vector<std::pair<int, QRect>>& ecrans, int largeurPage, int haut,
                     int largeurUtile, int hauteurUtile, int hauteurBarre);

// The caption written in a window's caption bar: without the window's number, the text up to
// and including the first ":" goes (and the blanks after it); a caption wider than `largeur`
// gets "..." and loses characters before the dots until it fits.
QString TexteBarre(const QString& legende, bool avecNumero, int largeur,
                   const std::function<int(const QString&)>& mesure);

// The dots of the caption bar from the height of its font: round(1.35 × height) − 2.
int HauteurBarre(int hauteurPolice);

} // namespace impression

} // namespace pelavorine
