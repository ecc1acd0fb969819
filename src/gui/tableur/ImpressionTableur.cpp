/*
 * Prints the block of the spreadsheet chosen at construction as a grid of pages. PaginationTableur
 * is built from the surface's size and resolution and gives the page count, the rows per page and
 * the column widths; Pages and Imprimer build it the same way. For each page Imprimer prepares and
 * frames the page through CadrePage. PageTableur then draws the grid lines, the three header rows,
 * the point numbers and the texts of that page's slice of the block. The pages run across the
 * column pages before going down, and each copy repeats them all.
 */
#include "gui/tableur/ImpressionTableur.h"

#include "core/tableur/PaginationTableur.h"
#include "gui/ui/CadrePage.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace pelavorine {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("ImpressionTableur", texte);
}

// Pages and Imprimer both build their layout through this, so they agree on the page count.
PaginationTableur PaginationDe(const QPaintDevice& surface) {
    return PaginationTableur(surface.width(), surface.height(), surface.logicalDpiX(),
                             surface.logicalDpiY());
}

// One page of the block: row page i and column page j (from 0), at the page's text origin.
class PageTableur {
public:
    PageTableur(QPainter& peintre, const Tableur& tableur, const PaginationTableur& pagination,
                const MiseEnPage& page)
        : peintre_(peintre), tableur_(tableur), p_(pagination), page_(page), marge_(page.MmX(2)) {}

    // Each step of j moves ColonnesParPage columns further and each step of i moves LignesParPage
    // points further. The last pages take what is left: for columns 0 to 13 with 6 per page, j = 2
    // starts at column 12 with n = 2.
    void Dessiner(const PlageTableur& bloc, int i, int j) {
        const int premiereColonne = bloc.gauche + j * PaginationTableur::ColonnesParPage;
        const int n =
            std::min(PaginationTableur::ColonnesParPage, bloc.droite - premiereColonne + 1);
        const int premierPoint = bloc.premier + i * p_.LignesParPage();
        const int m = std::min(p_.LignesParPage(), bloc.dernier - premierPoint + 1);
        const int x0 = page_.X0();
        const int y0 = page_.Y0();
        const int h = p_.HauteurLigne();
        const int droite = x0 + p_.LargeurPremiereColonne() + n * p_.LargeurColonne();
        peintre_.setPen(QPen(Qt::black, std::max(page_.MmX(0.2), 1)));
        // m + 4 horizontal lines bound the three header rows and the m point rows.
        for (int k = 0; k <= m + 3; ++k)
            peintre_.drawLine(x0, y0 + k * h, droite, y0 + k * h);
        const int bas = y0 + (m + 3) * h;
        peintre_.drawLine(x0, y0, x0, bas);
        // The loop draws n + 1 vertical lines, one after the point-number column and one after
        // each value column; the left edge is drawn just above.
        for (int k = 0; k <= n; ++k) {
            const int x = X(k);
            peintre_.drawLine(x, y0, x, bas);
        }

        // The header labels go in the point-number column, on rows 0 to 2, before the point
        // numbers from row 3.
        const QStringList entetes{Tr("Nom"), Tr("Unité"), Tr("Etat")};
        for (int ligne = 0; ligne < 3; ++ligne)
            Cellule(-1, ligne, entetes[ligne]);
        for (int r = 0; r < m; ++r)
            Cellule(-1, 3 + r, QString::number(premierPoint + r));
        for (int k = 0; k < n; ++k) {
            const int c = premiereColonne + k;
            Cellule(k, 0, tableur_.Nom(c));
            Cellule(k, 1, tableur_.Unite(c));
            Cellule(k, 2, tableur_.Etat(c));
            for (int r = 0; r < m; ++r)
                Cellule(k, 3 + r, tableur_.Texte(c, premierPoint + r));
        }
    }

private:
    // Left line of value column k (-1: the point numbers).
    int X(int k) const {
        if (k < 0) return page_.X0();
        return page_.X0() + p_.LargeurPremiereColonne() + k * p_.LargeurColonne();
    }

    void Cellule(int k, int ligne, const QString& texte) {
        // The cell is inset by a 2 mm margin on each side. Its row index puts the headers at 0 to
        // 2 and the points from 3 onward.
        const int largeur = k < 0 ? p_.LargeurPremiereColonne() : p_.LargeurColonne();
        const QRect cellule(X(k) + marge_, page_.Y0() + ligne * p_.HauteurLigne(),
                            largeur - 2 * marge_, p_.HauteurLigne());
        // A text too long for its cell is cut rather than written over its neighbour.
        const QString t = peintre_.fontMetrics().elidedText(texte, Qt::ElideRight, cellule.width());
        peintre_.drawText(cellule, Qt::AlignLeft | Qt::AlignVCenter, t);
    }

    QPainter& peintre_;
    const Tableur& tableur_;
    const PaginationTableur& p_;
    const MiseEnPage& page_;
    int marge_;
};

} // namespace

ImpressionTableur::ImpressionTableur(const Tableur& tableur, const PlageTableur& selection,
                                     bool totalite)
    : tableur_(tableur), bloc_(PaginationTableur::BlocNonVide(tableur, selection, totalite)) {}

int ImpressionTableur::Pages(const QPaintDevice& surface) const {
    return PaginationDe(surface).Pages(bloc_);
}

bool ImpressionTableur::Imprimer(QPrinter& imprimante, const QString& fichier, int copies) const {
    // With nothing to print there is no block: no job is started, and that counts as a success.
    if (!bloc_) return true;
    imprimante.setPageOrientation(QPageLayout::Portrait);
    imprimante.setDocName(QStringLiteral("PELAVORINE 2003 - ") + QFileInfo(fichier).fileName());
    QPainter peintre;
    if (!peintre.begin(&imprimante)) return false;
    const PaginationTableur pagination = PaginationDe(imprimante);
    MiseEnPage page = CadrePage::PageDe(imprimante);
    page.total = pagination.Pages(bloc_);
    const QString titre =
        MiseEnPage::TitreGeneral(QFileInfo(fichier).fileName(), QDate::currentDate());
    PageTableur dessin(peintre, tableur_, pagination, page);
    const int colonnes = pagination.PagesColonnes(bloc_);
    // The row page is k / colonnes and the column page is k % colonnes. With 3 column pages, k = 4
    // is row page 1, column page 1.
    for (int copie = 0; copie < copies; ++copie)
        for (int k = 0; k < page.total; ++k) {
            // A new sheet is asked before every page except the job's first, copies included.
            if ((copie > 0 || k > 0) && !imprimante.newPage()) {
                imprimante.abort();
                return false;
            }
            // Each copy numbers its pages from 1; across, then down.
            page.numero = k + 1;
            CadrePage::Preparer(page, peintre, true);
            CadrePage::Dessiner(peintre, page, titre, true);
            // The cell font is set on every page after CadrePage has drawn the frame and title, so
            // the grid's texts are measured and elided in it.
            peintre.setFont(CadrePage::Arial(12));
            dessin.Dessiner(*bloc_, k / colonnes, k % colonnes);
        }
    return peintre.end();
}

} // namespace pelavorine
