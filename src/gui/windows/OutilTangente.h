#pragma once

#include "core/windows/Tangente.h"
#include "gui/windows/OutilFenetre.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <functional>

namespace pelavorine {

class ReparteurOutils;
class Travail;

// "&Tangente", tool 10 of the set: follows the mouse over the curve windows, draws the tangent
// at the nearest point of a curve across the plot and shows its equation on the desk's info
// line; a left click keeps it as the variable "TG" (or TG1..TG9). One object for the program.
class OutilTangente : public QObject, public OutilFenetre {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Outils\\OutilTangente.htm";

    OutilTangente(Travail& travail, ReparteurOutils& reparteur, QObject* parent = nullptr);
    ~OutilTangente() override;

    // The curve window of a number (nullptr when none): the desk gives it.
    std::function<TFenCourbe*(int)> courbe;

    // The tool enters the set; it takes a window at the first move over one.
    void Demarrer();
    // The line goes, the tool leaves the set and the window gets its cursor back.
    void Fin();

    // The tangent's cursor, drawn here.
    static QCursor Curseur();
    // The line on screen now, in pixels of that window (not visible when none).
    LigneTangente LigneTracee() const { return trace_ ? ligne_ : LigneTangente{}; }
    const SuiviTangente& Suivi() const { return suivi_; }

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void ApresTrace(TFenCourbe& fenetre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

private:
    void Bouger(TFenCourbe& fenetre, const QPoint& position);
    void ChangerFenetre(TFenCourbe& fenetre);
    void RendreCurseur();
    void Dessiner(TFenCourbe& fenetre, const LigneTangente& ligne);
    void Effacer();
    void Trait(TFenCourbe& fenetre);
    void Memoriser(TFenCourbe& fenetre);
    // Frame, curves and comments of a window drawn again at once.
    static void Redessiner(TFenCourbe& fenetre);

    Travail& travail_;
    ReparteurOutils& reparteur_;
    SuiviTangente suivi_;
    // The window whose cursor was replaced, and that cursor.
    QPointer<TFenCourbe> fenetreCurseur_;
    bool avaitCurseur_ = false;
    QCursor curseurSauve_;
    // The line drawn, where, and the window's frame count then (a new frame takes it away).
    QPointer<TFenCourbe> fenetreTrace_;
    LigneTangente ligne_;
    bool trace_ = false;
    int cadres_ = -1;
};

} // namespace pelavorine
