/*
 * Two commands of the tools menu, each running its dialog modally with a fresh configuration
 * store. During the options dialog, the couleursChangees callback reapplies the desk settings and
 * processes pending requests, so colour changes show at once. When exec returns, the desk
 * reapplies the full options and its history whatever the dialog's result. AppliquerReglagesBureau
 * is static so that start-up can use it without a group.
 */
#include "gui/app/GestionnairesOptions.h"

#include "core/bureau/CommandesBureau.h"
#include "core/configuration/ChoixOptions.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/app/DialogueIcones.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/LigneEtat.h"
#include "gui/app/TFicheOptions.h"
#include "gui/app/TableCommandes.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>

namespace pelavorine {

void GestionnairesOptions::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::OptionsConfiguration, {.executer = [this] { Options(); }});
    table.Enregistrer(Commande::BarreIcones, {.executer = [this] { Icones(); }});
}

void GestionnairesOptions::AppliquerReglagesBureau(FenetrePrincipale& bureau,
                                                   Configuration& configuration, Travail& travail) {
    AppliquerAffichage(configuration, travail);
    if (LigneEtat* etat = bureau.Etat()) etat->FixerCouleur(DepuisWindows(configuration.etat));
    // Windows are numbered from 1 to NbFenetres inclusive; a number with no curve window open is
    // skipped.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (TFenCourbe* courbe = bureau.Courbe(n))
            courbe->FixerNoirEtBlanc(configuration.noirEtBlanc);
    // The icon may be missing from the bar. When present, its checked state follows the work's
    // engineering-notation flag.
    if (QAction* notation = bureau.Icone(Commande::NotationIngenieur))
        notation->setChecked(travail.nombres.ingenieur);
}

void GestionnairesOptions::Options() {
    FenetrePrincipale& bureau = contexte_.bureau;
    StockageConfiguration stockage;
    // The dialog lives on the stack and exec blocks until it closes, so the references captured by
    // the callback stay valid for as long as it can be called.
    TFicheOptions fiche(contexte_.configuration, contexte_.travail, stockage, &bureau);
    // Colours and shade are seen on the desk while the dialog is open.
    fiche.couleursChangees = [this, &bureau] {
        AppliquerReglagesBureau(bureau, contexte_.configuration, contexte_.travail);
        bureau.TraiterDemandes();
    };
    fiche.exec();
    bureau.AppliquerOptions();
    bureau.ActualiserHistorique();
}

void GestionnairesOptions::Icones() {
    StockageConfiguration stockage;
    DialogueIcones dialogue(contexte_.icones, stockage, &contexte_.bureau);
    dialogue.exec();
    // The redraw is only queued on the work; it is carried out when the desk next processes
    // requests.
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
