#pragma once

#include "core/windows/CommentaireFenetre.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class CommentairesFenetre;

// "Définition d'un commentaire": the text, its presentation, font and the scalar values it
// shows, on a copy of the comment that a preview draws as it changes. The caller takes the
// copy back on OK.
class TFicheCommentaire : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Interface\\Commentaires.htm";

    TFicheCommentaire(CommentairesFenetre& commentaires, const CommentaireFenetre& copie,
                      QWidget* parent = nullptr);

    const CommentaireFenetre& Commentaire() const { return copie_; }
    QPlainTextEdit* Memo() const { return memo_; }

    // "Ajouter" of the scalar page: "{NAME}" at the memo's cursor, back to the first page.
    void AjouterScalaire();
    // "Coller": the clipboard at the cursor, a "{" left at the former cursor becoming a blank.
    void Coller();
    void Copier();

private:
    void Lire();   // the controls into the copy, then the preview
    void Ecrire(); // the copy into the controls
    void ChoisirPolice();
    void ChoisirCouleur();
    void MontrerEchantillon();

    CommentairesFenetre& commentaires_;
    CommentaireFenetre copie_;
    bool ecriture_ = false;

    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QButtonGroup* cadre_ = nullptr;
    QButtonGroup* ancrage_ = nullptr;
    QButtonGroup* alignement_ = nullptr;
    QPushButton* couleur_ = nullptr;
    QLabel* duFond_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    QLabel* echantillon_ = nullptr;
    QComboBox* nomScalaire_ = nullptr;
    QSpinBox* decimales_ = nullptr;
    QLineEdit* multiplicateur_ = nullptr;
    QWidget* apercu_ = nullptr;
};

} // namespace pelavorine
