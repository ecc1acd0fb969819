/*
 * Parses a subcommand's argument words against one option table built at construction: the
 * subcommand's own options, followed by run's options. Analyser reads the words left to right. A
 * leading word without "--" becomes the file. Each option is looked up in the table, and one that
 * takes a value consumes the next word, which is checked for repetition and by the option's
 * verifier. After the walk come the file requirement, then the required options, then the
 * subcommand's own combination check; the first failure gives the message.
 */
#include "cli/AnalyseurOptions.h"

namespace pelavorine::cli {

AnalyseurOptions::AnalyseurOptions(const SousCommande& commande)
    : commande_(commande), nom_(commande.Nom()), fichier_(commande.PlaceFichier()),
      definitions_(commande.Options() + commande.OptionsDeRun()) {}

// Linear search in table order, so when both tables define a name, the subcommand's entry is found
// first and wins.
const DefinitionOption* AnalyseurOptions::Definition(const QString& nom) const {
    for (const DefinitionOption& d : definitions_)
        if (d.nom == nom) return &d;
    return nullptr;
}

bool AnalyseurOptions::Analyser(const QStringList& arguments, OptionsAnalysees& resultat,
                                QString& erreur) const {
    // Reset first, so nothing from an earlier call survives into this result.
    resultat = OptionsAnalysees{};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (i == 0) {
                resultat.fichier = a;
                continue;
            }
            // "a.txt b.txt" gives the one-file message, while "--json a.txt" gives the hint about
            // where the file goes.
            erreur = resultat.fichier
                         ? tr("un seul fichier à lire : %1").arg(a)
                         : tr("argument inattendu : %1 (le fichier se place juste après %2)")
                               .arg(a, nom_);
            return false;
        }
        const DefinitionOption* d = Definition(a);
        if (!d) {
            erreur = tr("option inconnue : %1").arg(a);
            return false;
        }
        // An empty value placeholder marks a flag: it is recorded with an empty value and consumes
        // no word.
        if (d->valeur.isEmpty()) {
            resultat.donnees.append({a, QString()});
            continue;
        }
        if (i + 1 >= arguments.size()) {
            erreur = tr("valeur manquante après %1").arg(a);
            return false;
        }
        const QString& v = arguments[++i];
        // A second one of an option given once is refused before its value is looked at.
        QString precision;
        bool refusee = false;
        // The uneFois text doubles as the precision shown with the refusal.
        if (!d->uneFois.isEmpty() && resultat.Presente(a)) {
            refusee = true;
            precision = d->uneFois;
        } else if (d->verifier) {
            refusee = !d->verifier(v, precision);
        }
        if (refusee) {
            erreur = tr("valeur incorrecte pour %1 : %2").arg(a, v);
            if (!precision.isEmpty()) erreur += QStringLiteral(" (%1)").arg(precision);
            return false;
        }
        resultat.donnees.append({a, v});
    }
    if (fichier_ == SousCommande::Fichier::Obligatoire && !resultat.fichier) {
        erreur = tr("fichier manquant");
        return false;
    }
    for (const DefinitionOption& d : definitions_)
        if (d.obligatoire && !resultat.Presente(d.nom)) {
            erreur = tr("option manquante : %1").arg(d.nom);
            return false;
        }
    // Reached only when everything above passed; an empty message from the subcommand means the
    // combination is accepted.
    erreur = commande_.VerifierCombinaison(resultat);
    return erreur.isEmpty();
}

} // namespace pelavorine::cli
