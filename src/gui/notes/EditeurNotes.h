#pragma once

#include <QTextEdit>
#include <functional>

namespace pelavorine {

// The notes' editing area: a rich-text editor with 6-pixel margins left and right and its own
// Greek typing (a key pressed with Alt turns it on or off and is swallowed; while it is on, a
// typed Latin letter becomes its Greek letter).
class EditeurNotes : public QTextEdit {
    Q_OBJECT
public:
    explicit EditeurNotes(QWidget* parent = nullptr);

    // Whether the Greek letters are in use (the desk's option); off, Alt keeps its meaning.
    std::function<bool()> grecDisponible;
    bool SaisieGrecque() const { return grec_; }
    void FixerSaisieGrecque(bool active) { grec_ = active; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool grec_ = false;
};

} // namespace pelavorine
