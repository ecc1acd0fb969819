#pragma once

class QComboBox;
class QString;
class QWidget;

namespace pelavorine {

// An editable list of the known units, showing `unite` (after the blank the lists put before
// their entries).
QComboBox* ListeUnites(QWidget* parent, const QString& unite);

} // namespace pelavorine
