#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace pelavorine {

class ChampReel;
class Tableur;

// " GESTION DES SCALAIRES": a typed scalar created or given a new value. The name list holds
// the typed scalars and the calculated variables of at most one point; a name chosen or typed
// shows its value ("Modifier", unless the variable is calculated), a new name offers "Créer".
class DialogueScalaires : public QDialog {
    Q_OBJECT
public:
    explicit DialogueScalaires(Tableur& tableur, QWidget* parent = nullptr);

    QComboBox* Nom() const { return nom_; }
    ChampReel* Valeur() const { return valeur_; }
    QPushButton* BoutonCreer() const { return creer_; }
    QPushButton* BoutonModifier() const { return modifier_; }

    // "Créer" or "Modifier": false when the value or the name was refused.
    bool Appliquer();

private:
    void NomChange(const QString& texte);
    void RemplirNoms();

    Tableur& tableur_;
    QComboBox* nom_;
    ChampReel* valeur_;
    QPushButton* creer_;
    QPushButton* modifier_;
};

} // namespace pelavorine
