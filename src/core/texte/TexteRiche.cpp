/*
 * Converts between the rich-text model and plain text. A paragraph's text is its runs joined, a
 * document's plain text joins paragraphs with CR LF, and plain text splits into one default-format
 * run per non-empty line.
 */
#include "core/texte/TexteRiche.h"

#include <QStringList>

namespace pelavorine::riche {

QString Paragraphe::Texte() const {
    QString texte;
    for (const Fragment& f : fragments)
        texte += f.texte;
    return texte;
}

QString Document::TextePlat() const {
    QStringList lignes;
    for (const Paragraphe& p : paragraphes)
        lignes << p.Texte().replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return lignes.join(QStringLiteral("\r\n"));
}

Document DepuisTextePlat(const QString& texte) {
    QString lf = texte;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    Document document;
    // An empty text gives no paragraph, while "\n" gives two empty ones.
    if (lf.isEmpty()) return document;
    for (const QString& ligne : lf.split(QChar('\n'))) {
        Paragraphe p;
        if (!ligne.isEmpty()) p.fragments.push_back({ligne, {}});
        document.paragraphes.push_back(std::move(p));
    }
    return document;
}

} // namespace pelavorine::riche
