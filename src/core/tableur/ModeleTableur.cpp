/*
 * Adapts the sheet to the item-model interface: row r stands for point r + 1, each column for one
 * sheet column, and every text or value is read from the sheet when the view asks for it. The
 * constructor chains onto the sheet's two change callbacks, so a structure change resets the whole
 * model and a value change emits dataChanged over whole columns. Edits go back through
 * Tableur::EcrireValeur, and flags offer editing only in columns the sheet reports as modifiable.
 */
#include "core/tableur/ModeleTableur.h"

#include "core/tableur/Tableur.h"

#include <QPointer>

namespace pelavorine {

ModeleTableur::ModeleTableur(Tableur& tableur, QObject* parent)
    : QAbstractTableModel(parent), tableur_(tableur) {
    // The sheet outlives its views: a model gone leaves a callback that does nothing, and one
    // set before the model is still called.
    const QPointer<ModeleTableur> modele(this);
    // The callback already installed runs first, so several models on one sheet each get notified;
    // a reset is used because columns or rows may have appeared or gone.
    tableur_.structureChangee = [modele, avant = tableur_.structureChangee] {
        if (avant) avant();
        if (!modele) return;
        modele->beginResetModel();
        modele->endResetModel();
    };
    tableur_.valeursChangees = [modele, avant = tableur_.valeursChangees](int colonne) {
        if (avant) avant(colonne);
        if (!modele) return;
        const int lignes = modele->rowCount();
        const int colonnes = modele->columnCount();
        // A negative column means every column changed: with 4 columns and 10 rows, -1 gives
        // dataChanged from (0, 0) to (9, 3). An empty model or a column past the last one emits
        // nothing.
        if (lignes == 0 || colonne >= colonnes) return;
        const int gauche = colonne < 0 ? 0 : colonne;
        const int droite = colonne < 0 ? colonnes - 1 : colonne;
        emit modele->dataChanged(modele->index(0, gauche), modele->index(lignes - 1, droite));
    };
}

int ModeleTableur::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : tableur_.NbLignes();
}

int ModeleTableur::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : tableur_.NbColonnes();
}

QVariant ModeleTableur::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int colonne = index.column();
    // Rows count from 0 but points from 1, so row 0 shows point 1.
    const int point = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return tableur_.Texte(colonne, point).trimmed();
    case RoleModifiable:
        return tableur_.ColonneModifiable(colonne);
    case RoleValeur:
        // An invalid QVariant, not 0, marks a cell with no value, so a reader can tell an empty
        // cell from a zero.
        if (const std::optional<double> x = tableur_.Valeur(colonne, point)) return *x;
        return {};
    default:
        return {};
    }
}

bool ModeleTableur::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // The sheet's answer is passed on: false only for text it cannot read as a number, after it
    // has already shown the syntax error.
    return tableur_.EcrireValeur(index.column(), index.row() + 1, value.toString());
}

QVariant ModeleTableur::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers number the points from 1, matching the point each row shows.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Name, unit and state each take one line of the same header cell, in that order.
        return tableur_.Nom(section) + QLatin1Char('\n') + tableur_.Unite(section) +
               QLatin1Char('\n') + tableur_.Etat(section);
    case RoleNom:
        return tableur_.Nom(section);
    case RoleUnite:
        return tableur_.Unite(section);
    case RoleEtat:
        return tableur_.Etat(section);
    case RoleModifiable:
        return tableur_.ColonneModifiable(section);
    default:
        return {};
    }
}

Qt::ItemFlags ModeleTableur::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (tableur_.ColonneModifiable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace pelavorine
