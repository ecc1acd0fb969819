/*
 * Ties the spreadsheet command and the spreadsheet's signals to the desk. Installer registers the
 * command and hands the idle refresh a rebuild of the spreadsheet. It also connects the
 * spreadsheet's activation, save, tab and full-screen signals, with the main window as the context
 * object, so Qt drops them when that window is destroyed. Ouvrir opens the spreadsheet unless the
 * synthesis tool is active. Onglet closes the spreadsheet before showing the chosen desk window,
 * and Agrandie maximises the desk frame behind a full-screen spreadsheet.
 */
#include "gui/app/GestionnairesTableur.h"

#include "core/analysis/SyntheseHarmonique.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/app/CadreBureau.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/FichiersBureau.h"
#include "gui/app/RafraichissementBureau.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/TableurBureau.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/tableur/TFicheTableur.h"

#include <QMdiSubWindow>

namespace pelavorine {

using C = Commande;

void GestionnairesTableur::Installer(TableCommandes& table) {
    table.Enregistrer(C::ModeTableur, {.executer = [this] { Ouvrir(); }});
    TableurBureau& tableur = contexte_.bureau.Tableur();
    // The closure holds the desk's spreadsheet by reference, not this group, so the rebuild goes
    // straight to the spreadsheet.
    contexte_.rafraichissement.FixerTableur([&tableur] { tableur.Reconstruire(); });
    FenetrePrincipale* bureau = &contexte_.bureau;
    QObject::connect(&tableur, &TableurBureau::activationChangee, bureau,
                     &FenetrePrincipale::ActualiserMenus);
    QObject::connect(&tableur, &TableurBureau::enregistrerDemande, bureau,
                     [this] { contexte_.fichiers.Executer(C::Enregistrer); });
    QObject::connect(&tableur, &TableurBureau::enregistrerSousDemande, bureau,
                     [this] { contexte_.fichiers.Executer(C::EnregistrerSous); });
    QObject::connect(&tableur, &TableurBureau::ongletChoisi, bureau,
                     [this](int index) { Onglet(index); });
    QObject::connect(&tableur, &TableurBureau::agrandie, bureau, [this] { Agrandie(); });
}

void GestionnairesTableur::Ouvrir() {
    // The synthesis editing ends first, once the user agrees; the command stops there.
    if (contexte_.fenetres.Outils().Actif(outil::Synthese)) {
        // When the user declines, nothing changes; when they accept, the tools end but the
        // spreadsheet is not opened, so the command has to be chosen again.
        if (contexte_.travail.hote().Question(SyntheseHarmonique::QuestionTerminer()))
            contexte_.fenetres.TerminerOutils();
        return;
    }
    contexte_.bureau.Tableur().Ouvrir();
}

void GestionnairesTableur::Onglet(int index) {
    TFicheTableur* fiche = contexte_.bureau.Tableur().Fiche();
    // close() returns false when the spreadsheet ignores its close event; the tab change is then
    // dropped and the desk is not raised.
    if (fiche && !fiche->close()) return;
    FenetrePrincipale& bureau = contexte_.bureau;
    bureau.raise();
    bureau.activateWindow();
    // Tab 0 is the calculation sheet, reached through its own command; any other index names a
    // desk window, and the tabs are refreshed after it is shown.
    if (index == 0) {
        bureau.Executer(C::FeuilleCalcul);
        return;
    }
    contexte_.fenetres.MontrerFenetreDeLOnglet(index);
    bureau.ActualiserOnglets(false);
}

void GestionnairesTableur::Agrandie() {
    // Over the whole screen, the spreadsheet stands in front of a desk that fills it too,
    // unless the calculation window is placed beside the curve windows.
    ZoneFenetres& zone = contexte_.fenetres;
    if (zone.FeuilleMontree() && !zone.SousFeuille()->isMaximized()) return;
    contexte_.cadre.Maximiser();
    if (TFicheTableur* fiche = contexte_.bureau.Tableur().Fiche()) fiche->raise();
}

} // namespace pelavorine
