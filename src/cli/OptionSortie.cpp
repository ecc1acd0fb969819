/*
 * Parses the value of --output into an OptionSortie. All spaces and tabs are removed, the text is
 * split at the first '=' into a name and comma-separated fields, and the fields are checked in
 * order: name, form, limits, periods, then mode. The first check that fails writes its reason in
 * pourquoi and returns nothing, so a setting is either taken whole or refused.
 */
#include "cli/OptionSortie.h"

#include "core/store/ReglesNoms.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace pelavorine::cli {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("OptionSortie", texte);
}

// Blanks are removed anywhere in the text, which is how "DENT DE SCIE" matches DENTDESCIE.
QString SansBlancs(QString texte) {
    texte.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    return texte;
}

std::optional<double> Reel(const QString& texte) {
    bool ok = false;
    const double x = texte.toDouble(&ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

// The forms by their names, blanks left out: index + 1 is the form's number.
const QStringList& Formes() {
    static const QStringList formes = {QStringLiteral("SINUSOIDE"), QStringLiteral("CRENEAU"),
                                       QStringLiteral("DENTDESCIE"), QStringLiteral("RAMPE"),
                                       QStringLiteral("CONSTANTE")};
    return formes;
}

// Checks both the output's name and a variable used as a form against the store's naming rules,
// after normalising the name.
bool NomPossible(const QString& nom) {
    return noms::Valide(noms::Normaliser(nom, false));
}

} // namespace

std::optional<OptionSortie> OptionSortie::Lire(const QString& valeur, QString& pourquoi) {
    const QString texte = SansBlancs(valeur);
    const qsizetype egal = texte.indexOf(QLatin1Char('='));
    const QStringList champs =
        egal < 0 ? QStringList() : texte.mid(egal + 1).split(QLatin1Char(','));
    // egal <= 0 refuses a value with no '=' and one with an empty name. "SA1=RAMPE,0,5,2" gives
    // four fields; a trailing comma makes an empty fifth field, which the mode check then refuses.
    if (egal <= 0 || champs.size() < 4 || champs.size() > 5) {
        pourquoi = Tr("NOM=FORME,MINIMUM,MAXIMUM,PERIODES[,MODE] attendu");
        return std::nullopt;
    }
    OptionSortie o;
    o.nom = texte.left(egal);
    if (!NomPossible(o.nom)) {
        pourquoi = Tr("nom de sortie incorrect : %1").arg(o.nom);
        return std::nullopt;
    }
    const QString forme = champs[0];
    // The form is matched whatever its case, and a known form wins over a variable of the same
    // name.
    const qsizetype numero = Formes().indexOf(forme.toUpper());
    if (numero >= 0) {
        o.forme = static_cast<int>(numero) + 1;
    } else if (NomPossible(forme)) {
        // Anything that could be a variable name becomes form 6; whether that variable exists is
        // checked later, when the setting is applied.
        o.forme = 6;
        o.variable = forme;
    } else {
        pourquoi = Tr("forme inconnue : %1").arg(forme);
        return std::nullopt;
    }
    const auto minimum = Reel(champs[1]);
    const auto maximum = Reel(champs[2]);
    const auto periodes = Reel(champs[3]);
    if (!minimum || !maximum) {
        // When both limits are bad, only the minimum is reported.
        pourquoi = Tr("tension incorrecte : %1").arg(!minimum ? champs[1] : champs[2]);
        return std::nullopt;
    }
    // The limits of "Nb per." on the outputs page.
    if (!periodes || *periodes < 0.5 || *periodes > 10) {
        pourquoi = Tr("nombre de périodes entre 0.5 et 10 : %1").arg(champs[3]);
        return std::nullopt;
    }
    o.minimum = *minimum;
    o.maximum = *maximum;
    o.periodes = *periodes;
    if (champs.size() == 5) {
        static const QStringList modes = {QStringLiteral("SEULE"), QStringLiteral("DURANT"),
                                          QStringLiteral("APRES")};
        const QString mode = champs[4].toUpper();
        const qsizetype parNom = modes.indexOf(mode);
        bool ok = false;
        const int parNombre = mode.toInt(&ok);
        // The name is tried before the number, so "1" and "durant" both give mode 1; without a
        // fifth field the default mode 1 stays.
        if (parNom >= 0) {
            o.mode = static_cast<int>(parNom);
        } else if (ok && parNombre >= 0 && parNombre <= 2) {
            o.mode = parNombre;
        } else {
            pourquoi = Tr("mode 0 (SEULE), 1 (DURANT) ou 2 (APRES) : %1").arg(champs[4]);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace pelavorine::cli
