#include "core/files/LectureTableTexte.h"

#include "core/files/ChampsTexte.h"
#include "core/files/EcritureDos.h"
#include "core/store/Nombres.h"
#include "core/texte/CodageTexte.h"

#include <QStringDecoder>
#include <utility>

namespace pelavorine {

namespace {

bool EstUtf8MultiOctet(const QByteArray& octets) {
    bool multi = false;
    for (const char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80) {
            multi = true;
            break;
        }
    if (!multi) return false;
    QStringDecoder decodeur(QStringDecoder::Utf8);
    const QString texte = decodeur(octets);
    return !decodeur.hasError();
}

// The whole text decoded and its lines, each ending at LF, CR LF or a lone CR. Line ends are
// ASCII in every reading, so the lines of the decoded text are those of the bytes.
struct TexteDecode {
    QString texte;
    // The Windows-1252 bytes (one per character of texte) when not read as UTF-8.
    QByteArray octets;
    bool utf8 = true;
    std::vector<std::pair<qsizetype, qsizetype>> lignes; // [start, end) in texte

    QStringView Ligne(qsizetype i) const {
        const auto [debut, fin] = lignes[static_cast<std::size_t>(i)];
        return QStringView(texte).sliced(debut, fin - debut);
    }
    // Names and units are read in the Greek-font table (in UTF-8 as they stand).
    QString Grec(qsizetype i) const {
        if (utf8) return Ligne(i).toString();
        const auto [debut, fin] = lignes[static_cast<std::size_t>(i)];
        return codage::Decoder(octets.mid(debut, fin - debut), codage::Champ::Grec);
    }
    qsizetype NbLignes() const { return static_cast<qsizetype>(lignes.size()); }

