/*
 * Builds a text export of chosen variables and writes it to a file. The text holds an optional
 * title, an optional configuration line, a line each of names, units and steps, then one line per
 * point index. Values sit in columns split by the chosen separator, and every line ends in CR LF.
 * The count of characters the Grec coding could not represent is added up along the way.
 * EcrireFichierTexte writes the bytes in one go and turns the write outcome into an error code.
 */
#include "core/files/ExportTexte.h"

#include "core/files/FichierTravail.h"
#include "core/format/EcritureAtomique.h"

#include "core/store/Nombres.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <vector>

namespace pelavorine {

namespace {

// Each line, the last included, ends with CR LF.
const QByteArray kFinLigne = QByteArrayLiteral("\r\n");

// Limits and steps are written so that they read back as the same number.
QByteArray Limite(double x) {
    return FormeGenerale(x, 7, 1).toLatin1();
}

} // namespace

QByteArray TexteExport(const Travail& travail, const ReglagesExportTexte& reglages,
                       const LimitesEchelles& limites, int* remplaces) {
    const TableVariables& table = travail.Variables();
    std::vector<const TypeId*> variables;
    // Slots that name no variable are skipped. With none left the result is empty, and
    // EcrireFichierTexte then writes nothing.
    for (const std::int32_t slot : reglages.variables)
        if (const TypeId* v = table.Variable(slot)) variables.push_back(v);
    if (variables.empty()) return {};

    int nbRemplaces = 0;
    // Each name and unit encoded in Grec adds its substituted characters to the total.
    const auto grec = [&](const QString& texte) {
        int n = 0;
        QByteArray b = codage::Encoder(texte, codage::Champ::Grec, &n);
        nbRemplaces += n;
        return b;
    };
    // The value separator is a single Latin-1 byte.
    const QByteArray sep = QByteArray(1, static_cast<char>(reglages.separateurValeurs.toLatin1()));
    QByteArray sortie;

    const QString titre = reglages.titre.left(ReglagesExportTexte::LongueurTitre);
    // A blank title writes no line. Otherwise it is cut to LongueurTitre characters and encoded as
    // Texte, not Grec.
    if (!titre.trimmed().isEmpty()) {
        int n = 0;
        sortie += codage::Encoder(titre, codage::Champ::Texte, &n) + kFinLigne;
        nbRemplaces += n;
    }

    if (reglages.ligneConfiguration) {
        const FenetresVariables& fenetres = travail.Fenetres();
        const int courante = fenetres.FenetreCourante();
        // The X name is the current window's abscissa, or T when that window does not exist.
        const QString nomX =
            fenetres.Existe(courante) ? fenetres.NomAbscisse(courante) : QStringLiteral("T");
        QString uniteX;
        if (const TypeId* x = table.Variable(table.IndexVariable(nomX))) uniteX = x->Unite;
        sortie += '[' + grec(nomX) + '(' + grec(uniteX) + ") " +
                  QByteArray::number(table.NbPoint()) + "  Ech.X=" + Limite(limites.xMin) + '/' +
                  Limite(limites.xMax) + "  Ech.Y=" + Limite(limites.yMin) + '/' +
                  Limite(limites.yMax) + ']' + kFinLigne;
    }

    QByteArray noms, unites, pas;
    for (std::size_t k = 0; k < variables.size(); ++k) {
        const TypeId& v = *variables[k];
        if (k > 0) {
            noms += sep;
            unites += sep;
            pas += sep;
        }
        noms += grec(v.Nom);
        unites += grec(v.Unite);
        double origine = 0.0, dt = 0.0;
        // A step is printed only for a defined linear abscissa that has a name; any other variable
        // writes dt=0.
        const bool lineaire = v.AbscisseLineaireDefinie(origine, dt) && !v.NomAbscisse.isEmpty();
        pas += "dt=" + (lineaire ? FormeSimple(dt).toLatin1() : QByteArray("0"));
    }
    // Only trailing empty units go. Example: units s and blank with ';' give "s;", which becomes
    // "s". When all units are blank the line is left out.
    while (unites.endsWith(sep))
        unites.chop(sep.size());
    sortie += noms + kFinLigne;
    if (!unites.isEmpty()) sortie += unites + kFinLigne;
    sortie += pas + kFinLigne;

    int nbLignes = 0;
    // There are as many lines as the largest NbPoints among the chosen variables.
    for (const TypeId* v : variables)
        nbLignes = std::max(nbLignes, v->NbPoints);
    const char decimal = reglages.separateurDecimal.toLatin1();
    for (int i = 1; i <= nbLignes; ++i) {
        QByteArray ligne;
        for (const TypeId* v : variables) {
            ligne += sep;
            // Outside Premier..NbPoints the field stays empty but keeps its separator.
            if (i >= v->Premier && i <= v->NbPoints)
                ligne += FormeGenerale(v->LirePoint(i), 14, 3).toLatin1().replace('.', decimal);
        }
        // Only the line's leading separator goes: an absent first value keeps its place.
        sortie += ligne.mid(sep.size()) + kFinLigne;
    }
    // The count is optional; a null pointer skips it.
    if (remplaces) *remplaces = nbRemplaces;
    return sortie;
}

ResultatExportTexte EcrireFichierTexte(const Travail& travail, const ReglagesExportTexte& reglages,
                                       const LimitesEchelles& limites, const QString& nom) {
    ResultatExportTexte resultat;
    const QByteArray octets = TexteExport(travail, reglages, limites, &resultat.remplaces);
    // Empty text returns the result as first built, and no file is touched.
    if (octets.isEmpty()) return resultat;
    // Written beside its name and renamed over it once complete: a failed or interrupted
    // export leaves the previous file as it was.
    switch (EcrireAtomique(nom, octets)) {
    case IssueEcriture::Ecrit:
        break;
    case IssueEcriture::Creation:
        resultat.code = FichierTravail::ErreurCreation;
        return resultat;
    case IssueEcriture::DisquePlein:
        resultat.code = FichierTravail::ErreurDisquePlein;
        return resultat;
    case IssueEcriture::Remplacement:
        resultat.code = FichierTravail::ErreurEcriture;
        return resultat;
    }
    resultat.ecrit = true;
    return resultat;
}

} // namespace pelavorine
