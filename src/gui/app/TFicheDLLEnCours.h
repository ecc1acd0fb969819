#pragma once

#include <QPoint>
#include <QWidget>

class QPushButton;

namespace pelavorine {

// The small window a processing library leaves on screen: its "Restaurer" button runs the
// library of its slot again, "Fermer" closes it for good. Non-modal and always on top, with
// no border icons; each button first reports where the window stands, so that the next one
// appears there.
class TFicheDLLEnCours : public QWidget {
    Q_OBJECT
public:
    TFicheDLLEnCours(int slot, QWidget* parent = nullptr);

    int Slot() const { return slot_; }
    QPushButton* BoutonRestaurer() const { return restaurer_; }
    QPushButton* BoutonFermer() const { return fermer_; }

signals:
    // The window was hidden (kept for the next call); the slot is to run again.
    void restaurationDemandee(int slot, const QPoint& position);
    // The window goes (it is deleted once the event loop takes it).
    void fermee(int slot, const QPoint& position);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Restaurer();
    void Fermer();

    int slot_;
    QPushButton* restaurer_ = nullptr;
    QPushButton* fermer_ = nullptr;
};

} // namespace pelavorine
