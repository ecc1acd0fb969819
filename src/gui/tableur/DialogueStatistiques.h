#pragma once

#include <QDialog>
#include <QStringList>

namespace pelavorine {

// " STATISTIQUES": the lines "Min = ", "Max = ", "Somme = ", "Moyenne = " and "Écart quad. = "
// of the selected column, as the sheet wrote them.
class DialogueStatistiques : public QDialog {
    Q_OBJECT
public:
    explicit DialogueStatistiques(const QStringList& lignes, QWidget* parent = nullptr);
};

} // namespace pelavorine
