#pragma once

#include "core/files/FichierNotes.h"

#include <QColor>
#include <QKeySequence>
#include <QMainWindow>
#include <QTextCharFormat>
#include <functional>
#include <utility>

class QAction;
class QFontComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QSpinBox;

namespace pelavorine {

class EditeurNotes;
class RegleNotes;
class Travail;

// The notes window: a rich-text editor over the work's notes, with its menus, icons, pop-up
// menu, ruler and status bar. Every change of the text is written into the work at once (and
// marks it modified), so that saving the work saves the notes; the font of the selection and
// the colour panel are kept there too, for the work file.
class TFicheNotes : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Notes\\Notes.htm";

    explicit TFicheNotes(Travail& travail, QWidget* parent = nullptr);

    EditeurNotes* Editeur() const { return editeur_; }
    // The commands by their caption ("&Nouveau", "Gras"...), for the desk and the tests.
    QAction* Action(const QString& libelle) const;
    QMenu* PopUp() const { return popUp_; }
    QString TexteEtat(int panneau) const;

    // The text and font as the work holds them now (a work file was read).
    void Recharger();
    // EffacerNotes: the text emptied, the default font back.
    void Effacer();

    // The commands.
    void Nouveau();
    void Importer();
    void Exporter();
    void Imprimer();
    void Rechercher();
    void Continuer();
    void Remplacer();
    // The file commands' work, without their dialogs.
    bool ImporterFichier(const QString& nom);
    bool ExporterFichier(const QString& nom, fichiernotes::Type type);
    // Prints the notes on that printer (after the confirmation); false on failure.
    bool ImprimerSur(QPrinter& imprimante);

    // What the window asks of its owner. demanderFichier: a file name and the type chosen
    // (0: RTF, 1: text), for opening or saving; the default shows the file dialogs.
    std::function<std::pair<QString, int>(bool enregistrer)> demanderFichier;
    std::function<QPrinter*()> imprimante;             // the desk's printer
    std::function<void()> enregistrerTravail;          // "&Enregistrer": the work's save
    std::function<void()> travailModifie;              // the work became modified
    std::function<bool()> grecDisponible;              // the Greek letters are in use
    std::function<void(QWidget*)> ouvrirSelecteurGrec; // the desk's Greek-letter picker

private:
    QAction* Ajouter(QMenu* menu, const QString& libelle, const QKeySequence& touche,
                     std::function<void()> effet);
    void ConstruireMenus();
    void ConstruireIcones();
    void TexteChange();
    void CurseurDeplace();
    void FormatSelection(const std::function<void(QTextCharFormat&)>& changer);
    void ChoisirPolice();
    void ChoisirCouleur();
    void Aligner(Qt::Alignment alignement);
    void Marques(bool avec);
    void LettresGrecques();
    // Looks for motif_ from the caret on; false (and "Chaîne non trouvée") when absent.
    bool Trouver(bool signaler);
    void NoterPolice();

    Travail& travail_;
    EditeurNotes* editeur_ = nullptr;
    RegleNotes* regle_ = nullptr;
    QMenu* popUp_ = nullptr;
    QFontComboBox* polices_ = nullptr;
    QSpinBox* taille_ = nullptr;
    QLabel* panelCouleur_ = nullptr;
    QLabel* etatPosition_ = nullptr;
    QLabel* etatModifie_ = nullptr;
    QList<QAction*> actions_;
    QColor couleur_ = Qt::black;
    QString motif_;
    QString remplacement_;
    bool chargement_ = false;
};

} // namespace pelavorine
