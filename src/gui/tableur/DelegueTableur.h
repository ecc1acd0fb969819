#pragma once

#include <QStyledItemDelegate>

namespace pelavorine {

class GrilleTableur;

// How the grid's cells are painted and edited. A cell of a variable that cannot be modified
// is painted on a light grey (dark grey on a dark grid), its text 2 pixels from the left and
// top edges. The edit field lets through only the keys a value is typed with ("," typed is
// "."); Enter stores the text and goes down, Escape is ignored, and the text is stored by the
// grid rather than on each loss of focus, so that a refused text keeps the cell in edit.
class DelegueTableur : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegueTableur(GrilleTableur& grille);

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    bool Touche(QWidget* editeur, QKeyEvent* event);

    GrilleTableur& grille_;
};

} // namespace pelavorine
