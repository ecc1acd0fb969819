/*
 * Turns a window comment into the text it shows, and converts it to and from the memo where it is
 * edited. LignesAffichees sends each line through InsererValeurs, which replaces each {NAME} with
 * that variable's point 0 as written by EcrireValeur. Lignes and Texte convert between the memo
 * text and the comment's lines, and Nouveau gives a new comment its starting settings. Coller and
 * Accolades build the text when a name is pasted into the memo.
 */
#include "core/windows/TexteCommentaire.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/DonneesFenetre.h"

#include <algorithm>
#include <cmath>

namespace pelavorine::commentaire {

namespace {
constexpr int LongueurLigne = 255;
} // namespace

QString EcrireValeur(double valeur, int decimales) {
    // Decimals below 0 or above 6 are brought back into 0..6.
    decimales = std::clamp(decimales, 0, 6);
    // Infinite or NaN values skip both the rounding and the comma rewrite.
    if (!std::isfinite(valeur)) return QString::number(valeur);
    if (decimales == 0) {
        // A product such as 0.29 × 100 lands just under the integer it stands for: it is
        // taken as that integer rather than cut down to the one below.
        const double proche = std::round(valeur);
        // Example: 28.999999999999996 lies within 1e-9 × 29 of 29, so 29 is written; 28.9 does
        // not, and 28 is written.
        if (std::abs(valeur - proche) <= 1e-9 * std::max(1.0, std::abs(valeur))) valeur = proche;
        const double entier = std::trunc(valeur);
        // A zero integer part is written 0, never -0.
        return QString::number(entier == 0 ? 0.0 : entier, 'f', 0);
    }
    QString texte = QString::number(valeur, 'f', decimales);
    // "-0,00" says nothing more than "0,00".
    if (texte.startsWith(QLatin1Char('-')) &&
        texte.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        texte.remove(0, 1);
    // Example: -0.004 with 2 decimals becomes -0.00 and then 0,00; 1.5 becomes 1,50.
    return texte.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString InsererValeurs(const QString& ligne, const ValeurNommee& valeur, int decimales,
                       double multiplicateur) {
    QString texte = ligne;
    // Each pass takes one "{" away for good (values have no braces), so the passes are
    // bounded; the bound also stops a lookup that would give braces back.
    for (qsizetype passes = ligne.size() + 1; passes > 0; --passes) {
        const qsizetype debut = texte.indexOf(QLatin1Char('{'));
        if (debut < 0) break;
        const qsizetype fin = texte.indexOf(QLatin1Char('}'), debut + 1);
        // A "{" with no closing brace ends the rewriting, and the rest of the line stays as it is.
        if (fin < 0) break;
        const QString nom = texte.mid(debut + 1, fin - debut - 1);
        const std::optional<double> v = valeur ? valeur(nom) : std::nullopt;
        // An unknown name, or no lookup at all, gives an empty replacement, so the braces and the
        // name vanish. Example: "U = {U} V" with U = 1.234 and 2 decimals gives "U = 1,23 V".
        const QString remplacement = v ? EcrireValeur(*v * multiplicateur, decimales) : QString();
        texte.replace(debut, fin - debut + 1, remplacement);
    }
    return texte;
}

QStringList LignesAffichees(const CommentaireFenetre& c, const TableVariables& variables) {
    const ValeurNommee valeur = [&variables](const QString& nom) -> std::optional<double> {
        const TypeId* v = variables.Variable(variables.IndexVariable(nom));
        if (!v) return std::nullopt;
        return v->LirePoint(0);
    };
    QStringList lignes;
    for (const QString& l : c.lignes)
        lignes << InsererValeurs(l, valeur, c.decimales, c.multiplicateur);
    return lignes;
}

CommentaireFenetre Nouveau(const DonneesFenetre& fenetre, const QString& police) {
    CommentaireFenetre c;
    c.police = police.left(31);
    c.taille = 10;
    c.couleur = 0;
    c.style = 0;
    c.ancrage = CommentaireFenetre::LieAuxAxes;
    c.alignement = CommentaireFenetre::Centre;
    c.cadre = CommentaireFenetre::SansCadre;
    // The background takes the window's own colour.
    c.fond = fenetre.couleur;
    c.decimales = 2;
    c.multiplicateur = 1.0;
    return c;
}

QStringList Lignes(const QString& texte) {
    QString t = texte;
    // CR LF pairs become LF first, so text in either convention splits the same way.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Empty text splits into one empty line, which the loop below removes, so an empty memo gives
    // an empty list.
    QStringList lignes = t.split(QLatin1Char('\n'));
    // The memo's last line break starts no line of its own.
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    // Each line is kept to LongueurLigne characters, and longer lines lose their end.
    for (QString& l : lignes)
        l.truncate(LongueurLigne);
    return lignes;
}

QString Texte(const QStringList& lignes) {
    return lignes.join(QLatin1Char('\n'));
}

bool TexteVide(const QStringList& lignes) {
    // An empty list counts as empty, and so does a list whose lines hold only blanks.
    return std::all_of(lignes.begin(), lignes.end(),
                       [](const QString& l) { return l.trimmed().isEmpty(); });
}

QString Coller(const QString& texte, int& curseur, const QString& presse) {
    // A cursor outside the text is brought to its nearest end.
    const int position = std::clamp(curseur, 0, static_cast<int>(texte.size()));
    QString resultat = texte;
    resultat.insert(position, presse);
    if (position < resultat.size() && resultat.at(position) == QLatin1Char('{'))
        resultat[position] = QLatin1Char(' ');
    // The cursor lands just after the inserted text.
    curseur = position + static_cast<int>(presse.size());
    return resultat;
}

QString Accolades(const QString& nom) {
    return QLatin1Char('{') + nom + QLatin1Char('}');
}

} // namespace pelavorine::commentaire
