#pragma once

#include "core/windows/CommentaireFenetre.h"
#include "core/windows/PlacementCommentaire.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QStringList>

class QPainter;

namespace pelavorine {

// The comment's font at a size (its name, colour aside, and style bits); the program's font
// when it names none.
QFont PoliceCommentaire(const CommentaireFenetre& c, int taille);
// How lines measure in that font; cw, ch are the window's cell.
commentaire::Mesures MesuresCommentaire(const QFont& police, int cw, int ch);

// What drawing a comment needs besides the comment.
struct RenduCommentaire {
    QFont police;
    commentaire::Mesures mesures;
    QColor fondFenetre = Qt::white;
    QColor crayon = Qt::black; // the window's pen, for the active comment's outline
    bool actif = false;
    bool noirEtBlanc = false;
};

// Draws the box of `taille` at (0, 0): background, frame, lines per the alignment.
void PeindreCommentaire(QPainter& p, const CommentaireFenetre& c, const QStringList& lignes,
                        const QSize& taille, const RenduCommentaire& r);

} // namespace pelavorine
