#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <array>

class QAction;

namespace pelavorine {

class TFicheAction;
struct ActionsTravail;
struct LiensAction;

// The "Action" menu: "Définir une action de calcul", "Supprimer une action", "Action sur
// TBase", then one entry per calculation action. The group owns the action windows (slot 0 the
// time-base action, 1..8 the calculation actions), follows the work's actions (gone with a new
// work, made again after a read) and hides them while the spreadsheet is active.
class GestionnairesActions : public GroupeCommandes {
public:
    explicit GestionnairesActions(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesActions() override;

    void Installer(TableCommandes& table) override;

    // " Création d'une action" on that variable (empty: the first candidate) until OK gives
    // coherent values or the dialog is cancelled; the action is then prepared and shown.
    void Definir(const QString& nom);
    // The time-base dialog; the action is made when missing, prepared and shown.
    void DefinirTBase();
    // "Supprimer une action".
    void Supprimer();

    // The window of slot k (0: time-base action), nullptr when there is none.
    TFicheAction* Fiche(int k) const;

private:
    TFicheAction* Creer(int k);
    LiensAction Liens(int k);
    void Liberer(int k);
    void AjouterEntree(int k);
    void Lues();
    void Montrer(int k);

    ContexteCommandes contexte_;
    std::array<QPointer<TFicheAction>, 9> fiches_;
    std::array<QPointer<QAction>, 9> entrees_;
    QMetaObject::Connection tableur_;
};

} // namespace pelavorine
