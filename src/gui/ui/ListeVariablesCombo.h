#pragma once

#include <QString>
#include <cstdint>

class QComboBox;
class QListWidget;

namespace pelavorine {

class TableVariables;

// The variable lists of the tools on Qt's list controls: filled with the variables a filter
// and a window condition accept (a blank, then the name, in slot order), and an entry chosen
// by its name.
class ListeVariablesCombo {
public:
    static void Remplir(QComboBox* liste, const TableVariables& table, int fenetre,
                        std::uint32_t filtre);
    static void Remplir(QListWidget* liste, const TableVariables& table, int fenetre,
                        std::uint32_t filtre);
    // Chooses the entry of that name (blanks around it do not count) and shows the bare name
    // as the combo's text; the entry's index, -1 when no entry has it (the choice is then
    // left as it was).
    static int Selectionner(QComboBox* liste, const QString& nom);
};

} // namespace pelavorine
