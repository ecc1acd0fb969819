#pragma once

#include <QDialog>
#include <QEventLoop>

namespace pelavorine {

// Runs a dialog to its end like exec(), but leaves the desk usable meanwhile: a calibration
// measures what the user sets elsewhere (an output emitted from the parameters form, a probe
// put in a known bath) between its two readings. Returns the dialog's result.
inline int ExecuterSansBloquer(QDialog& dialogue) {
    dialogue.setWindowModality(Qt::NonModal);
    QEventLoop boucle;
    QObject::connect(&dialogue, &QDialog::finished, &boucle, &QEventLoop::quit);
    dialogue.show();
    dialogue.raise();
    dialogue.activateWindow();
    boucle.exec();
    return dialogue.result();
}

} // namespace pelavorine
