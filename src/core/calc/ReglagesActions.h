#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace pelavorine {

// The settings of one user action, as the work file keeps them.
struct ReglagesAction {
    int gauche = 0; // window position on the screen
    int haut = 0;
    QString nom; // the varied variable, "TBASE" for the time-base action
    QString unite;
    double valeur = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
    bool visible = true;
    bool acquerir = false;  // "Acquerir" (time-base action)
    bool commenter = false; // "Commenter les courbes conservées"

    bool operator==(const ReglagesAction&) const = default;
};

// The actions of the work: up to 8 calculation actions in their slots and one time-base
// action. The windows that show them listen through `changement`.
struct ActionsTravail {
    static constexpr int NbCalcul = 8;

    // What happened to the actions from outside their windows.
    enum class Changement {
        Effacees, // a new work discarded them: every window goes
        Lues      // a work file gave actions: each gets its window
    };

    std::optional<ReglagesAction> tbase;
    std::array<std::optional<ReglagesAction>, NbCalcul> calcul; // slot k at index k - 1

    // The calculation action of slot k (1..8), null when the slot is free.
    ReglagesAction* Calcul(int k) {
        return k >= 1 && k <= NbCalcul && calcul[static_cast<std::size_t>(k - 1)]
                   ? &*calcul[static_cast<std::size_t>(k - 1)]
                   : nullptr;
    }
    // The first free slot (1..8), 0 when all are used.
    int PremiereCaseLibre() const {
        for (int k = 1; k <= NbCalcul; ++k)
            if (!calcul[static_cast<std::size_t>(k - 1)]) return k;
        return 0;
    }
    // The slot of the calculation action on that variable (names compared without case),
    // 0 when there is none.
    int CaseDe(const QString& nom) const {
        for (int k = 1; k <= NbCalcul; ++k)
            if (const auto& a = calcul[static_cast<std::size_t>(k - 1)];
                a && a->nom.compare(nom, Qt::CaseInsensitive) == 0)
                return k;
        return 0;
    }
    bool Vide() const { return !tbase && Nombre() == 0; }
    int Nombre() const {
        int n = 0;
        for (const auto& a : calcul)
            n += a ? 1 : 0;
        return n;
    }

    // Discards every action (a new work) and says so.
    void Vider() {
        tbase.reset();
        for (auto& a : calcul)
            a.reset();
        Annoncer(Changement::Effacees);
    }

    std::function<void(Changement)> changement;
    void Annoncer(Changement c) const {
        if (changement) changement(c);
    }

    bool operator==(const ActionsTravail& autre) const {
        return tbase == autre.tbase && calcul == autre.calcul;
    }
};

} // namespace pelavorine
