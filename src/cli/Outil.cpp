/*
 * Holds the subcommands and dispatches a command line. Lancer takes the first argument as the
 * subcommand's name, parses the remaining arguments against that subcommand's option table, and
 * runs it. Usage builds the help from the same tables, one entry per subcommand in the order the
 * constructor adds them, so a new option shows up in the help without further changes. Usage
 * errors go to the error stream with exit code 2, while help asked for goes to the output stream
 * with 0.
 */
#include "cli/Outil.h"

#include "cli/AnalyseurOptions.h"
#include "cli/CommandeCapteurs.h"
#include "cli/CommandeEquation.h"
#include "cli/CommandeFonctions.h"
#include "cli/CommandeFourier.h"
#include "cli/CommandeInfo.h"
#include "cli/CommandeMesure.h"
#include "cli/CommandeModele.h"
#include "cli/CommandeModule.h"
#include "cli/CommandePlot.h"
#include "cli/CommandeRun.h"
#include "cli/CommandeTableur.h"
#include "cli/CommandeTraitement.h"
#include "cli/CommandeVariables.h"
#include "cli/CommandeVecteurs.h"

#include <QTextStream>

namespace pelavorine::cli {

namespace {

// Usage lines are wrapped before this width, their continuations aligned after the
// subcommand's name.
constexpr int kLargeur = 90;

// E.g. an optional "--line" whose value is "TEXTE" and that repeats gives "[--line TEXTE]...", and
// a flag shows its bare name.
QString Element(const DefinitionOption& d) {
    QString e = d.valeur.isEmpty() ? d.nom : d.nom + ' ' + d.valeur;
    if (!d.obligatoire) e = '[' + e + ']';
    return e + (d.repetee ? QStringLiteral("...") : QString());
}

} // namespace

// This order is the order of the usage text and of the search in Trouver.
Outil::Outil() {
    Ajouter(std::make_unique<CommandeRun>());
    Ajouter(std::make_unique<CommandeInfo>());
    Ajouter(std::make_unique<CommandeMesure>());
    Ajouter(std::make_unique<CommandeModele>());
    Ajouter(std::make_unique<CommandeTraitement>());
    Ajouter(std::make_unique<CommandeEquation>());
    Ajouter(std::make_unique<CommandeFourier>());
    Ajouter(std::make_unique<CommandePlot>());
    Ajouter(std::make_unique<CommandeVariables>());
    Ajouter(std::make_unique<CommandeTableur>());
    Ajouter(std::make_unique<CommandeCapteurs>());
    Ajouter(std::make_unique<CommandeFonctions>());
    Ajouter(std::make_unique<CommandeModule>());
    Ajouter(std::make_unique<CommandeVecteurs>());
}

void Outil::Ajouter(std::unique_ptr<SousCommande> commande) {
    commandes_.push_back(std::move(commande));
}

// The name must match exactly, case included; the first match wins, and an unknown name gives
// null.
SousCommande* Outil::Trouver(const QString& nom) const {
    for (const auto& c : commandes_)
        if (c->Nom() == nom) return c.get();
    return nullptr;
}

QString Outil::Usage() const {
    QString texte = tr("Usage :\n");
    for (const auto& c : commandes_) {
        QStringList elements;
        elements << (c->PlaceFichier() == SousCommande::Fichier::Obligatoire
                         ? tr("FICHIER")
                         : '[' + tr("FICHIER") + ']');
        // run's options come first, as they are applied before the subcommand's own.
        if (!c->OptionsDeRun().isEmpty()) elements << tr("[options de run]");
        for (const DefinitionOption& d : c->Options())
            elements << Element(d);
        const QString debut = QStringLiteral("  pelavorine-cli ") + c->Nom();
        QString ligne = debut;
        for (const QString& e : elements) {
            // The guard keeps the first element on the name's line even when it is too long, so no
            // line holds only the prefix. Continuation lines start with blanks as wide as "
            // pelavorine-cli NAME".
            if (ligne.size() > debut.size() && ligne.size() + 1 + e.size() > kLargeur) {
                texte += ligne + '\n';
                ligne = QString(debut.size(), u' ');
            }
            ligne += ' ' + e;
        }
        texte += ligne + '\n';
    }
    return texte;
}

int Outil::ErreurUsage(const QString& erreur, QTextStream& erreurs) const {
    if (!erreur.isEmpty()) erreurs << "pelavorine-cli : " << erreur << "\n";
    erreurs << Usage();
    return 2;
}

int Outil::Lancer(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs) {
    // With no arguments, the usage is shown without a message and the exit code is 2.
    if (arguments.isEmpty()) return ErreurUsage(QString(), erreurs);
    const QString& nom = arguments.first();
    // Help is recognised only as the first argument; after a subcommand's name it goes to that
    // subcommand's parser.
    if (nom == QLatin1String("--help") || nom == QLatin1String("-h")) {
        sortie << Usage();
        return 0;
    }
    SousCommande* commande = Trouver(nom);
    if (!commande) return ErreurUsage(tr("commande inconnue : %1").arg(nom), erreurs);
    OptionsAnalysees options;
    QString erreur;
    if (!AnalyseurOptions(*commande).Analyser(arguments.mid(1), options, erreur))
        return ErreurUsage(erreur, erreurs);
    // The subcommand's result is the process's exit code.
    return commande->Executer(options, sortie);
}

} // namespace pelavorine::cli
