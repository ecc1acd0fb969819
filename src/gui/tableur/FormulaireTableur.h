#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QDialog;
class QWidget;

namespace pelavorine {

// Lays out a small dialog of the spreadsheet: one labelled row per field (the label, without
// its colon, also names the field for accessibility), then "OK" and the help button; OK runs
// appliquer and closes the dialog.
void DisposerFormulaire(QDialog& dialogue,
                        std::initializer_list<std::pair<QString, QWidget*>> lignes,
                        std::function<void()> appliquer);

} // namespace pelavorine
