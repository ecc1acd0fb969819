#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace pelavorine {

class Tableur;
class TFicheTableur;
class Travail;

// The spreadsheet on the desk: the program's one sheet over the work, and its window, made
// the first time it is opened and then only hidden. The work file notes the window before a
// save and gives its state back after a read; a new work empties it; the idle processing
// rebuilds it when variables changed elsewhere; the mosaics place it.
class TableurBureau : public QObject {
    Q_OBJECT
public:
    TableurBureau(Travail& travail, QWidget& bureau);
    ~TableurBureau() override;

    Tableur& Coeur() { return *tableur_; }
    // The window, nullptr until it is first opened.
    TFicheTableur* Fiche() const;
    // The window, made hidden when missing.
    TFicheTableur& Creer();

    // "&Mode Tableur": the window made when missing, a left-over backup copy deleted, shown
    // (maximised when it was minimised) and brought to the front.
    void Ouvrir();
    // The window is the active window: the desk's menus and buttons wait.
    bool Actif() const;
    // Placed by a mosaic (its flag is the mosaic dialog's " Tableur").
    bool EnMosaique() const;
    // The mosaics: the window, made when missing, at the right third of the screen.
    void PlacerEnMosaique();
    // Variables changed elsewhere: the columns are rebuilt while the window exists.
    void Reconstruire();

    // The work file keeps the window: noted before a save while it exists; after a read,
    // its state taken back and the window hidden.
    void Noter();
    void Reprendre();
    // A new work: the sheet starts from an empty grid, the window hidden.
    void TravailReinitialise();

signals:
    // The window became active or was left.
    void activationChangee(bool active);
    void enregistrerDemande();
    void enregistrerSousDemande();
    // A window tab of the spreadsheet other than "Tableur" was chosen.
    void ongletChoisi(int index);
    // The window was made to cover the screen.
    void agrandie();

private:
    Travail& travail_;
    QWidget& bureau_;
    std::unique_ptr<Tableur> tableur_;
    QPointer<TFicheTableur> fiche_;
};

} // namespace pelavorine
