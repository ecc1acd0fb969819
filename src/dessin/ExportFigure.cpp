/*
 * Exports one curve window as a PNG, SVG or PDF file. The file's extension picks the format, and
 * the window must be open in the table of windows with a size inside the figure bounds. The
 * picture is then painted through DessinerFenetre into a buffer in memory, using a raster image,
 * an SVG generator or a PDF writer. The bytes reach the disk through EcrireAtomique only when
 * drawing succeeded and gave some bytes. Each failure returns false through Echec with a
 * translated French message.
 */
#include "dessin/ExportFigure.h"

#include "core/format/EcritureAtomique.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace pelavorine {

namespace {

// Gives the free functions below tr() under the translation context "ExportFigure".
struct Traduction {
    Q_DECLARE_TR_FUNCTIONS(ExportFigure)
};

// Stores the message only when the caller asked for one, and returns false so a caller can write
// `return Echec(...)`.
bool Echec(QString* erreur, const QString& message) {
    if (erreur) *erreur = message;
    return false;
}

// The resolution of SVG and PDF output; for the PDF page it turns pixels into points, so 1600
// pixels become 1600 × 72 / 96 = 1200 points.
constexpr double DpiFigure = 96.0;

} // namespace

FormatFigure FormatDeFichier(const QString& chemin) {
    // suffix() is the text after the last dot, lowercased here: "fig.v2.PNG" gives Png, and a name
    // without a dot gives Aucun.
    const QString extension = QFileInfo(chemin).suffix().toLower();
    if (extension == QLatin1String("png")) return FormatFigure::Png;
    if (extension == QLatin1String("svg")) return FormatFigure::Svg;
    if (extension == QLatin1String("pdf")) return FormatFigure::Pdf;
    return FormatFigure::Aucun;
}

QSize LireTailleFigure(const QString& texte) {
    // One to six digits on each side of x, X or ×, with spaces allowed around them: " 800 × 600 "
    // is read, while seven digits or a missing number do not match.
    static const QRegularExpression forme(
        QStringLiteral("^\\s*(\\d{1,6})\\s*[xX×]\\s*(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch()) return {};
    // Six digits cannot overflow toInt, so only the bounds can reject the size: "50x50" is
    // narrower than 60 and gives an empty size.
    const QSize taille(m.captured(1).toInt(), m.captured(2).toInt());
    if (taille.width() < TailleFigureMinimale.width() ||
        taille.height() < TailleFigureMinimale.height() ||
        taille.width() > TailleFigureMaximale.width() ||
        taille.height() > TailleFigureMaximale.height())
        return {};
    return taille;
}

bool ExporterFigure(Travail& travail, int numero, QSize taille, const QString& chemin,
                    const OptionsDessin& options, QString* erreur) {
    using T = Traduction;
    const FormatFigure format = FormatDeFichier(chemin);
    if (format == FormatFigure::Aucun)
        return Echec(erreur, T::tr("Format de figure inconnu : « %1 » (PNG, SVG ou PDF)")
                                 .arg(QFileInfo(chemin).fileName()));
    const DonneesFenetre* f = travail.TableDesFenetres().Donnees(numero);
    if (!f) return Echec(erreur, T::tr("La fenêtre n° %1 n'est pas ouverte").arg(numero));
    // The bounds are checked here as well, for sizes that did not come through LireTailleFigure.
    if (taille.width() < TailleFigureMinimale.width() ||
        taille.height() < TailleFigureMinimale.height() ||
        taille.width() > TailleFigureMaximale.width() ||
        taille.height() > TailleFigureMaximale.height())
        return Echec(erreur, T::tr("Taille de figure impossible : %1 × %2 (de %3 × %4 à %5 × %6)")
                                 .arg(taille.width())
                                 .arg(taille.height())
                                 .arg(TailleFigureMinimale.width())
                                 .arg(TailleFigureMinimale.height())
                                 .arg(TailleFigureMaximale.width())
                                 .arg(TailleFigureMaximale.height()));
    // The window's legend becomes the SVG and PDF title metadata.
    const QString titre = f->Legende();

    // Drawn in memory, then written beside its name and renamed over it once complete.
    QByteArray octets;
    QBuffer fichier(&octets);
    fichier.open(QIODevice::WriteOnly);
    bool ecrit = true;
    switch (format) {
    case FormatFigure::Png: {
        // An opaque white image, so the PNG has the window's background and no transparency.
        QImage image(taille, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is saved.
            QPainter peintre(&image);
            DessinerFenetre(peintre, travail, numero, taille, options);
        }
        ecrit = image.save(&fichier, "PNG");
        break;
    }
    case FormatFigure::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&fichier);
        svg.setSize(taille);
        svg.setViewBox(QRect(QPoint(0, 0), taille));
        svg.setResolution(static_cast<int>(DpiFigure));
        svg.setTitle(titre);
        svg.setDescription(QStringLiteral("Pelavorine"));
        QPainter peintre;
        // When begin fails nothing is drawn, and ecrit stays false so no file is written.
        ecrit = peintre.begin(&svg);
        if (ecrit) DessinerFenetre(peintre, travail, numero, taille, options);
        // end() completes the document in the buffer, so its result decides whether the bytes are
        // whole.
        if (ecrit) ecrit = peintre.end();
        break;
    }
    case FormatFigure::Pdf: {
        QPdfWriter pdf(&fichier);
        pdf.setResolution(static_cast<int>(DpiFigure));
        pdf.setCreator(QStringLiteral("Pelavorine"));
        pdf.setTitle(titre);
        // The page is the figure: its size in points at 96 pixels an inch, no margins.
        const QPageSize page(
            QSizeF(taille.width() * 72.0 / DpiFigure, taille.height() * 72.0 / DpiFigure),
            QPageSize::Point, QString(), QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter peintre;
        ecrit = peintre.begin(&pdf);
        if (ecrit) DessinerFenetre(peintre, travail, numero, taille, options);
        if (ecrit) ecrit = peintre.end();
        break;
    }
    // Aucun was already rejected above; this case only completes the switch.
    case FormatFigure::Aucun:
        break;
    }
    fichier.close();
    // A draw that reported success yet produced no bytes also counts as a failure.
    if (!ecrit || octets.isEmpty())
        return Echec(erreur, T::tr("Impossible de dessiner la figure %1").arg(chemin));
    // Any outcome other than Ecrit is a failure, and RaisonEcriture turns it into the text of the
    // message.
    if (const IssueEcriture issue = EcrireAtomique(chemin, octets); issue != IssueEcriture::Ecrit)
        return Echec(erreur, T::tr("Impossible d'écrire le fichier %1 : %2")
                                 .arg(chemin, RaisonEcriture(issue, chemin)));
    return true;
}

} // namespace pelavorine
