#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QString>
#include <functional>

namespace pelavorine {

// "&Lire image ou séquence vidéo": the file is chosen, the window that receives it (the
// current one when it is an image window, else the first free number), and the picture or
// video loaded in a new image window, which goes again when the file cannot be read.
class GestionnairesImage : public GroupeCommandes {
public:
    explicit GestionnairesImage(const ContexteCommandes& contexte);

    void Installer(TableCommandes& table) override;

    // Opens `chemin` in an image window; the window's number, 0 when nothing opened (the box
    // said why).
    int Ouvrir(const QString& chemin);

    // Replaces the open dialog (tests): returns the chosen path, empty to cancel.
    static void FixerChoixFichier(std::function<QString()> choix);

private:
    ContexteCommandes contexte_;
};

} // namespace pelavorine
