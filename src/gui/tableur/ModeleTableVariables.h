#pragma once

#include "core/tableur/TableDesVariables.h"

#include <QAbstractTableModel>

namespace pelavorine {

// The grid of the variables table as an item model: either the list of the variables (one
// row per variable listed, one empty row when none is) or the points of one table variable,
// two per row. The texts come from TableDesVariables, worked out again at each Actualiser().
class ModeleTableVariables : public QAbstractTableModel {
    Q_OBJECT
public:
    // The slot of a row of the list (0 for the empty row).
    static constexpr int RoleSlot = Qt::UserRole + 1;

    explicit ModeleTableVariables(TableDesVariables& table, QObject* parent = nullptr);

    void AfficherListe();
    void AfficherValeurs(int slot);
    bool VueValeurs() const { return vueValeurs_; }
    int SlotExamine() const { return slot_; }
    // The texts again from the variables (digits, notation, filter, a deletion).
    void Actualiser();

    int SlotDeLigne(int ligne) const;
    int LigneDeSlot(int slot) const; // -1 when the list does not hold it
    // The point shown in a value cell of the values view; 0 elsewhere.
    int PointDe(const QModelIndex& index) const;
    // Every row as its cells read, the header first: what a print-out shows.
    std::vector<QStringList> Textes() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString Texte(int ligne, int colonne) const;

    TableDesVariables& table_;
    bool vueValeurs_ = false;
    int slot_ = 0;
    std::vector<LigneTableVariables> lignes_;
    std::vector<LigneValeurs> valeurs_;
};

} // namespace pelavorine
