#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QAction;
class QTableWidget;

namespace pelavorine {

class BoiteIdentification;
class Configuration;
class DialogueDefinitionCapteur;
class EnregistrementCapteur;
class Travail;

// The "Capteurs" window: the sensors of the user's and the supplied files in a grid
// ("Description des capteurs", "IDF"), sorted by number, and its menu: "Ouvrir" another
// user's file, "Ajouter" a sensor of the user, "Modifier" (or a double click) the one
// selected, "Supprimer" a sensor of the user. Its caption names the user's file.
class TFicheCapteurs : public QDialog {
    Q_OBJECT
public:
    static inline const QString Legende = QStringLiteral("Fichier utilisateur :  ");
    static inline const QString TitreRecherche =
        QStringLiteral("Rechercher le fichier capteur utilisateur");
    static inline const QString Filtre = QStringLiteral("Capteur (*.CPT *.cpt)");
    static inline const QString QuestionParDefaut =
        QStringLiteral("Voulez-vous utiliser ce fichier par défaut ?");
    static inline const QString QuestionSupprimer =
        QStringLiteral("Etes-vous sur de vouloir supprimer ce capteur ?");

    TFicheCapteurs(Travail& travail, Configuration& configuration, BoiteIdentification* boite,
                   QWidget* parent = nullptr);

    // Before showing: the user's file, asked for when it is missing (a name chosen that no
    // file bears becomes a new sensor file; cancelling takes the default file), then the grid.
    void Preparer();
    // Something of the sensors changed while the window was open.
    bool Modifie() const { return modifie_; }

    void Ouvrir();
    void Ajouter();
    void Modifier();
    void Supprimer();
    // The number of the sensor selected, 0 when none.
    std::uint32_t Selection() const;
    void Selectionner(std::uint32_t numero);
    QTableWidget* Grille() const { return grille_; }

    // The file chooser (title, filter) and the run of the definition dialog (true when it was
    // accepted); tests put their own.
    std::function<QString(const QString& titre, const QString& filtre)> demanderFichier;
    std::function<bool(DialogueDefinitionCapteur& dialogue)> executerDefinition;

private:
    void Remplir();
    void Editer(const EnregistrementCapteur& e);
    void MettreAJourMenu();
    void Legender();

    Travail& travail_;
    Configuration& configuration_;
    BoiteIdentification* boite_;
    bool modifie_ = false;
    QTableWidget* grille_ = nullptr;
    QAction* modifier_ = nullptr;
    QAction* supprimer_ = nullptr;
};

} // namespace pelavorine
