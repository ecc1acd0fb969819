#pragma once

#include "core/windows/CommentaireFenetre.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelavorine {

class DonneesFenetre;
class TableVariables;

// The text a comment shows: each "{NAME}" of its lines replaced by the live value of that
// variable. Values are written with a decimal comma: a comment is text for people, so it
// follows the French convention even though numbers elsewhere in the program use a point.
namespace commentaire {

// The value of the variable of that name, nothing when no variable has it.
using ValeurNommee = std::function<std::optional<double>(const QString& nom)>;

// The value written in fixed notation with `decimales` digits (0..6) after a comma; with 0
// decimals only the integer part.
QString EcrireValeur(double valeur, int decimales);

// Rewrites the line until it no longer changes: the text between the first "{" and the next
// "}" is a name; an unknown name goes with its braces, a known one becomes its value ×
// multiplier.
QString InsererValeurs(const QString& ligne, const ValeurNommee& valeur, int decimales,
                       double multiplicateur);
// Every line of the comment, with the values of the work's variables (the value of a
// variable is its point 0: the scalar).
QStringList LignesAffichees(const CommentaireFenetre& c, const TableVariables& variables);

// A new comment of a window: anchored to the axes, centred, 2 decimals, on the window colour,
// 10 points in black.
CommentaireFenetre Nouveau(const DonneesFenetre& fenetre, const QString& police);

// The memo text as lines and back (a comment keeps at most 255 characters a line).
QStringList Lignes(const QString& texte);
QString Texte(const QStringList& lignes);
bool TexteVide(const QStringList& lignes);

// "Coller": `presse` inserted at `curseur`; a "{" that then stands at the former cursor
// position becomes a blank. Returns the new text and sets the cursor after the insertion.
QString Coller(const QString& texte, int& curseur, const QString& presse);

// The "{NAME}" the scalar page inserts.
QString Accolades(const QString& nom);

} // namespace commentaire

} // namespace pelavorine
