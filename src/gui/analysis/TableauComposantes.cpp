/*
 * Shows a SyntheseHarmonique in a four-column table through a private model that stores no values.
 * Table row r displays the fields of LigneTableau(r+1), and the model has rows only while the
 * synthesis is in edition. An edit in the sine or cosine column goes to SaisirCellule; when that
 * succeeds, the row is refreshed and the model's saisie callback makes the view emit
 * composanteSaisie. Moving the current cell onto one of those columns emits composanteChoisie.
 * Actualiser reloads every row, ActualiserLigne one row, and LargeurUtile adds the fixed column
 * widths.
 */
#include "gui/analysis/TableauComposantes.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <functional>
#include <optional>

namespace pelavorine {

namespace {

using S = SyntheseHarmonique::Serie;

// Only the Sinus and Cosinus columns map to a series, which makes them the only editable and
// choosable columns.
std::optional<S> SerieDeColonne(int colonne) {
    if (colonne == TableauComposantes::ColonneSinus) return S::Sinus;
    if (colonne == TableauComposantes::ColonneCosinus) return S::Cosinus;
    return std::nullopt;
}

// The synthesis's components as rows: nothing is copied, each cell is read when shown.
class ModeleComposantes : public QAbstractTableModel {
public:
    ModeleComposantes(SyntheseHarmonique& synthese, QObject* parent)
        : QAbstractTableModel(parent), synthese_(synthese) {}

    // Called after an accepted edit with the 1-based component number and its series.
    std::function<void(int, S)> saisie;

    void Recharger() {
        // An empty reset: views drop everything and ask rowCount and data again, which covers a
        // change in the number of rows.
        beginResetModel();
        endResetModel();
    }
    void Ligne(int k) {
        // k is 1-based like the synthesis's components: k = 1 refreshes model row 0 across all
        // four columns. A k out of range is ignored.
        if (k < 1 || k > rowCount()) return;
        emit dataChanged(index(k - 1, 0), index(k - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // Outside edition the model has no rows, so the table shows nothing.
        return parent.isValid() || !synthese_.EnEdition() ? 0 : synthese_.NbLignesTableau();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 4;
    }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        const QStringList ligne = synthese_.LigneTableau(i.row() + 1);
        // A line with fewer fields than columns leaves the remaining cells blank.
        return i.column() < ligne.size() ? ligne.at(i.column()).trimmed() : QString();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const titres[] = {QT_TRANSLATE_NOOP("TableauComposantes", "n°"),
                                             QT_TRANSLATE_NOOP("TableauComposantes", "F (Hz)"),
                                             QT_TRANSLATE_NOOP("TableauComposantes", "Sinus"),
                                             QT_TRANSLATE_NOOP("TableauComposantes", "Cosinus")};
        if (section < 0 || section > 3) return {};
        return TableauComposantes::tr(titres[section]);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (SerieDeColonne(i.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& valeur, int role) override {
        const std::optional<S> serie = SerieDeColonne(i.column());
        if (!serie || role != Qt::EditRole) return false;
        const int k = i.row() + 1;
        // A cell left as it was changes nothing.
        if (valeur.toString().trimmed() == data(i, Qt::EditRole).toString()) return false;
        // If SaisirCellule refuses the text, false is returned and neither the row refresh nor the
        // callback follows.
        if (!synthese_.SaisirCellule(k, *serie, valeur.toString())) return false;
        Ligne(k);
        if (saisie) saisie(k, *serie);
        return true;
    }

private:
    SyntheseHarmonique& synthese_;
};

QFont Arial10() {
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(10);
    return police;
}

} // namespace

TableauComposantes::TableauComposantes(SyntheseHarmonique& synthese, QWidget* parent)
    : QTableView(parent) {
    setObjectName(QStringLiteral("TableauComposantes"));
    setWindowTitle(tr(" Composantes spectrales"));
    setAccessibleName(tr("Composantes spectrales"));
    auto* modele = new ModeleComposantes(synthese, this);
    // The model calls back through this lambda, so the signal comes from the view.
    modele->saisie = [this](int k, S serie) { emit composanteSaisie(k, serie); };
    modele_ = modele;
    setModel(modele_);
    setFont(Arial10());
    horizontalHeader()->setFont(Arial10());
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit; flags still limit editing to the two series
    // columns.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Character widths counted in digits: the average character is narrower than the digits,
    // signs and unit prefixes the values are written with.
    const int cw = QFontMetrics(Arial10()).horizontalAdvance(QLatin1Char('0'));
    // Example: with a digit 6 pixels wide, the columns get 30, 54, 66 and 66 pixels.
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, Largeurs[c] * cw);
    // The last column takes what the window gives beyond the four widths.
    horizontalHeader()->setStretchLastSection(true);
    // Fires on keyboard moves as well as clicks; a column without a series emits nothing.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actuel) {
                if (const std::optional<S> serie = SerieDeColonne(actuel.column()))
                    emit composanteChoisie(actuel.row() + 1, *serie);
            });
}

TableauComposantes::~TableauComposantes() = default;

void TableauComposantes::Actualiser() {
    // modele_ is only ever set to the ModeleComposantes made in the constructor, so this cast
    // holds.
    static_cast<ModeleComposantes*>(modele_)->Recharger();
}

void TableauComposantes::ActualiserLigne(int k) {
    // A k of 0 or less reloads every row.
    if (k <= 0)
        Actualiser();
    else
        static_cast<ModeleComposantes*>(modele_)->Ligne(k);
}

int TableauComposantes::LargeurUtile() const {
    // The columns' own widths: the last one stretches with the window.
    const int cw = QFontMetrics(Arial10()).horizontalAdvance(QLatin1Char('0'));
    // Both frame sides plus a vertical scroll bar, then 5+9+11+11 = 36 digit widths.
    int largeur = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; ++c)
        largeur += Largeurs[c] * cw;
    return largeur;
}

} // namespace pelavorine
