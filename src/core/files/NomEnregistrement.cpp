/*
 * Converts record name fields to and from text in the Greek-font encoding, cutting names to the
 * field length and dropping padding.
 */
#include "core/files/NomEnregistrement.h"

#include "core/texte/CodageTexte.h"

namespace pelavorine {

QByteArray EncoderNom(const QString& nom, int longueur) {
    return codage::Encoder(nom.left(longueur), codage::Champ::Grec);
}

QString DecoderNom(QByteArray octets) {
    if (const qsizetype fin = octets.indexOf('\0'); fin >= 0) octets.truncate(fin);
    return codage::Decoder(octets, codage::Champ::Grec).trimmed();
}

} // namespace pelavorine
