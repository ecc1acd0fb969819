#pragma once

#include "core/analysis/SyntheseHarmonique.h"
#include "gui/windows/OutilFenetre.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QEventLoop;
class QMenu;

namespace pelavorine {

class ReparteurOutils;
class Travail;

// The editing of the synthesis's components with the mouse, tool 7 of the set, and its
// sequence, tool 8. In the two spectrum windows (family 3) a move marks the component under
// the mouse with a red X and shows it on the status line, a left click sets it to the mouse's
// value, a right click opens `PopupMenuSynthese`, and the keys move the pointer, set, clear or
// undo a component, or end the editing. The rules are SyntheseHarmonique's; the desk gives the
// windows, the status line and what ends the editing.
class OutilSynthese : public QObject, public OutilFenetre {
    Q_OBJECT
public:
    // The windows the synthesis edits in.
    static constexpr std::uint8_t FamilleEdition = 3;
    static constexpr int DemiTaille = 5; // of the X
    static constexpr int Epaisseur = 3;

    OutilSynthese(Travail& travail, ReparteurOutils& reparteur, QObject* parent = nullptr);
    ~OutilSynthese() override;

    // What the desk gives: the curve window of a number, a window brought to the front, the
    // synthesis's status text (empty: cleared), a row of the table changed (0: all), the
    // dialog opened on a page, a window made full-screen, the pointer tool, the requests
    // processed at once, and the end of the editing (tool 7 removed by Finir).
    std::function<TFenCourbe*(int)> courbe;
    std::function<void(int)> montrerFenetre;
    std::function<void(const QString&, const QColor&)> statut;
    std::function<void(int)> ligneChangee;
    std::function<void(int)> ouvrir;
    std::function<void(int)> pleinEcran;
    std::function<bool()> pointeurPossible;
    std::function<void()> pointeur;
    std::function<void()> redessiner;
    std::function<void()> fin;

    // Editing starts on that synthesis: tool 7 enters the set.
    void Commencer(SyntheseHarmonique& synthese);
    // Editing ends: a running sequence stops, the mark goes, tools 7 and 8 leave the set.
    void Finir();
    bool EnEdition() const { return synthese_ != nullptr; }

    // Component k marked in its spectrum window: its X drawn and its value on the status
    // line.
    void Marquer(TFenCourbe& fenetre, int k);
    // Where the pointer of the keys is (the last marked pixel), and in which window.
    QPoint Position() const { return position_; }
    int FenetreMarquee() const { return fenetreMarque_; }

    // The sequence: the terms synthesised one after the other, waiting between them. Escape
    // stops it.
    void Sequence();
    bool SequenceEnCours() const { return sequence_; }
    // The wait between two terms in milliseconds: a negative setting counts as 200 ms.
    static int Delai(double secondes);

    // `PopupMenuSynthese`.
    QMenu* Menu() const { return menu_; }
    QAction* Item(const QString& nomObjet) const;

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Touche(TFenCourbe& fenetre, QKeyEvent* event) override;
    void ApresTrace(TFenCourbe& fenetre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void CreerMenu();
    // The series a window shows (nullopt outside the two spectrum windows of family 3).
    std::optional<SyntheseHarmonique::Serie> SerieDe(const TFenCourbe& fenetre) const;
    // The mouse at a pixel of a spectrum window: the component under it marked, the status
    // line written, the window brought to the front.
    void Survoler(TFenCourbe& fenetre, const QPoint& position);
    // The component under the pointer set to v.
    void Fixer(TFenCourbe& fenetre, const QPoint& position, double v);
    // The X of component k drawn, the previous one erased.
    void Dessiner(TFenCourbe& fenetre, int k);
    // The X at a pixel, drawn or erased (the same drawing, by XOR).
    void Croix(TFenCourbe& fenetre, const QPoint& centre);
    void Effacer();
    // The pixel of component k in its window.
    QPoint PointDe(TFenCourbe& fenetre, int k) const;
    void AnnulerDerniere();
    void Calculer();
    void ToutReinitialiser();
    void Reprendre();
    void ChoisirChiffres();
    bool Attendre();
    // The options the sequence suspended come back.
    void RetablirOptions();
    TFenCourbe* Cible() const;

    Travail& travail_;
    ReparteurOutils& reparteur_;
    SyntheseHarmonique* synthese_ = nullptr;
    QMenu* menu_ = nullptr;
    QPointer<TFenCourbe> cible_; // the window of the last right click
    // The X drawn: window, pixel and the window's frame count when drawn.
    int fenetreMarque_ = 0;
    QPoint marque_;
    int cadresMarque_ = -1;
    bool marqueVisible_ = false;
    int composante_ = 0; // the component marked
    QPoint position_;    // the pointer of the keys
    bool sequence_ = false;
    bool arret_ = false;
    bool recalculSauve_ = true;
    bool echellesSauves_ = true;
    QEventLoop* attente_ = nullptr;
};

} // namespace pelavorine
