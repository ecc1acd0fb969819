#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QRect>
#include <memory>

class QMdiSubWindow;

namespace pelavorine {

class OutilSynthese;
struct EnregistrementSynthese;
class SyntheseHarmonique;
class TableauComposantes;
class TFicheSynthese;

// "&Synthèse harmonique": its dialog, then the editing of the components on the desk. "Ok"
// makes the destination and starts the editing: the synthesis's status page with its tabs,
// the windows placed by the mosaic shape (or the missing ones opened), the table of the
// components, and the mouse tool. The editing ends by Escape, by the end of all tools or by
// another "Ok", and gives the desk back as it was.
class GestionnairesSynthese : public GroupeCommandes {
    Q_DECLARE_TR_FUNCTIONS(GestionnairesSynthese)

public:
    explicit GestionnairesSynthese(const ContexteCommandes& contexte);
    ~GestionnairesSynthese() override;

    void Installer(TableCommandes& table) override;

private:
    // A window moved by the mosaic and where it was.
    struct Position {
        QPointer<QMdiSubWindow> sous;
        QRect bornes;
        bool agrandie = false;
    };

    // The dialog on a page (TFicheSynthese::Page); the one already open comes to the front.
    void Ouvrir(int page);
    void Confirme(TFicheSynthese& dialogue);
    // The settings the spectrum and the destination are made from are the same: the editing
    // goes on without being started again.
    static bool MemeSpectre(const EnregistrementSynthese& a, const EnregistrementSynthese& b);
    // "Ok": the destination, then the editing. False after the core's error box.
    bool Demarrer();
    void Finir();
    void MontrerEtat(bool edition);
    void Disposer();
    void PlacerMosaique(int forme);
    void CreerTableau();
    void Onglet(int index);
    // The component chosen in the table, marked in its window.
    void ComposanteChoisie(int k, int serie);
    void Redessiner();

    ContexteCommandes contexte_;
    std::unique_ptr<SyntheseHarmonique> synthese_;
    std::unique_ptr<OutilSynthese> outil_;
    QPointer<TFicheSynthese> dialogue_;
    QPointer<QMdiSubWindow> sousTableau_;
    QPointer<TableauComposantes> tableau_;
    QList<Position> positions_;
    bool edition_ = false;
};

} // namespace pelavorine
