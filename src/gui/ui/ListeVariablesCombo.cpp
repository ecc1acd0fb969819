/*
 * Fills a combo box or list widget with the entries ListerVariables builds for a table, a window
 * condition and a filter, replacing the current contents. It also selects a combo entry by name by
 * running SelectionnerNom on the combo's current item texts.
 */
#include "gui/ui/ListeVariablesCombo.h"

#include "core/store/ListeVariables.h"

#include <QComboBox>
#include <QListWidget>

namespace pelavorine {

void ListeVariablesCombo::Remplir(QComboBox* liste, const TableVariables& table, int fenetre,
                                  std::uint32_t filtre) {
    // Cleared first; otherwise a refill would append a second copy of the list.
    liste->clear();
    liste->addItems(TextesListe(ListerVariables(table, fenetre, filtre)));
}

void ListeVariablesCombo::Remplir(QListWidget* liste, const TableVariables& table, int fenetre,
                                  std::uint32_t filtre) {
    liste->clear();
    liste->addItems(TextesListe(ListerVariables(table, fenetre, filtre)));
}

int ListeVariablesCombo::Selectionner(QComboBox* liste, const QString& nom) {
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->itemText(i);
    const int index = SelectionnerNom(entrees, nom);
    if (index < 0) return -1;
    liste->setCurrentIndex(index);
    // On an editable combo, setCurrentIndex puts the entry's blank-prefixed text in the edit
    // field; this line replaces it with the trimmed name.
    if (liste->isEditable()) liste->setEditText(nom.trimmed());
    return index;
}

} // namespace pelavorine
