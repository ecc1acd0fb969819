#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QPointer>
#include <QString>

namespace pelavorine {

class TFicheTesterCarte;

// "Choisir système" and "Tester système" of "&Matériel": the system dialog, then a redraw when
// it reported a change; the interface test window, created once and kept, built again after the
// dialog reset the work or when another interface is in use.
class GestionnairesMateriel : public GroupeCommandes {
public:
    explicit GestionnairesMateriel(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesMateriel() override;

    void Installer(TableCommandes& table) override;

private:
    void ChoisirSysteme();
    void TesterSysteme();

    ContexteCommandes contexte_;
    QPointer<TFicheTesterCarte> test_;
    bool reconstruire_ = false;
    QString systemeTest_; // the interface the test window was built for
};

} // namespace pelavorine
