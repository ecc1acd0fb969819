/*
 * Serves the variables table to its view in one of two modes. AfficherListe and AfficherValeurs
 * set the mode, then Actualiser copies the rows afresh from TableDesVariables inside a model
 * reset, so the view rebuilds itself. Texte maps a row and a column to one of the four strings of
 * a row, and data, PointDe and Textes all read through it.
 */
#include "gui/tableur/ModeleTableVariables.h"

#include <QBrush>
#include <QColor>

namespace pelavorine {

ModeleTableVariables::ModeleTableVariables(TableDesVariables& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    Actualiser();
}

void ModeleTableVariables::AfficherListe() {
    vueValeurs_ = false;
    Actualiser();
}

void ModeleTableVariables::AfficherValeurs(int slot) {
    vueValeurs_ = true;
    slot_ = slot;
    Actualiser();
}

void ModeleTableVariables::Actualiser() {
    beginResetModel();
    lignes_ = table_.Lignes();
    // The points are fetched only in the values mode; in the list mode valeurs_ is emptied.
    valeurs_ = vueValeurs_ ? table_.Valeurs(slot_) : std::vector<LigneValeurs>{};
    endResetModel();
}

int ModeleTableVariables::SlotDeLigne(int ligne) const {
    // 0 stands for no variable. The values view and any row past the list, such as the empty row,
    // give it.
    if (vueValeurs_ || ligne < 0 || ligne >= static_cast<int>(lignes_.size())) return 0;
    return lignes_[static_cast<std::size_t>(ligne)].slot;
}

int ModeleTableVariables::LigneDeSlot(int slot) const {
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        if (lignes_[i].slot == slot) return static_cast<int>(i);
    return -1;
}

int ModeleTableVariables::PointDe(const QModelIndex& index) const {
    if (!vueValeurs_ || !index.isValid() || index.column() % 2 == 0) return 0;
    // The points run two per row, the odd one in column 1 and the even one in column 3: row 4,
    // column 3 shows point 10. An empty cell gives 0.
    const int point = 2 * index.row() + (index.column() == 1 ? 1 : 2);
    return Texte(index.row(), index.column()).isEmpty() ? 0 : point;
}

std::vector<QStringList> ModeleTableVariables::Textes() const {
    std::vector<QStringList> textes;
    // The header row matching the current mode comes first, then each row of the model as it
    // reads, the list's empty row included.
    textes.push_back(vueValeurs_ ? TableDesVariables::EntetesValeurs()
                                 : TableDesVariables::EntetesListe());
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cellules;
        for (int c = 0; c < columnCount(); ++c)
            cellules << Texte(r, c);
        textes.push_back(cellules);
    }
    return textes;
}

int ModeleTableVariables::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (vueValeurs_) return static_cast<int>(valeurs_.size());
    // With nothing listed the grid keeps one empty row.
    return std::max<int>(static_cast<int>(lignes_.size()), 1);
}

int ModeleTableVariables::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QString ModeleTableVariables::Texte(int ligne, int colonne) const {
    const auto i = static_cast<std::size_t>(ligne);
    if (vueValeurs_) {
        // Rows past the fetched ones, such as the list's empty row, read as empty text.
        if (i >= valeurs_.size()) return {};
        const LigneValeurs& l = valeurs_[i];
        // colonne must be 0 to 3; data and Textes only ask within those columns.
        const QString* cellules[] = {&l.numero1, &l.valeur1, &l.numero2, &l.valeur2};
        return *cellules[colonne];
    }
    if (i >= lignes_.size()) return {};
    const LigneTableVariables& l = lignes_[i];
    const QString* cellules[] = {&l.nom, &l.taille, &l.genre, &l.valeur};
    return *cellules[colonne];
}

QVariant ModeleTableVariables::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() < 0 || index.column() > 3) return {};
    switch (role) {
    case Qt::DisplayRole:
        return Texte(index.row(), index.column());
    case RoleSlot:
        return SlotDeLigne(index.row());
    case Qt::BackgroundRole:
        // The point numbers on light grey, everything else on white.
        return QBrush(vueValeurs_ && index.column() % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0)
                                                             : QColor(Qt::white));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant ModeleTableVariables::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    // Vertical headers and roles other than display are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3)
        return QAbstractTableModel::headerData(section, orientation, role);
    return (vueValeurs_ ? TableDesVariables::EntetesValeurs()
                        : TableDesVariables::EntetesListe())[section];
}

Qt::ItemFlags ModeleTableVariables::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The values view selects nothing.
    return vueValeurs_ ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace pelavorine
