#pragma once

class QMenu;
class QWidget;

namespace pelavorine {

// The image window's pop-up menu "-- IMAGE --" (also its tool menu bar). Its actions carry
// the objectNames "ActionOptimiser", "ActionOrigine", "ActionEtalonnage", "ActionMvtRelatif",
// "ActionTemporel", "ActionPointeur", "ActionNouvelleImage", "ActionReinitialiser",
// "ActionPreferences", "ActionVecteurs" and "ActionAide"; the window connects them. The menu
// belongs to parent.
QMenu* CreerMenuImage(QWidget* parent);

} // namespace pelavorine
