#pragma once

#include "core/bureau/TraitementDemandes.h"
#include "core/bureau/VuesBureau.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace pelavorine {

class AnalyseFourier;
class FiltreEntrees;
class Travail;
class ZoneFenetres;

// The desk's idle processing: once the program is idle, the change-request word is handled in
// one pass and each of its actions is carried out on the desk's windows.
class RafraichissementBureau : public QObject, private VuesBureau {
    Q_OBJECT
public:
    RafraichissementBureau(Travail& travail, ZoneFenetres& fenetres, FiltreEntrees& filtre);
    ~RafraichissementBureau() override;

    TraitementDemandes& Traitement() { return traitement_; }
    // The pass runs when the program is next idle.
    void Armer();
    // The pass runs now; the frames follow the table afterwards.
    void Traiter();
    // What the automatic measurements do when the pass asks them to measure again (nothing
    // while their tool is not installed).
    void FixerMesures(std::function<void(int fenetre)> mesurer) { mesurer_ = std::move(mesurer); }
    // What rebuilds the spreadsheet when the pass asks for it (nothing until it is installed).
    void FixerTableur(std::function<void()> actualiser) { tableur_ = std::move(actualiser); }
    // What runs once an idle pass has left no request.
    void FixerAuRepos(std::function<void()> auRepos) { auRepos_ = std::move(auRepos); }

signals:
    // The system line is to be built again (the minimal period may have changed).
    void systemeChange();

private:
    void Inactif();

    // VuesBureau
    void VerifierIntervalle() override;
    void ChangerNbPoints() override;
    void LancerFeuille() override;
    bool RecalculerFourier() override;
    void ResoudreAxes(int fenetre) override;
    void RegenererSorties() override;
    void ActualiserTableur() override {
        if (tableur_) tableur_();
    }
    void DessinerCadre(int fenetre) override;
    void DessinerCommentaires(int fenetre) override;
    void DessinerCourbes(int fenetre) override;
    void EnvoyerReglagesVoies() override {}
    void MesurerAutomatiquement(int fenetre) override {
        if (mesurer_) mesurer_(fenetre);
    }
    bool PleinEcran(int fenetre) const override;

    Travail& travail_;
    ZoneFenetres& fenetres_;
    FiltreEntrees& filtre_;
    TraitementDemandes traitement_;
    // The work's analysis, computed again when its signal changes.
    std::unique_ptr<AnalyseFourier> fourier_;
    QTimer minuterie_;
    std::function<void(int)> mesurer_;
    std::function<void()> tableur_;
    std::function<void()> auRepos_;
};

} // namespace pelavorine
