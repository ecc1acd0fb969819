#pragma once

#include "core/analysis/SyntheseHarmonique.h"

#include <QTableView>

class QAbstractTableModel;

namespace pelavorine {

// The table " Composantes spectrales" shown on the desk while the synthesis is edited: one row
// per component (M div 2 + 1), its number, its frequency and its sine and cosine values, read
// from the synthesis when shown. A typed value sets the component; choosing a cell of a series
// asks for that component to be shown in its spectrum window.
class TableauComposantes : public QTableView {
    Q_OBJECT
public:
    enum Colonne { ColonneNumero = 0, ColonneFrequence = 1, ColonneSinus = 2, ColonneCosinus = 3 };
    // Column widths in character widths.
    static constexpr int Largeurs[] = {5, 9, 11, 11};

    explicit TableauComposantes(SyntheseHarmonique& synthese, QWidget* parent = nullptr);
    ~TableauComposantes() override;

    // The rows read again: all of them (a new spectrum, another digit count) or row k.
    void Actualiser();
    void ActualiserLigne(int k);
    // The width that shows the four columns whole.
    int LargeurUtile() const;

signals:
    // A cell of column "Sinus" or "Cosinus" was chosen: component k of that series.
    void composanteChoisie(int k, SyntheseHarmonique::Serie serie);
    // A typed value set component k.
    void composanteSaisie(int k, SyntheseHarmonique::Serie serie);

private:
    QAbstractTableModel* modele_;
};

} // namespace pelavorine
