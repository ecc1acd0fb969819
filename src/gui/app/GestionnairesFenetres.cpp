/*
 * Registers the window and scale commands of the desk. Most of them go through SurFenetre, which
 * prepares the window zone, runs the action and turns a nonzero returned request into an update of
 * the work; zero means nothing is asked. The enabling rules read the current window's data each
 * time they are checked, so they follow its zoom and calibration stacks as these fill and empty.
 * The tool buttons are kept in step with the tool dispatcher through its change signal.
 */
#include "gui/app/GestionnairesFenetres.h"

#include "core/acquisition/ModeleParametres.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/CommandesEchelles.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/app/DialogueTitresFenetres.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/MenuBureau.h"
#include "gui/app/MosaiquesBureau.h"
#include "gui/app/RafraichissementBureau.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/DialogueChoixFenetre.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <memory>
#include <utility>

namespace pelavorine {

using C = Commande;

void GestionnairesFenetres::Installer(TableCommandes& table) {
    // Opens the parameters at the windows page, focused on the current window.
    table.Enregistrer(C::EchellesAbscisse, {.executer = [this] {
                          contexte_.bureau.OuvrirParametres(
                              ModeleParametres::PageFenetres,
                              contexte_.travail.TableDesFenetres().FenetreCourante());
                      }});
    table.Enregistrer(C::NouvelleFenetre, {.executer = [this] { NouvelleFenetre(); }});
    table.Enregistrer(C::SupprimerFenetre, {.executer = [this] { SupprimerFenetre(); }});
    table.Enregistrer(C::RafraichirFenetre, {.executer = [this] {
                          // A pass blocked in a nested event loop no longer stops the others.
                          contexte_.rafraichissement.Traitement().Debloquer();
                          contexte_.travail.DemanderMiseAJour(demande::Redessiner);
                      }});
    table.Enregistrer(C::TitreFenetre, {.executer = [this] { DemanderTitres(); }});
    table.Enregistrer(C::MasquerIconesInfo, {.executer = [this] { MasquerIconesEtInfo(); }});
    table.Enregistrer(C::BasculerPleinEcran, {.executer = [this] { BasculerPleinEcran(); }});
    table.Enregistrer(C::NotationIngenieur, {.executer = [this] {
                          // The setting is read from the button's checked state rather than
                          // toggled, so the work and the button cannot disagree.
                          contexte_.travail.nombres.ingenieur =
                              contexte_.icones.Icone(C::NotationIngenieur)->isChecked();
                          contexte_.travail.DemanderMiseAJour(demande::RedessinerEtMesurer);
                      }});
    table.Enregistrer(C::AnnulerOutil,
                      {.executer = [this] { contexte_.fenetres.TerminerOutils(); }});
    InstallerDisposition(table);
    InstallerEchelles(table);
    MontrerOutilsActifs();
}

void GestionnairesFenetres::MontrerOutilsActifs() {
    // The tool buttons show the set: pressed while their tool is active, the cancel-tool
    // button while none is.
    const std::pair<C, int> boutons[] = {{C::Reticule, outil::Reticule},
                                         {C::Loupe, outil::Loupe},
                                         {C::Tangente, outil::Tangente},
                                         {C::Pointeur, outil::Pointeur},
                                         {C::AnnulerOutil, -1}};
    ReparteurOutils& outils = contexte_.fenetres.Outils();
    // The button table is captured by value because this lambda stays connected to the signal
    // after this method returns, when the local array is gone.
    const auto montrer = [this, &outils, boutons] {
        for (const auto& [commande, numero] : boutons)
            if (QAction* a = contexte_.icones.Icone(commande)) {
                a->setCheckable(true);
                // The cancel-tool entry, numbered -1, is pressed only when no tool is active. For
                // example, while the zoom runs, Loupe is checked and AnnulerOutil is not.
                a->setChecked(numero < 0 ? outils.Aucun() : outils.Actif(numero));
            }
    };
    QObject::connect(&outils, &ReparteurOutils::outilsChanges, &contexte_.bureau, montrer);
    // Run once now so the buttons are right before the first change signal arrives.
    montrer();
}

void GestionnairesFenetres::InstallerDisposition(TableCommandes& table) {
    SurFenetre(table, C::Annuler, [this] {
        // Restores the saved layout of the windows, and asks for the axes to be redrawn along with
        // the curves.
        contexte_.fenetres.RestaurerDisposition();
        return demande::RedessinerAvecAxes;
    });
    SurFenetre(table, C::PleinEcran, [this] {
        // Every window leaves its full-screen display.
        for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
            if (QMdiSubWindow* s = contexte_.fenetres.SousFenetre(n); s && s->isMaximized())
                s->showNormal();
        return demande::Redessiner;
    });
    SurFenetre(table, C::MosaiqueGenerale, [this] {
        contexte_.mosaiques.Generale();
        return demande::Redessiner;
    });
    SurFenetre(table, C::MosaiquesPredefinies, [this] {
        contexte_.mosaiques.Predefinies(&contexte_.bureau);
        return demande::Redessiner;
    });
    SurFenetre(table, C::EffacerFenetre, [this] {
        // Only the frame is asked to redraw, even when the current window is not a curve window.
        if (TFenCourbe* fenetre = Courbe()) fenetre->Effacer();
        return demande::Cadre;
    });
    SurFenetre(table, C::ViderFenetre, [this] {
        Travail& travail = contexte_.travail;
        // With no data for the current window, the question is never asked and nothing is emptied,
        // yet a redraw is still requested.
        if (Courante() &&
            travail.hote().Question(tr("Supprimer l'affichage actuel de la fenêtre"))) {
            contexte_.fenetres.ViderFenetre(travail.TableDesFenetres().FenetreCourante());
            travail.modifie = true;
        }
        return demande::Redessiner;
    });
}

void GestionnairesFenetres::InstallerEchelles(TableCommandes& table) {
    // "&Loupe" chosen again while the zoom is active only ends it.
    table.Enregistrer(
        C::Loupe, {.executer =
                       [this] {
                           ZoneFenetres& zone = contexte_.fenetres;
                           // Choosing the command a second time ends the zoom tool instead of
                           // starting another.
                           if (zone.Outils().Actif(outil::Loupe)) {
                               zone.TerminerOutils();
                               return;
                           }
                           zone.PreparerCommande();
                           const DonneesFenetre* f = Courante();
                           // The zoom starts only when there is a current window whose zoom stack
                           // still has room, the same rule as the enabling test.
                           if (f && !f->pileLoupe.Pleine()) zone.Loupe().Demarrer();
                       },
                   .permise = [this] { return Courante() && !Courante()->pileLoupe.Pleine(); }});
    SurFenetre(
        table, C::AnnulerLoupe,
        [this] { return Courante() ? echelles::AnnulerLoupe(*Courante(), Variables()) : 0; },
        [this] { return Courante() && !Courante()->pileLoupe.Vide(); });

    using Calibrage = int (*)(DonneesFenetre&, const TableVariables&, int&, int, bool, double);
    const std::pair<C, Calibrage> calibrages[] = {
        {C::CalibrageGlobal, echelles::CalibrageGlobal},
        {C::CalibrageCourbeActive, echelles::CalibrageCourbeActive},
        {C::CalibrageOrdonnee, echelles::CalibrageOrdonnee},
        {C::CalibrageAbscisse, echelles::CalibrageAbscisse},
    };
    // The calibrations do not apply to an image window.
    const auto courbes = [this] { return Courante() && !Courante()->FenetreImage(); };
    for (const auto& [commande, calibrage] : calibrages)
        SurFenetre(
            table, commande,
            [this, calibrage] {
                DonneesFenetre* f = Courante();
                if (!f) return 0;
                const QScreen* ecran = contexte_.bureau.screen();
                Travail& travail = contexte_.travail;
                // The screen width falls back to 1024 when the desk has no screen. The current
                // variable is passed by reference, so a calibration can change it in the table.
                return calibrage(*f, Variables(), travail.TableDesFenetres().variableCourante,
                                 ecran ? ecran->size().width() : 1024, travail.Moteur().degres,
                                 travail.analyse.facteur);
            },
            courbes);
    SurFenetre(
        table, C::RepereOrthonorme,
        [this] {
            DonneesFenetre* f = Courante();
            TFenCourbe* fenetre = Courbe();
            if (!f || !fenetre) return 0;
            // The window's world is selected first, then handed to RepereOrthonorme together with
            // the window data.
            fenetre->SelectionnerMonde();
            return echelles::RepereOrthonorme(*f, fenetre->Monde(), Variables());
        },
        courbes);
    SurFenetre(
        table, C::AnnulerCalibrage,
        [this] { return Courante() ? echelles::AnnulerCalibrage(*Courante(), Variables()) : 0; },
        [this] { return Courante() && !Courante()->pileCalibrage.Vide(); });
}

void GestionnairesFenetres::SurFenetre(TableCommandes& table, Commande commande,
                                       std::function<int()> action, std::function<bool()> permise) {
    // The action and the enabling test are both moved into the table entry. The commands
    // registered without a test pass theirs on as it comes.
    table.Enregistrer(commande, {.executer =
                                     [this, action = std::move(action)] {
                                         contexte_.fenetres.PreparerCommande();
                                         // The returned int is narrowed to the update bits; for
                                         // example, demande::Cadre returned by EffacerFenetre
                                         // becomes that update. Zero skips the request.
                                         if (const int demande = action())
                                             contexte_.travail.DemanderMiseAJour(
                                                 static_cast<std::uint16_t>(demande));
                                     },
                                 .permise = std::move(permise)});
}

// This may return null, and each caller here tests for that before using it.
DonneesFenetre* GestionnairesFenetres::Courante() const {
    TableFenetres& table = contexte_.travail.TableDesFenetres();
    return table.Donnees(table.FenetreCourante());
}

TFenCourbe* GestionnairesFenetres::Courbe() const {
    return contexte_.fenetres.Courbe(contexte_.travail.TableDesFenetres().FenetreCourante());
}

const TableVariables& GestionnairesFenetres::Variables() const {
    return contexte_.travail.Variables();
}

// "Nouvelle fenêtre" asks which of the empty windows 1..8 to open; cancelled, nothing changes.
void GestionnairesFenetres::NouvelleFenetre() {
    TableFenetres& table = contexte_.travail.TableDesFenetres();
    const int numero =
        DialogueChoixFenetre::Choisir(table, DialogueChoixFenetre::Mode::Creer, &contexte_.bureau);
    // A result of 0 is taken as a cancel.
    if (!numero) return;
    // The table entry is made first, and then the window zone synchronises its subwindows with the
    // table.
    table.Creer(numero);
    contexte_.fenetres.Synchroniser();
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
}

// "&Supprimer" asks which open window to delete, the current one offered; cancelled, nothing
// changes.
void GestionnairesFenetres::SupprimerFenetre() {
    const int numero =
        DialogueChoixFenetre::Choisir(contexte_.travail.TableDesFenetres(),
                                      DialogueChoixFenetre::Mode::Supprimer, &contexte_.bureau);
    if (numero) contexte_.fenetres.SupprimerFenetre(numero);
}

// "Titre de fenêtre": the window-title dialog, its titles shown at once on OK.
void GestionnairesFenetres::DemanderTitres() {
    DialogueTitresFenetres dialogue(contexte_.travail.TableDesFenetres(), &contexte_.bureau);
    if (dialogue.exec() == QDialog::Accepted) {
        contexte_.fenetres.Synchroniser();
        contexte_.bureau.ActualiserOnglets(true);
    }
    // The redraw is asked even when the dialog is cancelled.
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
}

// The icon "Plein écran": the current window between maximised and normal.
void GestionnairesFenetres::BasculerPleinEcran() {
    QMdiSubWindow* s =
        contexte_.fenetres.SousFenetre(contexte_.travail.TableDesFenetres().FenetreCourante());
    if (!s) return;
    if (s->isMaximized())
        s->showNormal();
    else
        s->showMaximized();
}

// "Masquer icones et info": the icon bar and the status bar go or come back together (the
// item checked while they are hidden), then the windows are tiled on the new client area.
void GestionnairesFenetres::MasquerIconesEtInfo() {
    QAction* item = contexte_.menus.Action(C::MasquerIconesInfo);
    // The item's checked state decides what happens: checked hides both bars, unchecked shows them
    // again.
    const bool masquer = item->isChecked();
    contexte_.icones.Barre()->setVisible(!masquer);
    contexte_.bureau.statusBar()->setVisible(!masquer);
    item->setChecked(masquer);
    // Tiling after the bars change uses the client area they freed or took back.
    contexte_.mosaiques.Generale();
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
