#include "gui/notes/ImpressionNotes.h"

#include "core/texte/LectureRtf.h"
#include "core/travail/Travail.h"
#include "core/windows/MiseEnPage.h"
#include "gui/notes/PontNotes.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace pelavorine {

bool ImprimerNotes(QPainter& peintre, MiseEnPage& page, const Travail& travail,
                   const std::function<void()>& pageSuivante, bool dessiner) {
    if (travail.notes.rtf.isEmpty() || rtf::EnTexte(travail.notes.rtf).trimmed().isEmpty())
        return false;
    // Laid out on the printer itself, so that the fonts take its resolution.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(peintre.device());
    document.setDocumentMargin(0);
    pontnotes::Charger(document, travail.notes.rtf);
    document.setTextWidth(std::max(1, page.LargeurUtile()));
    // The layout is lazy: the whole text is laid out before its lines are read.
    (void)document.documentLayout()->documentSize();

    peintre.save();
    peintre.setPen(Qt::black);
    // Line after line, a line that no longer fits starting the next page.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* disposition = b.layout();
        const QPointF origine = disposition->position();
        for (int i = 0; i < disposition->lineCount(); ++i) {
            const QTextLine ligne = disposition->lineAt(i);
            const int hauteur = static_cast<int>(std::ceil(ligne.height()));
            // A line higher than a page is drawn alone on its page rather than skipped.
            if (page.Deborde(hauteur) && page.y > page.Y0()) pageSuivante();
            if (dessiner)
                ligne.draw(&peintre, QPointF(page.X0() + origine.x(), page.y - ligne.y()));
            page.y += hauteur;
        }
    }
    page.x = page.X0();
    peintre.restore();
    return true;
}

} // namespace pelavorine
