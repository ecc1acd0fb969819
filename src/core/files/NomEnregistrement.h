#pragma once

#include <QByteArray>
#include <QString>

namespace pelavorine {

// A variable name field of a record (String[n], in the Greek-font encoding).
QByteArray EncoderNom(const QString& nom, int longueur);
// The name held by the field's bytes: a length byte that lies does not bring the padding in.
QString DecoderNom(QByteArray octets);

} // namespace pelavorine
