/*
 * Gives export names an extension, writes notes as RTF or as plain text, and reads a file back
 * into RTF.
 */
#include "core/files/FichierNotes.h"

#include "core/format/EcritureAtomique.h"

#include "core/texte/CodageTexte.h"
#include "core/texte/EcritureRtf.h"
#include "core/texte/LectureRtf.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pelavorine::fichiernotes {

QString NomExport(const QString& nom, Type type) {
    // The extension is added only when the file name has no dot; an empty name comes back
    // unchanged.
    if (nom.isEmpty() || QFileInfo(nom).fileName().contains(QLatin1Char('.'))) return nom;
    return nom + (type == Type::Texte ? QStringLiteral(".txt") : QStringLiteral(".rtf"));
}

bool Exporter(const QByteArray& rtf, const QString& nom, Type type) {
    const QByteArray octets =
        type == Type::Texte ? codage::Encoder(rtf::EnTexte(rtf), codage::Champ::Texte) : rtf;
    // Succeeds only when the write completed.
    return EcrireAtomique(nom, octets) == IssueEcriture::Ecrit;
}

bool Importer(const QString& nom, QByteArray& rtf) {
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = fichier.readAll();
    // An RTF file is kept as it is, with no conversion.
    if (rtf::EstRtf(octets)) {
        rtf = octets;
        return true;
    }
    // A text file in UTF-8 is taken as such; any other is Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    if (utf8.hasError()) texte = codage::Decoder(octets, codage::Champ::Texte);
    // A leading byte-order mark is dropped before the text becomes RTF.
    if (texte.startsWith(QChar(0xFEFF))) texte.remove(0, 1);
    rtf = rtf::Ecrire(riche::DepuisTextePlat(texte));
    return true;
}

} // namespace pelavorine::fichiernotes
