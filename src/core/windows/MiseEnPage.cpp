/*
 * Lays out printed text on pages measured in device dots. MiseEnPage converts millimetres to dots
 * with the horizontal and vertical resolutions, and keeps a writing position x, y inside the
 * margins below a title band. It asks a SurfaceTexte to draw, to measure and to start new pages.
 * Preparer must run again once the title height is known, and PageSuivante reruns it with that
 * same height. TexteMarque reads a leading '@' and '_' as bold and underline marks.
 */
#include "core/windows/MiseEnPage.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("MiseEnPage", texte);
}

int Arrondi(double x) {
    return static_cast<int>(std::lround(x));
}

} // namespace

// The text is cut before the marks are removed, so the marks count in the length. '@' must come
// before '_': "_@x" gives underlined "@x".
TexteMarque TexteMarque::Lire(const QString& texte) {
    TexteMarque t;
    t.texte = texte.left(LongueurMax);
    if (t.texte.startsWith(QLatin1Char('@'))) {
        t.gras = true;
        t.texte.remove(0, 1);
    }
    if (t.texte.startsWith(QLatin1Char('_'))) {
        t.souligne = true;
        t.texte.remove(0, 1);
    }
    return t;
}

MiseEnPage::MiseEnPage(int largeur, int hauteur, double dpiX, double dpiY)
    : largeur_(largeur), hauteur_(hauteur), dpiX_(dpiX), dpiY_(dpiY) {
    // Starts with no title band; Preparer must run again with the title's height.
    Preparer(0);
}

int MiseEnPage::MmX(double mm) const {
    // At 300 dpi, 10 mm gives round(118.11) = 118.
    return Arrondi(dpiX_ / 25.4 * mm);
}

int MiseEnPage::MmY(double mm) const {
    return Arrondi(dpiY_ / 25.4 * mm);
}

// An x-height of 20 gives 36.
int MiseEnPage::HauteurTitre(int hauteurX) {
    return Arrondi(1.8 * hauteurX);
}

void MiseEnPage::Preparer(int hauteurTitre) {
    hauteurTitre_ = std::max(hauteurTitre, 0);
    x0_ = MmX(MargeMm);
    // The origin is one margin in from the left and top, the top lowered by the title band. The
    // usable area loses both margins and the band.
    y0_ = MmY(MargeMm) + hauteurTitre_;
    largeurUtile_ = largeur_ - MmX(2 * MargeMm);
    hauteurUtile_ = hauteur_ - MmY(2 * MargeMm) - hauteurTitre_;
    x = x0_;
    y = y0_;
}

QRect MiseEnPage::Cadre() const {
    const int dx = MmX(RetraitCadreMm);
    const int dy = MmY(RetraitCadreMm);
    // The frame is inset by RetraitCadreMm on every side, and its size is never negative.
    return QRect(dx, dy, std::max(largeur_ - 2 * dx, 0), std::max(hauteur_ - 2 * dy, 0));
}

int MiseEnPage::EpaisseurCadre() const {
    return std::max(MmX(0.5), 1);
}

QRect MiseEnPage::BandeTitre() const {
    const QRect cadre = Cadre();
    // The text starts a millimetre below the underline.
    const int bas = std::max(y0_ - MmY(1), cadre.top());
    return QRect(cadre.left(), cadre.top(), cadre.width(), bas - cadre.top());
}

int MiseEnPage::EpaisseurSoulignement() const {
    return std::max(MmY(0.25), 1);
}

QRect MiseEnPage::ZoneNumero() const {
    return Cadre().adjusted(MmX(2), MmY(1), -MmX(2), -MmY(1));
}

bool MiseEnPage::Deborde(int hauteurLigne) const {
    // True when a line of this height would end below the usable area.
    return y + hauteurLigne > y0_ + hauteurUtile_;
}

void MiseEnPage::ALaLigne(int hauteurLigne, int n) {
    x = x0_;
    y += n * hauteurLigne;
}

void MiseEnPage::Ecrire(SurfaceTexte& surface, const QString& texte, bool finLigne, double xMm) {
    const TexteMarque t = TexteMarque::Lire(texte);
    const int hauteur = surface.HauteurLigne();
    // The test comes before drawing, so a line that does not fit is sent to a new page first.
    if (Deborde(hauteur)) surface.NouvellePage();
    // A positive column is measured from the page's left edge, not from the margin.
    if (xMm > 0) x = MmX(xMm);
    surface.Dessiner(x, y, t);
    // Without an end of line, x moves past the text, so the next call continues on the same line.
    if (finLigne)
        ALaLigne(hauteur);
    else
        x += surface.Largeur(t);
}

void MiseEnPage::NouvelleLigne(SurfaceTexte& surface, int n) {
    const int hauteur = surface.HauteurLigne();
    // The n lines are skipped first; only then is the page checked.
    ALaLigne(hauteur, n);
    if (Deborde(hauteur)) surface.NouvellePage();
}

void MiseEnPage::Tabulation(double pasMm) {
    const int pas = MmX(pasMm);
    if (pas <= 0) return;
    const int ecart = std::max(x - x0_, 0);
    // Moves to the next multiple of the step beyond the margin, always forward: with a step of
    // 100, an offset of 250 gives 300, and 300 gives 400.
    x = x0_ + (ecart / pas + 1) * pas;
}

QString MiseEnPage::TexteNumero() const {
    const QString n = QString::number(numero);
    // Gives "3/7" when the total is known, otherwise "3".
    return total > 0 ? n + QLatin1Char('/') + QString::number(total) : n;
}

void MiseEnPage::PageSuivante() {
    ++numero;
    Preparer(hauteurTitre_);
}

QString MiseEnPage::TitreGeneral(const QString& fichier, const QDate& date) {
    QString titre = QStringLiteral("PELAVORINE 2003");
    if (!fichier.isEmpty()) titre += Tr("  -  Fichier ") + fichier.left(LongueurNomTitre);
    // The file name is cut to LongueurNomTitre, and the date is added only while the title is at
    // most LongueurTitreDate characters long.
    if (titre.size() <= LongueurTitreDate)
        titre += Tr("       Le ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    return titre;
}

QString MiseEnPage::MessageErreur() {
    return Tr("Imprimante non disponible ou en erreur");
}

} // namespace pelavorine
