#pragma once

#include <QDate>
#include <QRect>
#include <QString>

namespace pelavorine {

// A text line of a print-out with its markers read: a leading "@" writes it in bold, then a
// leading "_" underlines it; the markers are not printed. At most 80 characters are kept.
struct TexteMarque {
    static constexpr int LongueurMax = 80;
    QString texte;
    bool gras = false;
    bool souligne = false;
    static TexteMarque Lire(const QString& texte);
};

// What the text writer needs from the surface it writes on: the height of a line (the height
// of "X" in the current font), the width of a text, the drawing itself (skipped on pages that
// are not shown) and a new page (the page set up again, its frame drawn).
class SurfaceTexte {
public:
    virtual ~SurfaceTexte() = default;
    virtual int HauteurLigne() const = 0;
    virtual int Largeur(const TexteMarque& texte) const = 0;
    virtual void Dessiner(int x, int y, const TexteMarque& texte) = 0;
    virtual void NouvellePage() = 0;
};

// The page of every print-out, without drawing: millimetres in printer dots, the frame inset
// from the page's edges, the band of the general title, the margins and the usable area, the
// text cursor and its page breaks, the page number. Sizes are in device dots of the printable
// area; the views measure the texts (the title's "X") and draw.
class MiseEnPage {
public:
    static constexpr double MargeMm = 8.0;        // left and top of the text
    static constexpr double RetraitCadreMm = 3.0; // the frame, on each side
    // The general title keeps this much of the file name, and its date only when it is then
    // no longer than the second length.
    static constexpr int LongueurNomTitre = 80;
    static constexpr int LongueurTitreDate = 60;

    // largeur × hauteur: the printable area; dpiX, dpiY: its resolution.
    MiseEnPage(int largeur, int hauteur, double dpiX, double dpiY);

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }
    // round(dpi / 25.4 × mm), across and down the page.
    int MmX(double mm) const;
    int MmY(double mm) const;

    // The title's height from the height of "X" in its font (1.8 times, rounded).
    static int HauteurTitre(int hauteurX);
    // Sets the page up under a title of that height (0 without a title): the margins and the
    // usable area, the cursor at the top left of the text.
    void Preparer(int hauteurTitre);
    int HauteurTitre() const { return hauteurTitre_; }
    int X0() const { return x0_; }
    int Y0() const { return y0_; }
    int LargeurUtile() const { return largeurUtile_; }
    int HauteurUtile() const { return hauteurUtile_; }

    // The frame (its pen half a millimetre, at least one dot), the band the title is centred
    // in (from the frame's top to just above the text; the title's underline, a quarter of a
    // millimetre, runs along its bottom), and the corner where the page number goes.
    QRect Cadre() const;
    int EpaisseurCadre() const;
    QRect BandeTitre() const;
    int EpaisseurSoulignement() const;
    QRect ZoneNumero() const; // the number is written at its bottom right

    // The text cursor. A line of that height no longer fits above the bottom of the usable
    // area: the caller starts a new page first.
    int x = 0;
    int y = 0;
    bool Deborde(int hauteurLigne) const;
    // The next line: x back to the margin, y down by n lines of that height.
    void ALaLigne(int hauteurLigne, int n = 1);

    // The text writer. Writes the text (markers read) at x millimetres from the page's left
    // edge, or at the cursor when x is 0; a line that would pass the bottom of the usable area
    // goes to a new page first. With finLigne the cursor goes to the start of the next line,
    // otherwise just after the text.
    void Ecrire(SurfaceTexte& surface, const QString& texte, bool finLigne, double xMm = 0);
    // Down n lines, to a new page when the next line would no longer fit.
    void NouvelleLigne(SurfaceTexte& surface, int n = 1);
    // x to the next multiple of `pasMm` millimetres from the margin.
    void Tabulation(double pasMm);

    // Page numbers: the number alone, or "n/total" once the total is known (above 0).
    int numero = 1;
    int total = 0;
    QString TexteNumero() const;
    // The next page: its number, and the page set up again as the last one.
    void PageSuivante();

    // "PELAVORINE 2003", then "  -  Fichier " and the file name (its first 80 characters)
    // when there is one, then "       Le " and the date when the title is still at most 60
    // characters long.
    static QString TitreGeneral(const QString& fichier, const QDate& date);
    // What a print-out that the printer refuses shows.
    static QString MessageErreur(); // "Imprimante non disponible ou en erreur"

private:
    int largeur_;
    int hauteur_;
    double dpiX_;
    double dpiY_;
    int hauteurTitre_ = 0;
    int x0_ = 0;
    int y0_ = 0;
    int largeurUtile_ = 0;
    int hauteurUtile_ = 0;
};

} // namespace pelavorine
