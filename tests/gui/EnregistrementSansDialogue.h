#pragma once

#include "core/files/DialoguesFichier.h"

#include <QString>

// The file dialogs of a desk under test: "Enregistrer sous" writes to `nom` without asking;
// the open dialog and the text export are never needed.
class EnregistrementSansDialogue : public pelavorine::DialoguesFichier {
public:
    QString nom;
    pelavorine::ChoixOuverture DemanderOuverture() override { return {}; }
    pelavorine::ChoixEnregistrement DemanderEnregistrement(const QString&,
                                                           const QString&) override {
        return {nom, {}, false};
    }
    bool ReglerExportTexte(pelavorine::ReglagesExportTexte&) override { return false; }
};
