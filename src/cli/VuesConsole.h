#pragma once

#include "core/bureau/VuesBureau.h"

namespace pelavorine {
class Travail;
}

namespace pelavorine::cli {

// The desk's idle processing without a desk, before a window is drawn into a file: the axes
// are resolved as a window of the desk resolves them, so the figure has the scales the desk
// shows after the same steps. What only widgets do (drawing, the system line, the
// spreadsheet) is the figure's own business or has no object here; run has already run the
// sheet, regenerated the outputs and sent nothing to the interface that a pass would redo.
class VuesConsole : public VuesBureau {
public:
    explicit VuesConsole(Travail& travail) : travail_(travail) {}

    // Handles the work's pending change requests once, as the desk does when idle.
    static void Traiter(Travail& travail);

    void VerifierIntervalle() override {}
    void ChangerNbPoints() override {}
    void LancerFeuille() override {}
    // The analysis follows its signal only while its tool is open: never here.
    bool RecalculerFourier() override { return false; }
    void ResoudreAxes(int fenetre) override;
    void RegenererSorties() override {}
    void ActualiserTableur() override {}
    void DessinerCadre(int) override {}
    void DessinerCommentaires(int) override {}
    void DessinerCourbes(int) override {}
    void EnvoyerReglagesVoies() override {}
    void MesurerAutomatiquement(int) override {}
    bool PleinEcran(int) const override { return false; }

private:
    Travail& travail_;
};

} // namespace pelavorine::cli
