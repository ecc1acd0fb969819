#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QImage>
#include <QPoint>
#include <memory>

namespace pelavorine {

class OutilCopie;
class TFenCourbe;

// "Copie &graphique" of "&Outils" and `BoutonSelection`: a picture of the desk, of the active
// curve window or of a rectangle drawn in it (tool 2), put on the clipboard.
class GestionnairesCopieGraphique : public GroupeCommandes {
public:
    explicit GestionnairesCopieGraphique(const ContexteCommandes& contexte);
    ~GestionnairesCopieGraphique() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();
    // The window as the user sees it, frame and caption included, the caption saying
    // "Pelavorine" meanwhile; `origineClient` receives where its drawing starts in the picture.
    QImage Capturer(int numero, QPoint* origineClient) const;
    void CopierSelection(TFenCourbe& fenetre, QPoint a, QPoint b);
    void Presser(bool enfonce) const;

    ContexteCommandes contexte_;
    std::unique_ptr<OutilCopie> outil_;
};

} // namespace pelavorine
