/*
 * Builds one handler group per command area from the same context and hands each group to the
 * command table through a unique_ptr. The table therefore owns every group for as long as it
 * lives.
 */
#include "gui/app/InstallationCommandes.h"

#include "gui/app/GestionnairesActions.h"
#include "gui/app/GestionnairesAide.h"
#include "gui/app/GestionnairesAnalyse.h"
#include "gui/app/GestionnairesCapteurs.h"
#include "gui/app/GestionnairesCommentaires.h"
#include "gui/app/GestionnairesCopieGraphique.h"
#include "gui/app/GestionnairesEdition.h"
#include "gui/app/GestionnairesExportFigure.h"
#include "gui/app/GestionnairesFenetres.h"
#include "gui/app/GestionnairesFichier.h"
#include "gui/app/GestionnairesFleches.h"
#include "gui/app/GestionnairesFourier.h"
#include "gui/app/GestionnairesImage.h"
#include "gui/app/GestionnairesImpression.h"
#include "gui/app/GestionnairesMateriel.h"
#include "gui/app/GestionnairesMesures.h"
#include "gui/app/GestionnairesModelisation.h"
#include "gui/app/GestionnairesNotes.h"
#include "gui/app/GestionnairesOptions.h"
#include "gui/app/GestionnairesPointeur.h"
#include "gui/app/GestionnairesReticule.h"
#include "gui/app/GestionnairesSorties.h"
#include "gui/app/GestionnairesSynthese.h"
#include "gui/app/GestionnairesTableVariables.h"
#include "gui/app/GestionnairesTableur.h"
#include "gui/app/GestionnairesTangente.h"
#include "gui/app/GestionnairesTraitements.h"
#include "gui/app/GestionnairesVecteurs.h"
#include "gui/app/TableCommandes.h"

#include <memory>

namespace pelavorine {

// The groups are created and installed in this fixed order. If two groups registered the same
// command, the table's rule for duplicates would decide which handler wins, so reordering these
// lines is not neutral.
void InstallerCommandes(TableCommandes& table, const ContexteCommandes& contexte) {
    // Handlers registered by a group capture the group's this, so the group must stay owned by the
    // table while those handlers can run; the unique_ptr transfers exactly that ownership.
    table.Installer(std::make_unique<GestionnairesFichier>(contexte));
    table.Installer(std::make_unique<GestionnairesEdition>(contexte));
    // The group's lifetime matters beyond its handlers: GestionnairesTableVariables deletes its
    // open table window in its destructor, so destroying the table closes that window.
    table.Installer(std::make_unique<GestionnairesTableVariables>(contexte));
    table.Installer(std::make_unique<GestionnairesTraitements>(contexte));
    table.Installer(std::make_unique<GestionnairesFenetres>(contexte));
    table.Installer(std::make_unique<GestionnairesMesures>(contexte));
    table.Installer(std::make_unique<GestionnairesModelisation>(contexte));
    table.Installer(std::make_unique<GestionnairesAnalyse>(contexte));
    table.Installer(std::make_unique<GestionnairesSynthese>(contexte));
    table.Installer(std::make_unique<GestionnairesFourier>(contexte));
    table.Installer(std::make_unique<GestionnairesVecteurs>(contexte));
    // Its Installer reaches into the desk's spreadsheet and the refresh object at once, so the
    // context must already refer to a built desk when this line runs.
    table.Installer(std::make_unique<GestionnairesTableur>(contexte));
    table.Installer(std::make_unique<GestionnairesReticule>(contexte));
    table.Installer(std::make_unique<GestionnairesPointeur>(contexte));
    table.Installer(std::make_unique<GestionnairesImage>(contexte));
    table.Installer(std::make_unique<GestionnairesFleches>(contexte));
    table.Installer(std::make_unique<GestionnairesTangente>(contexte));
    table.Installer(std::make_unique<GestionnairesCommentaires>(contexte));
    table.Installer(std::make_unique<GestionnairesCopieGraphique>(contexte));
    table.Installer(std::make_unique<GestionnairesMateriel>(contexte));
    table.Installer(std::make_unique<GestionnairesSorties>(contexte));
    table.Installer(std::make_unique<GestionnairesCapteurs>(contexte));
    table.Installer(std::make_unique<GestionnairesNotes>(contexte));
    table.Installer(std::make_unique<GestionnairesActions>(contexte));
    table.Installer(std::make_unique<GestionnairesAide>(contexte));
    table.Installer(std::make_unique<GestionnairesOptions>(contexte));
    table.Installer(std::make_unique<GestionnairesImpression>(contexte));
    table.Installer(std::make_unique<GestionnairesExportFigure>(contexte));
}

} // namespace pelavorine
