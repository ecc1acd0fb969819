#pragma once

#include <QAbstractTableModel>

namespace pelavorine {

class Tableur;

// The spreadsheet as an item model: one column per shown variable, one row per point; every
// text is computed from the variable when the view asks for it, nothing is copied. The
// horizontal header holds the three fixed rows (name, unit, state, one per line), the vertical
// header the point numbers. Writing a cell goes through Tableur::EcrireValeur.
class ModeleTableur : public QAbstractTableModel {
    Q_OBJECT
public:
    // true for a cell (or header section) of a variable the user may modify.
    static constexpr int RoleModifiable = Qt::UserRole + 1;
    // The unrounded value of a cell (double), invalid beyond the variable's points.
    static constexpr int RoleValeur = Qt::UserRole + 2;
    // The header texts one by one: name, unit, state.
    static constexpr int RoleNom = Qt::UserRole + 3;
    static constexpr int RoleUnite = Qt::UserRole + 4;
    static constexpr int RoleEtat = Qt::UserRole + 5;

    explicit ModeleTableur(Tableur& tableur, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Tableur& LeTableur() { return tableur_; }

private:
    Tableur& tableur_;
};

} // namespace pelavorine
