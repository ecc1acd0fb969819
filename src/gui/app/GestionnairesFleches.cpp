/*
 * Wires the arrow tool to the command table and to the window area. The constructor builds the
 * tool over the work and the area's tool dispatcher, and gives it a way to find a window's widget
 * by number. Installer registers five commands that act on the widget of the work's current
 * window, each allowed only when that window has a widget. The arrow icon's checked state follows
 * the tool through its change signal.
 */
#include "gui/app/GestionnairesFleches.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/OutilFleches.h"

#include <QAction>

namespace pelavorine {

using C = Commande;

GestionnairesFleches::GestionnairesFleches(const ContexteCommandes& contexte)
    : contexte_(contexte),
      outil_(std::make_unique<OutilFleches>(contexte.travail, contexte.fenetres.Outils())) {
    // The lambda captures the address of the member copy of the context, not of the argument,
    // which need not outlive the constructor.
    outil_->courbe = [zone = &contexte_.fenetres](int n) { return zone->Courbe(n); };
}

GestionnairesFleches::~GestionnairesFleches() = default;

void GestionnairesFleches::MontrerBouton() {
    // `BoutonFleche` stays pressed while a new arrow waits to be placed or drawn.
    if (QAction* a = contexte_.icones.Icone(C::FlecheCreer)) {
        // An action must be checkable for setChecked to have any effect.
        a->setCheckable(true);
        a->setChecked(contexte_.fenetres.Outils().Actif(outil::Fleches));
    }
}

void GestionnairesFleches::Installer(TableCommandes& table) {
    ReparteurOutils& outils = contexte_.fenetres.Outils();
    // Set only when empty, so an info-line handler installed earlier is kept.
    if (!outils.ligneInfo)
        outils.ligneInfo = [bureau = &contexte_.bureau](const QString& texte,
                                                        const QColor& couleur) {
            bureau->AfficherLigneInfo(texte, couleur);
        };
    QObject::connect(outil_.get(), &OutilFleches::boutonChange, &contexte_.bureau,
                     [this] { MontrerBouton(); });
    const auto courante = [this] {
        return contexte_.fenetres.Courbe(contexte_.travail.TableDesFenetres().FenetreCourante());
    };
    const auto permise = [courante] { return courante() != nullptr; };
    const auto creer = [this, courante](bool droite) {
        // creer(false) serves the arrow command and creer(true) the lines command. The icon is
        // refreshed afterwards because Creer may have changed whether the arrow tool is active.
        contexte_.fenetres.PreparerCommande();
        outil_->Creer(courante(), droite);
        MontrerBouton();
    };
    table.Enregistrer(C::FlecheCreer, {.executer = [creer] { creer(false); }, .permise = permise});
    table.Enregistrer(C::Droites, {.executer = [creer] { creer(true); }, .permise = permise});
    table.Enregistrer(C::FlecheSupprimer,
                      {.executer = [this, courante] { outil_->SupprimerToutes(courante()); },
                       .permise = permise});
    table.Enregistrer(C::FlecheCacher,
                      {.executer = [this, courante] { outil_->CacherToutes(courante(), true); },
                       .permise = permise});
    table.Enregistrer(C::FlecheAfficher,
                      {.executer = [this, courante] { outil_->CacherToutes(courante(), false); },
                       .permise = permise});
}

} // namespace pelavorine
