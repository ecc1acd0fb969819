/*
 * Builds an editable combo box of the unit symbols, each entry and the shown unit led by a blank,
 * set so that a typed unit is never added to the list and at most 11 characters can be typed.
 */
#include "gui/tableur/ListeUnites.h"

#include "core/store/Unites.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelavorine {

QComboBox* ListeUnites(QWidget* parent, const QString& unite) {
    auto* liste = new QComboBox(parent);
    liste->setEditable(true);
    liste->setInsertPolicy(QComboBox::NoInsert);
    const QStringList symboles = SymbolesUnites();
    for (int i = 1; i <= symboles.size(); ++i)
        liste->addItem(QStringLiteral(" ") + SymboleAffiche(i));
    liste->setCurrentIndex(-1);
    liste->setEditText(unite.isEmpty() ? QString() : QStringLiteral(" ") + unite);
    liste->lineEdit()->setMaxLength(11);
    return liste;
}

} // namespace pelavorine