    void Decouper() {
        const QStringView vue(texte);
        const qsizetype n = vue.size();
        const bool retours = vue.contains(u'\r');
        qsizetype debut = 0;
        while (debut < n) {
            // The next line feed, or a carriage return before it.
            qsizetype fin = vue.indexOf(u'\n', debut);
            if (fin < 0) fin = n;
            const qsizetype retour =
                retours ? vue.sliced(debut, fin - debut).indexOf(u'\r') : qsizetype(-1);
            const bool crlf = retour >= 0 && debut + retour + 1 == fin && fin < n;
            if (retour >= 0) fin = debut + retour;
            // UTF-8 lines are read without a byte-order mark in front (two on the first line).
            qsizetype premier = debut;
            for (int k = lignes.empty() ? 2 : 1; utf8 && k > 0 && premier < fin; --k)
                if (vue[premier] == QChar(0xFEFF)) ++premier;
            lignes.emplace_back(premier, fin);
            debut = fin + (crlf ? 2 : 1);
        }
    }
};

TexteDecode Decoder(const QByteArray& octets) {
    TexteDecode t;
    t.utf8 = EstUtf8MultiOctet(octets);
    if (t.utf8) {
        // The marks are left to the lines (Decouper).
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        t.texte = utf8.decode(octets);
    } else {
        // The code page is the whole file's: a line of … or – in a Windows-1252 file is not
        // DOS.
        t.octets = EcritEnDos(octets) ? codage::Cp850VersWindows1252(octets) : octets;
        t.texte = codage::Decoder(t.octets, codage::Champ::Texte);
    }
    t.Decouper();
    return t;
}

bool AvecSeparateurFort(const QString& ligne) {
    return ligne.contains(QLatin1Char('\t')) || ligne.contains(QLatin1Char(';'));
}

// "min/max" after the keyword, "," read as ".".
bool LireLimites(const QString& majuscules, const QString& cle1, const QString& cle2, double& min,
                 double& max) {
    qsizetype p = majuscules.indexOf(cle1);
    qsizetype longueur = cle1.size();
    if (p < 0) {
        p = majuscules.indexOf(cle2);
        longueur = cle2.size();
    }
    if (p < 0) return false;
    qsizetype i = p + longueur;
    while (i < majuscules.size() &&
           (majuscules[i] == QLatin1Char('=') || majuscules[i] == QLatin1Char(' ')))
        ++i;
    qsizetype fin = i;
    while (fin < majuscules.size() && !champs_texte::EstSeparateur(majuscules[fin]) &&
           majuscules[fin] != QLatin1Char(']'))
        ++fin;
    const QStringList parties = majuscules.mid(i, fin - i)
                                    .replace(QLatin1Char(','), QLatin1Char('.'))
                                    .split(QLatin1Char('/'));
    if (parties.size() != 2) return false;
    const Lecture a = LireNombreSimple(parties[0]);
    const Lecture b = LireNombreSimple(parties[1]);
    if (!a.correct || !b.correct) return false;
    min = a.valeur;
    max = b.valeur;
    return true;
}

} // namespace

bool EstLigneDonnees(QStringView ligne) {
    const QStringView texte = ligne.trimmed();
    if (texte.isEmpty()) return false;
    const QChar c = texte[0];
    return c == QLatin1Char('+') || c == QLatin1Char('-') ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

ConfigurationTexte LireConfigurationTexte(const QString& ligne) {
    ConfigurationTexte config;
    config.presente = true;
    const QString texte = ligne.trimmed();
    const qsizetype ouvrante = texte.indexOf(QLatin1Char('('));
    const qsizetype fermante = ouvrante >= 0 ? texte.indexOf(QLatin1Char(')'), ouvrante) : -1;
    qsizetype suite = 1;
    if (ouvrante >= 0 && fermante >= 0) {
        config.nomAbscisse = texte.mid(1, ouvrante - 1).trimmed();
        config.uniteAbscisse = texte.mid(ouvrante + 1, fermante - ouvrante - 1).trimmed();
        suite = fermante + 1;
    } else {
        const QStringList champs = champs_texte::ChampsRegroupes(texte.mid(1));
        if (!champs.isEmpty()) config.nomAbscisse = champs[0];
        suite = 1 + texte.mid(1).indexOf(config.nomAbscisse) + config.nomAbscisse.size();
    }
    const QStringList champs = champs_texte::ChampsRegroupes(texte.mid(suite));
    if (!champs.isEmpty()) {
        bool ok = false;
        // The count may be the line's last field: "[X(s) 3]".
        QString champ = champs[0];
        if (champ.endsWith(QLatin1Char(']'))) champ.chop(1);
        const int n = champ.toInt(&ok);
        if (ok && n > 0) config.nbPoints = n;
    }
    const QString majuscules = texte.toUpper();
    config.limitesXLues = LireLimites(majuscules, QStringLiteral("ECH.X"), QStringLiteral("ECHX"),
                                      config.xMin, config.xMax);
    config.limitesYLues = LireLimites(majuscules, QStringLiteral("ECH.Y"), QStringLiteral("ECHY"),
                                      config.yMin, config.yMax);
    return config;
}

namespace {

// Classifies the header lines and keeps the lines from the first data line on.
TableTexte Classer(TexteDecode&& lignes) {
    TableTexte table;
    table.utf8 = lignes.utf8;
    bool titreConnu = false, nomsConnus = false, unitesAttendues = false;
    qsizetype i = 0;
    for (; i < lignes.NbLignes(); ++i) {
        const QString ligne = lignes.Ligne(i).trimmed().toString();
        if (unitesAttendues) {
            unitesAttendues = false;
            // A file without units goes on with its steps or its data.
            const bool pas =
                ligne.contains(QLatin1String("t=")) || ligne.contains(QLatin1String("T="));
            if (!EstLigneDonnees(ligne) && !pas) {
                QString unites = lignes.Grec(i);
                for (const QChar c :
                     {QLatin1Char('('), QLatin1Char(')'), QLatin1Char('['), QLatin1Char(']')})
                    unites.remove(c);
                table.unites = unites;
                continue;
            }
        }
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char(';'))) continue;
        if (EstLigneDonnees(ligne)) break;
        if (ligne.startsWith(QLatin1Char('['))) {
            table.configuration = LireConfigurationTexte(lignes.Grec(i));
        } else if (ligne.contains(QLatin1String("t=")) || ligne.contains(QLatin1String("T="))) {
            table.pas = lignes.Grec(i).trimmed();
        } else if (!titreConnu && !AvecSeparateurFort(ligne)) {
            titreConnu = true;
            table.titre = ligne;
            nomsConnus = false;
            table.noms.clear();
            table.unites.clear();
        } else if (!nomsConnus && (AvecSeparateurFort(ligne) || !ligne.contains(QLatin1Char(' ')) ||
                                   (titreConnu && ligne.contains(QLatin1String("    "))))) {
            nomsConnus = true;
            table.noms = lignes.Grec(i).trimmed();
            unitesAttendues = true;
        }
    }
    if (!nomsConnus) table.noms = lignes.NbLignes() == 0 ? QString() : table.titre;
    if (!nomsConnus && titreConnu) {
        // The title read in the Greek-font table, as a names line is.
        for (qsizetype k = 0; k < lignes.NbLignes(); ++k)
            if (lignes.Ligne(k).trimmed() == table.titre) {
                table.noms = lignes.Grec(k).trimmed();
                break;
            }
    }
    table.donnees.reserve(static_cast<std::size_t>(lignes.NbLignes() - i));
    for (; i < lignes.NbLignes(); ++i)
        table.donnees.push_back(lignes.Ligne(i));
    table.source = std::move(lignes.texte);
    return table;
}

} // namespace

TableTexte LireTableTexte(const QByteArray& octets) {
    return Classer(Decoder(octets));
}

TableTexte LireTableTexteUnicode(const QString& texte) {
    TexteDecode t;
    t.texte = texte;
    t.Decouper();
    return Classer(std::move(t));
}

} // namespace pelavorine
