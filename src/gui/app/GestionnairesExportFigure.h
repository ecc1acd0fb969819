#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "Exporter la &figure..." of "&Fichier": a curve window written as a PNG picture, or as an
// SVG or PDF drawing, at the size chosen, through the figure dialog and then the save dialog.
class GestionnairesExportFigure : public GroupeCommandes {
public:
    explicit GestionnairesExportFigure(const ContexteCommandes& contexte);

    void Installer(TableCommandes& table) override;

private:
    void Exporter();

    ContexteCommandes contexte_;
};

} // namespace pelavorine
