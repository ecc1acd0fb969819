#pragma once

#include "core/acquisition/PilotageSortiesLogiques.h"
#include "core/interface/EtatSortiesLogiques.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pelavorine {

class ChampReel;
class ListeOctets;
class Travail;

// " Gestion des sorties logiques": two byte lists, one per logic port the form drives, the
// interval between two bytes of a sequence, the walk's direction, and the buttons that send the
// bytes: "Pas à pas" one line, "Séquence" every line in turn until "Stop" or Escape. The lists
// live in the work (they are saved with it); the rules are PilotageSortiesLogiques' and
// SortiesLogiques'.
class FicheSortiesLogiques : public QDialog {
    Q_OBJECT
public:
    static inline const QString PageAide = QStringLiteral("\\Acquisition\\SortiesLogiques.htm");

    FicheSortiesLogiques(Travail& travail, QWidget* parent = nullptr);
    ~FicheSortiesLogiques() override;

    ListeOctets* Liste(int port) const { return listes_[static_cast<std::size_t>(port)]; }
    QGroupBox* Panneau(int port) const { return panneaux_[static_cast<std::size_t>(port)]; }
    ChampReel* Intervalle() const { return intervalle_; }
    QComboBox* Unite() const { return unite_; }
    QCheckBox* Inverse() const { return inverse_; }
    QPushButton* BoutonPasAPas() const { return pasAPas_; }
    QPushButton* BoutonSequence() const { return sequence_; }
    QPushButton* BoutonNouveau() const { return nouveau_; }
    QPushButton* BoutonFermer() const { return fermer_; }
    QLabel* Message() const { return message_; }
    QLabel* NumeroLigne() const { return numero_; }
    bool SequenceEnCours() const { return enSequence_; }
    // Asked between two ticks of a sequence, after the events have run: true stops it (tests
    // stop a sequence with it; Escape and "Stop" do too).
    std::function<bool()> arreterSequence;

    // "Pas à pas", "Séquence"/"Stop", "Nouveau", "Fermer".
    void PasAPas();
    void Sequence();
    void Nouveau();
    void Fermer();

public slots:
    void reject() override; // Escape or the title bar: as "Fermer"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Checks the lists and the interval and makes them the work's; false (the faulty line
    // selected, its message shown when asked) when they do not check.
    bool Lire(bool montrerErreur = true);
    void Montrer();
    void MontrerLigne();
    void Activer(bool actif);

    Travail& travail_;
    EtatSortiesLogiques& etat_;
    PilotageSortiesLogiques pilotage_;
    int listeActive_ = 0;
    bool enSequence_ = false;
    bool arret_ = false;
    bool fermeture_ = false;

    std::array<QGroupBox*, EtatSortiesLogiques::NbPorts> panneaux_{};
    std::array<ListeOctets*, EtatSortiesLogiques::NbPorts> listes_{};
    ChampReel* intervalle_ = nullptr;
    QComboBox* unite_ = nullptr;
    QCheckBox* inverse_ = nullptr;
    QPushButton* pasAPas_ = nullptr;
    QPushButton* sequence_ = nullptr;
    QPushButton* nouveau_ = nullptr;
    QPushButton* fermer_ = nullptr;
    QLabel* aideSaisie_ = nullptr;
    QLabel* numero_ = nullptr;
    QLabel* message_ = nullptr;
};

} // namespace pelavorine
