/*
 * Lays out and prints the rows of the variables table in the 10-point Arial font of the page
 * frame. Mesures takes the row height, the width of "Z", the row pitch and the header band from
 * the surface, so Pages and Imprimer measure alike. TableDesVariables turns those sizes into a
 * page count and a number of rows per page. Imprimer prints the chosen range of pages once per
 * copy: on each page the framed band with the number, title and date, then that page's slice of
 * rows.
 */
#include "gui/tableur/ImpressionTableVariables.h"

#include "core/tableur/TableDesVariables.h"
#include "gui/ui/CadrePage.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace pelavorine {

namespace {

// The one point size used both to measure the rows and to draw them.
constexpr double kPoints = 10;

// What the rows are measured by in the printer's font: the height h and width of "Z", the
// pitch of the rows (1.5 h) and the band above them (three heights of the title).
struct Mesures {
    Mesures(const QPaintDevice& surface, const QString& titre) {
        const QFontMetrics m(CadrePage::Arial(kPoints), &surface);
        h = m.boundingRect(QLatin1Char('Z')).height();
        z = m.horizontalAdvance(QLatin1Char('Z'));
        // Rounded and kept at 1 or more, so a font measured 0 high still gives the rows a pitch: h
        // = 13 gives lround(19.5) = 20.
        pas = std::max(static_cast<int>(std::lround(1.5 * h)), 1);
        bande = 3 * m.boundingRect(titre).height();
        ascent = m.ascent();
    }
    int h;
    int z;
    int pas;
    int bande;
    int ascent;
};

} // namespace

ImpressionTableVariables::ImpressionTableVariables(QString titre, std::vector<QStringList> lignes)
    : titre_(std::move(titre)), lignes_(std::move(lignes)) {}

int ImpressionTableVariables::Pages(const QPaintDevice& surface) const {
    const Mesures m(surface, titre_);
    // Built from the same Mesures as Imprimer, so the count offered before printing matches the
    // pages drawn.
    return TableDesVariables::PagesImprimees(static_cast<int>(lignes_.size()), surface.height(),
                                             m.bande, m.pas);
}

bool ImpressionTableVariables::Imprimer(QPrinter& imprimante, int premiere, int derniere,
                                        int copies) const {
    imprimante.setDocName(titre_);
    QPainter peintre;
    if (!peintre.begin(&imprimante)) return false;
    peintre.setFont(CadrePage::Arial(kPoints));
    const Mesures m(imprimante, titre_);
    const int largeur = imprimante.width();
    const int hauteur = imprimante.height();
    const int total = Pages(imprimante);
    const int parPage = TableDesVariables::LignesParPage(hauteur, m.bande, m.pas);
    const QString date =
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
    // The range is clamped to 1..total. A range emptied by the clamp draws no page, but the
    // painter is still ended and its result returned.
    premiere = std::max(premiere, 1);
    derniere = std::min(derniere, total);
    MiseEnPage numerotation = CadrePage::PageDe(imprimante);
    numerotation.total = total;
    // A new sheet is asked before every page except the job's very first, copies included, so each
    // copy after the first starts on a fresh sheet.
    bool nouvelle = false;
    for (int copie = 0; copie < copies; ++copie)
        for (int p = premiere; p <= derniere; ++p) {
            if (nouvelle && !imprimante.newPage()) {
                imprimante.abort();
                return false;
            }
            nouvelle = true;
            numerotation.numero = p;
            peintre.setPen(Qt::black);
            peintre.setBrush(Qt::NoBrush);
            peintre.drawRect(0, 0, largeur - 1, m.bande);
            // The page number's baseline sits one height below the top: h = 13 and ascent 11 put
            // it at y = 24.
            const int ligneBande = m.h + m.ascent;
            peintre.drawText(2 * m.z, ligneBande,
                             QCoreApplication::translate("ImpressionTableVariables", "Page ") +
                                 numerotation.TexteNumero());
            const QRect bande(0, m.h, largeur, m.bande - m.h);
            peintre.drawText(bande, Qt::AlignHCenter | Qt::AlignTop, titre_);
            peintre.drawText(bande, Qt::AlignRight | Qt::AlignTop, date);

            // Page p holds the rows from (p-1)*parPage, up to parPage of them, and the last page
            // holds fewer. With 25 per page and 60 rows, page 3 holds rows 50 to 59.
            const int debut = (p - 1) * parPage;
            const int fin = std::min(debut + parPage, static_cast<int>(lignes_.size()));
            for (int r = debut; r < fin; ++r) {
                const QStringList& cellules = lignes_[static_cast<std::size_t>(r)];
                const int y = m.bande + (r - debut) * m.pas + m.ascent;
                // Kept at 1 or more so the division stays defined. Cell c starts at c/n of the
                // width plus two "Z": with a width of 3000 and 4 cells, cell 2 starts at 1500 +
                // 2z.
                const int n = std::max<int>(static_cast<int>(cellules.size()), 1);
                for (int c = 0; c < cellules.size(); ++c)
                    peintre.drawText(c * largeur / n + 2 * m.z, y, cellules[c]);
            }
            // The rows printed framed with the band, down to the last one's foot.
            peintre.drawRect(0, 0, largeur - 1, m.bande + m.pas * (fin - debut));
        }
    return peintre.end();
}

} // namespace pelavorine
