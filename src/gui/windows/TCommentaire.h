#pragma once

#include "core/windows/PlacementCommentaire.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <optional>

class QMenu;

namespace pelavorine {

class CommentairesFenetre;
struct CommentaireFenetre;

// One comment of a curve window, shown as a small child control of the window: the window's
// list of comments holds its text and settings, this control its place on screen, its font
// reference and whether it is hidden. Dragged with the left button, its pop-up menu on the
// right one, modified by a double click.
class TCommentaire : public QWidget {
    Q_OBJECT
public:
    TCommentaire(CommentairesFenetre& commentaires, int index, QWidget* parent);

    int Index() const { return index_; }
    void FixerIndex(int index) { index_ = index; }
    CommentaireFenetre* Commentaire() const;
    // The text as drawn, values inserted.
    QStringList LignesAffichees() const;
    commentaire::Reference& Reference() { return reference_; }
    // Hidden by the user (kept hidden while the window redraws).
    bool Cache() const { return cache_; }
    void FixerCache(bool cache);
    // Size and place from the comment and the window.
    void Placer();
    // The comment as this control last placed or moved it.
    void Noter();
    // The list's entry is no longer the comment this control showed (another work was read,
    // the window emptied): its reference and hiding start again.
    void Reprendre();
    QMenu* Menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CommentairesFenetre& commentaires_;
    int index_;
    commentaire::Reference reference_;
    bool cache_ = false;
    std::optional<CommentaireFenetre> vu_;
    QPoint prise_; // where the drag took the control, in its own coordinates
    bool glisse_ = false;
    QMenu* menu_ = nullptr;
};

} // namespace pelavorine
