#pragma once

#include "core/travail/CasesModules.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

struct PelavorineEchange;
struct PelavorineVariableModule;

namespace pelavorine {

class BureauModules;
class Travail;

// Runs the processing libraries on a work: loads one, hands it the services through its
// exchange record, runs it and unloads it, remembering per library slot its window map,
// its variables and its persistent block (in the work's CasesModules). One library runs at
// a time in the whole program. What the library hands back is checked before use; a library
// that throws or hands back a bad record fails with "Le module … a échoué : " + the reason,
// and the work comes back as it was before the run.
class ModulesTraitement {
public:
    // bureau: the screen side; none = a run without a screen.
    explicit ModulesTraitement(Travail& travail, BureauModules* bureau = nullptr);
    ~ModulesTraitement();
    ModulesTraitement(const ModulesTraitement&) = delete;
    ModulesTraitement& operator=(const ModulesTraitement&) = delete;

    // A library chosen from the menu: its slot (found by path, else the first empty one,
    // whose window map is computed now), its remembered variables forgotten, then run.
    // Nothing when the 8 slots hold other libraries. False when nothing ran or the run
    // failed (the message has been shown; Message() keeps it).
    bool ExecuterModule(const QString& chemin);
    // Runs the library of slot s (1..8); also the restore window's "Restaurer".
    bool ExecuterCase(int s);
    // The error shown by the last run, empty when it had none.
    const QString& Message() const { return message_; }
    // Frees the 8 slots with their blocks.
    void LibererCases();
    // A library is running (a nested run is refused).
    static bool EnCours();

    // Window map of a slot made now: the curve windows 1..8 that are closed or show no
    // variable with points, given in order to library windows 1, 2, ….
    static std::array<std::uint8_t, CaseModule::NbFenetres> CarteFenetres(const Travail& travail);

    // Maintenance mode, told to the library.
    bool maintenance = false;

    // The services, on the running library (public for its exchange record). Library window
    // numbers w go through the slot's window map.
    void TransfererPoints(int depuis);
    void PublierVariables(bool appliquer);
    void AppliquerFenetres();
    void OuvrirFenetre(int w);
    void TracerPoint(int k);
    void DebutListe();
    QString VariableSuivante(std::int16_t origine);
    bool RenommerVariable(const QString& ancien, const QString& nouveau);
    bool ModifierVariable(const QString& nom, int action);
    QString DupliquerVariable(const QString& nom, int w);
    const PelavorineVariableModule* DecrireVariable(const QString& nom);
    void RecalculerStatistiques();
    void FixerNbPoint(int n);
    void EcrireDonnees(const void* adresse, std::uint16_t taille);
    void* LireDonnees();
    void AfficherFicheEnCours(const QString& texte);
    // Curve window of library window w, 0 for none.
    int FenetreDe(int w) const;

    Travail& LeTravail() { return travail_; }
    BureauModules& Bureau() { return *bureau_; }
    PelavorineEchange* Echange() { return echange_; }
    // Stops the run's services after a failure; the first reason is the one reported.
    void Echouer(const QString& raison);
    bool Echoue() const { return !raison_.isEmpty(); }
    // The reason the records handed back are unusable, empty when they are sound.
    QString VerifierEchange() const;

private:
    void CopierDescription(int slot, int i);
    void Restaurer(const QByteArray& instantane);

    Travail& travail_;
    std::unique_ptr<BureauModules> bureauParDefaut_;
    BureauModules* bureau_;
    PelavorineEchange* echange_ = nullptr;
    QString nom_;
    QString raison_;
    QString message_;
    int positionListe_ = 0;
    std::uint32_t fenetresUtilisees_ = 0;
    std::array<std::uint8_t, CaseModule::NbFenetres> carte_{};
    std::unique_ptr<PelavorineVariableModule> description_;
};

} // namespace pelavorine
