#pragma once

#include "core/files/BureauModules.h"
#include "core/files/ModulesTraitement.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <optional>

namespace pelavorine {

class Configuration;
class FenetrePrincipale;
class MosaiquesBureau;
class Secours;
class TFenCourbe;
class TFicheDLLEnCours;
class Travail;
class ZoneFenetres;

// The desk's side of the processing libraries: it runs them from the "E&xécuter" menu on the
// desk's work, and carries out what they ask of the screen on the curve windows (frames and
// curves, the library cursor, pixel conversions, arrows, comments) and with the restore
// windows, one per library slot.
class ModulesBureau : public QObject, public BureauModules {
    Q_OBJECT
public:
    ModulesBureau(FenetrePrincipale& bureau, Travail& travail, const Configuration& configuration,
                  ZoneFenetres& fenetres, MosaiquesBureau& mosaiques);
    ~ModulesBureau() override;

    ModulesTraitement& Modules() { return modules_; }
    // The emergency save written before each run: a library that crashes the program leaves
    // the work as it was for the restart offer (none: not saved).
    void FixerSecours(Secours* secours) { secours_ = secours; }
    // A library chosen from the menu: run, then the desk shows what it changed. False when
    // nothing ran or the run failed (its message has been shown).
    bool Executer(const QString& chemin);
    // The restore window's "Restaurer": the slot runs again.
    bool ExecuterCase(int slot);
    // The restore windows whose slot went (a new work, another work read) go too.
    void VerifierFiches();
    // Frees the slots and their restore windows.
    void LibererCases();
    TFicheDLLEnCours* Fiche(int slot) const;
    // Where the next restore window appears.
    QPoint PositionFiches() const { return positionFiches_; }
    // The cursor position remembered in a curve window, none when no cursor is drawn.
    std::optional<QPoint> Curseur(int fenetre) const;

    // BureauModules
    void ActiverMenus(bool actifs) override;
    void Graduer(int fenetre) override;
    void TracerCourbes(int fenetre) override;
    void TracerCourbesIndiquees(const QList<int>& cases, bool effacer) override;
    void Mosaique(std::uint32_t fenetres) override;
    void PleinEcran(int fenetre) override;
    void AfficherCurseur(int fenetre, int mode, double x, double y, std::int32_t couleur, int brasX,
                         int brasY) override;
    bool ValeursEnPixels(int fenetre, double x, double y, int& px, int& py) override;
    bool PixelsEnValeurs(int fenetre, int sx, int sy, double& x, double& y) override;
    void* ObjetFenetre(int fenetre) override;
    void FermerFenetre(int fenetre) override;
    void AfficherFicheEnCours(int slot, const QString& legende) override;
    void RafraichirTout() override;
    void HabillerFiche(void* fiche) override;
    void TracerFleche(int fenetre, std::int32_t couleur, double x1, double y1, double x2,
                      double y2) override;
    void PlacerCommentaire(int fenetre, const QString& texte, const Police* police, double x,
                           double y, std::int32_t fond, int cadre) override;
    int LargeurEcran() const override;

protected:
    // While a cursor blinks: a key or a mouse button pressed ends mode 5.
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    // A library cursor drawn in a window, with what is needed to draw it again (which
    // removes it) and the frame it was drawn on.
    struct CurseurTrace {
        QPoint position;
        int mode = 0;
        std::int32_t couleur = 0;
        int brasX = 0;
        int brasY = 0;
        int cadre = 0;
    };

    // The curve window of a number, its frame made on the desk when the table has just
    // opened it; nullptr when the table has no such window.
    TFenCourbe* Courbe(int fenetre);
    void SauverAvantExecution();
    // After a run: what the library changed shown at once.
    void Montrer();
    // One drawing of the library cursor (a not-XOR pen: drawn twice, it goes).
    // False when the cursor lies outside the plot area (nothing drawn).
    bool DessinerCurseur(TFenCourbe& courbe, const CurseurTrace& curseur);
    // The cursor remembered in a window removed, when its picture still holds it.
    void EffacerCurseur(int fenetre);

    FenetrePrincipale& bureau_;
    Travail& travail_;
    const Configuration& configuration_;
    ZoneFenetres& fenetres_;
    MosaiquesBureau& mosaiques_;
    ModulesTraitement modules_;
    std::array<QPointer<TFicheDLLEnCours>, CasesModules::NbCases> fiches_{};
    // The slot's path when its restore window was made: another library there is not its own.
    std::array<QString, CasesModules::NbCases> cheminsFiches_{};
    QPoint positionFiches_;
    // Entry n: the library cursor drawn in curve window n.
    std::array<std::optional<CurseurTrace>, 17> curseurs_{};
    bool entree_ = false;
    Secours* secours_ = nullptr;
};

} // namespace pelavorine
