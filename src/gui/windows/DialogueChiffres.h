#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace pelavorine {

// "Nb de chiffres à afficher": the number of significant digits of the values a tool shows,
// and whether the trailing zeros go. The count is signed as the tools keep it: positive when
// the zeros go, negative when they stay.
class DialogueChiffres : public QDialog {
    Q_OBJECT
public:
    static constexpr int Maximum = 15;

    explicit DialogueChiffres(int chiffres, QWidget* parent = nullptr,
                              const QString& pageAide = QString());

    // Runs the dialog on a count; the new count, nothing on "Annuler".
    static std::optional<int> Demander(int chiffres, QWidget* parent = nullptr,
                                       const QString& pageAide = QString());
    // Receives the dialog ready to be shown instead of running it and answers whether OK was
    // pressed (a test fills it in first), so that nothing blocks.
    using Interception = std::function<bool(DialogueChiffres& dialogue)>;
    static void FixerInterception(Interception interception);

    QSpinBox* Nombre() const { return nombre_; }
    QCheckBox* SansZeros() const { return sansZeros_; }
    QPushButton* BoutonOk() const { return ok_; }
    // The signed count the dialog shows.
    int Chiffres() const;

private:
    QSpinBox* nombre_ = nullptr;
    QCheckBox* sansZeros_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace pelavorine
