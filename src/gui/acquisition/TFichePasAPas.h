#pragma once

#include "core/acquisition/PasAPas.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace pelavorine {

class BureauAcquisition;
class MarquesPasAPas;
class Travail;

// "Acquisition en PAS A PAS": the view over the core's step-by-step acquisition. One box per
// entry in three groups ("Valeurs fixes", "Saisie clavier", "Saisie carte"), the current one
// in yellow; the point panel and its scroll bar; the live value read on a timer while the
// window is open; the method, the options and "Acquérir"; the "Insérer" / "Supprimer" menu.
// It stays above the desk, which keeps redrawing its windows as points arrive.
class TFichePasAPas : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Acquisition\\PasAPas.htm";
    // Between two live readings (ms), and the pause after a point filled one input at a time.
    static constexpr int IntervalleLecture = 200;
    static constexpr int PauseVoieParVoie = 2000;

    TFichePasAPas(Travail& travail, BureauAcquisition& bureau, QWidget* parent = nullptr);
    ~TFichePasAPas() override;

    // Opens the acquisition over the desk (deleted on closing); nullptr when it refused, its
    // message shown.
    static TFichePasAPas* Ouvrir(Travail& travail, BureauAcquisition& bureau, QWidget* parent);

    PasAPas& Session() { return pas_; }
    // The box of an entry (index in the session's entries).
    QLineEdit* Boite(int entree) const;
    QLabel* PanneauPoint() const { return point_; }
    QLabel* PanneauValeur() const { return valeur_; }
    QPushButton* BoutonAcquerir() const { return acquerir_; }
    QPushButton* BoutonFin() const { return fin_; }
    QTabWidget* Onglets() const { return onglets_; }
    // The marks drawn over curve window f, when there are some.
    MarquesPasAPas* Marques(int fenetre) const;
    bool EnPause() const;

    // One live reading and its marks, as the timer does it.
    void LireDirect();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public slots:
    // Every way out (Escape twice, "Fin", the title bar) ends here: the session closes.
    void done(int resultat) override;

private:
    struct Ligne {
        QLabel* nom = nullptr;
        QLineEdit* boite = nullptr;
        QLabel* unite = nullptr;
    };

    void Terminer();
    void Construire();
    QWidget* ConstruirePageAcquisition();
    QWidget* ConstruirePageSpeciale();
    void ConstruireMenu();
    QGroupBox* Groupe(const QString& titre, PasAPas::Groupe groupe);
    // Every box, the point panel and the marks from the session.
    void Rafraichir();
    void MarquerFenetres();
    // A key of the window; true when it was used.
    bool Touche(QKeyEvent* e);
    void Suivre(PasAPas::Suite suite);
    void Acquerir(bool voieParVoie);
    void Valider();
    // A changed keyboard box is stored before the user leaves it.
    bool StockerSiModifiee();
    void FinirPause();
    void Menu(bool (PasAPas::*commande)());
    void MettreAJourTotale();
    QLineEdit* BoiteCourante() const;
    int FenetreCourante() const;
    MarquesPasAPas* MarquesDe(int fenetre);

    Travail& travail_;
    BureauAcquisition& bureau_;
    PasAPas pas_;
    std::vector<Ligne> lignes_; // one per entry of the session
    QTabWidget* onglets_ = nullptr;
    QLabel* point_ = nullptr;
    QScrollBar* defilement_ = nullptr;
    QLabel* valeur_ = nullptr;
    QRadioButton* globale_ = nullptr;
    QRadioButton* voieParVoie_ = nullptr;
    QCheckBox* tri_ = nullptr;
    QCheckBox* sansCurseur_ = nullptr;
    QCheckBox* sansZeros_ = nullptr;
    QPushButton* acquerir_ = nullptr;
    QPushButton* fin_ = nullptr;
    QSpinBox* echantillons_ = nullptr;
    QSpinBox* duree_ = nullptr;
    QDoubleSpinBox* totale_ = nullptr;
    QTimer* lecture_ = nullptr;
    QTimer* pause_ = nullptr;
    QHash<int, QPointer<MarquesPasAPas>> marques_;
    bool synchro_ = false;
};

} // namespace pelavorine
