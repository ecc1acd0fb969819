/*
 * Opens an image or video file in an image window. The read command takes its path from an
 * installable chooser, or else from the open-file dialog, and passes a non-empty path to Ouvrir.
 * Ouvrir picks a window number, creates and fills its record, syncs the widgets and loads the
 * file. A window it created is removed again when loading fails.
 */
#include "gui/app/GestionnairesImage.h"

#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/OuvertureImage.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/video/TFenImage.h"

#include <QFileDialog>

namespace pelavorine {

namespace {
// A function-local static, so the chooser lasts the whole run. It is empty until FixerChoixFichier
// sets it, and while empty the dialog is used.
std::function<QString()>& ChoixFichier() {
    static std::function<QString()> choix;
    return choix;
}
} // namespace

void GestionnairesImage::FixerChoixFichier(std::function<QString()> choix) {
    ChoixFichier() = std::move(choix);
}

GestionnairesImage::GestionnairesImage(const ContexteCommandes& contexte) : contexte_(contexte) {}

void GestionnairesImage::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::LireImage, {.executer = [this] {
                          const QString chemin =
                              ChoixFichier()
                                  ? ChoixFichier()()
                                  : QFileDialog::getOpenFileName(
                                        &contexte_.bureau,
                                        QObject::tr("Lire image ou séquence vidéo"), QString(),
                                        ouvertureimage::Filtres().join(QStringLiteral(";;")));
                          if (!chemin.isEmpty()) Ouvrir(chemin);
                      }});
}

int GestionnairesImage::Ouvrir(const QString& chemin) {
    ZoneFenetres& zone = contexte_.fenetres;
    TableFenetres& table = contexte_.travail.TableDesFenetres();
    zone.TerminerOutils();
    const int n = ouvertureimage::ChoisirFenetre(table, table.FenetreCourante());
    // 0 from ChoisirFenetre means no window can take the file.
    if (n == 0) {
        BoitesMessages::Erreur(&contexte_.bureau, ouvertureimage::TexteTropDeFenetres());
        return 0;
    }
    // Taken before Creer fills the slot, so a failed load removes only a window this call made and
    // leaves a window that was already there.
    const bool nouvelle = table.Donnees(n) == nullptr;
    DonneesFenetre* f = table.Creer(n);
    if (!f) return 0;
    ouvertureimage::Installer(*f, ImageFenetre::TypeImage, chemin,
                              contexte_.configuration.noirEtBlanc);
    zone.Synchroniser();
    // The widget for window n is looked up only after the area has synchronised with the table,
    // and the cast is null when it is not an image window.
    auto* image = qobject_cast<TFenImage*>(zone.Courbe(n));
    if (!image || !image->Charger()) {
        // The box has said why; a window made for this file goes again.
        if (nouvelle) {
            table.Supprimer(n);
            zone.Synchroniser();
        }
        return 0;
    }
    zone.MontrerFenetre(n);
    return n;
}

} // namespace pelavorine
