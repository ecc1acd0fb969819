/*
 * Computes the windows part of a print-out without drawing. OptionsImpression turns its five
 * options into the settings bits and back. The impression functions choose the window numbers to
 * print and give each one's rectangle on the screen. Disposer then takes those numbers paired with
 * their rectangles and scales them into the page's usable area, and TexteBarre and HauteurBarre
 * size each caption bar. TableFenetres is only read.
 */
#include "core/windows/ImpressionFenetres.h"

#include "core/windows/EtatBureau.h"
#include "core/windows/TableFenetres.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace pelavorine {

// Only these five options change. The four "Sans" bits are inverted, so bits 0 gives colour with
// both titles, the numbers and the grids all shown.
void OptionsImpression::LireBits(int bits) {
    noirEtBlanc = (bits & BitNoirEtBlanc) != 0;
    titreGeneral = (bits & BitSansTitreGeneral) == 0;
    titreFenetres = (bits & BitSansTitreFenetres) == 0;
    numeroFenetres = (bits & BitSansNumeroFenetres) == 0;
    grilles = (bits & BitSansGrilles) == 0;
}

// Inverse of LireBits: the default options give 0, and LireBits(Bits()) leaves the five values as
// they were.
int OptionsImpression::Bits() const {
    return (noirEtBlanc ? BitNoirEtBlanc : 0) | (titreGeneral ? 0 : BitSansTitreGeneral) |
           (titreFenetres ? 0 : BitSansTitreFenetres) |
           (numeroFenetres ? 0 : BitSansNumeroFenetres) | (grilles ? 0 : BitSansGrilles);
}

namespace impression {

namespace {

// Rounds to the nearest integer and clamps to -32000..32000, so a scaled coordinate far off the
// page stays bounded; 40000.4 gives 32000.
int Borne(double v) {
    return static_cast<int>(std::clamp(std::lround(v), -32000L, 32000L));
}

} // namespace

QString Totalite() {
    return QCoreApplication::translate("ImpressionFenetres", "Totalité");
}

std::vector<std::pair<QString, int>> ListeFenetres(const TableFenetres& table) {
    // The numbers travel with the captions: a user title may end with any character.
    std::vector<std::pair<QString, int>> liste{{Totalite(), 0}};
    // Numbers 1 to NbFenetres are scanned in order. Only those with data get an entry, after the
    // "Totalité" entry at 0.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (const DonneesFenetre* f = table.Donnees(n)) liste.emplace_back(f->Legende(), n);
    return liste;
}

std::vector<int> FenetresImprimees(const TableFenetres& table, int choisie) {
    // A chosen window that is not open gives an empty list; it does not fall back to the other
    // windows.
    if (choisie > 0) {
        if (table.Donnees(choisie)) return {choisie};
        return {};
    }
    const int courante = table.FenetreCourante();
    // With "Totalité", a maximised current window hides the others, so it is printed alone.
    if (const DonneesFenetre* f = table.Donnees(courante); f && f->etat == EtatBureau::Maximise)
        return {courante};
    std::vector<int> liste;
    // Each character of the ring becomes a number by subtracting 48, the code of '0', so '3' gives
    // 3. Characters whose number has no data are skipped, so the list keeps the ring's order.
    for (const QChar c : table.Anneau()) {
        const int n = c.unicode() - 48;
        if (table.Donnees(n)) liste.push_back(n);
    }
    return liste;
}

QRect RectangleEcran(const TableFenetres& table, int numero, const QSize& client) {
    const DonneesFenetre* f = table.Donnees(numero);
    if (!f) return {};
    // A maximised window covers the whole client area from the origin, whatever position is
    // stored.
    if (f->etat == EtatBureau::Maximise) return QRect(QPoint(0, 0), client);
    // Width and height are raised to at least 1, so a collapsed window still counts in Disposer's
    // bounding box.
    return QRect(f->gauche, f->haut, std::max(f->largeur, 1), std::max(f->hauteur, 1));
}

Disposition Disposer(const std::vector<std::pair<int, QRect>>& ecrans, int largeurPage, int haut,
                     int largeurUtile, int hauteurUtile, int hauteurBarre) {
    Disposition d;
    if (ecrans.empty()) return d;
    // A default QRect is null, and uniting it with a rectangle returns that rectangle, so the box
    // starts from the first window.
    QRect boite;
    for (const auto& e : ecrans)
        boite = boite.united(e.second);
    const double w = std::max(boite.width(), 1);
    const double h = std::max(boite.height(), 1);
    int largeur = largeurUtile;
    int hauteur = hauteurUtile - hauteurBarre;
    // When the area is relatively wider than the box, the height is kept and the width shrunk;
    // otherwise the reverse. Example: a 400×200 box in 1000×600 gives 1.67 < 2, so hauteur =
    // round(1000×200/400) = 500.
    if (static_cast<double>(largeur) / std::max(hauteur, 1) > w / h)
        largeur = static_cast<int>(std::lround(hauteur * w / h));
    else
        hauteur = static_cast<int>(std::lround(largeur * h / w));
    // Centred across the full page width, not the usable width, and placed just below the caption
    // bar.
    d.zone = QRect((largeurPage - largeur) / 2, haut + hauteurBarre, largeur, hauteur);

    // A single window takes the zone exactly, with no rounding of its own.
    if (ecrans.size() == 1) {
        d.fenetres.push_back({ecrans.front().first, d.zone});
        return d;
    }
    // Each window's offset from the box's top-left corner and its size are scaled by these
    // factors, which keeps the windows' relative layout.
    const double fx = largeur / w;
    const double fy = hauteur / h;
    for (const auto& [numero, r] : ecrans) {
        const QRect place(d.zone.left() + Borne((r.left() - boite.left()) * fx),
                          d.zone.top() + Borne((r.top() - boite.top()) * fy), Borne(r.width() * fx),
                          Borne(r.height() * fy));
        d.fenetres.push_back({numero, place});
    }
    return d;
}

QString TexteBarre(const QString& legende, bool avecNumero, int largeur,
                   const std::function<int(const QString&)>& mesure) {
    QString texte = legende;
    // "3: Courbes" becomes "Courbes". A caption without a colon is kept whole.
    if (!avecNumero) {
        const qsizetype deuxPoints = texte.indexOf(QLatin1Char(':'));
        if (deuxPoints >= 0) texte = texte.mid(deuxPoints + 1).trimmed();
    }
    if (mesure(texte) <= largeur) return texte;
    const QString points = QStringLiteral("...");
    // Characters come off the end one at a time, with a measurement each time. If nothing fits,
    // the result is "..." alone, even when that is wider than largeur.
    while (!texte.isEmpty() && mesure(texte + points) > largeur)
        texte.chop(1);
    return texte + points;
}

int HauteurBarre(int hauteurPolice) {
    // A font height of 20 gives round(27) − 2 = 25.
    return static_cast<int>(std::lround(1.35 * hauteurPolice)) - 2;
}

} // namespace impression

} // namespace pelavorine
