#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pelavorine {

// What the program remembers of a processing library between its runs.
struct CaseModule {
    static constexpr int NbFenetres = 8;
    static constexpr int NbVariables = 20;

    // The library's file, as chosen (case kept: it is a path).
    QString chemin;
    // The block the library asked the program to keep; empty = none.
    QByteArray bloc;
    // Entry k - 1: the curve window given to library window k, 0 = none. Fixed when the slot
    // is made.
    std::array<std::uint8_t, NbFenetres> carte{};
    // Entry i - 1: the variable-table slot of the variable made for library variable i.
    std::array<std::int32_t, NbVariables> variables{};
};

// The eight library slots of the work, numbered 1..8.
struct CasesModules {
    static constexpr int NbCases = 8;

    std::array<std::optional<CaseModule>, NbCases> cases;
    // The slot of the last run, 0 before any.
    int courante = 0;

    static bool Valide(int s) { return s >= 1 && s <= NbCases; }
    CaseModule* Case(int s) {
        return Valide(s) && cases[static_cast<std::size_t>(s - 1)]
                   ? &*cases[static_cast<std::size_t>(s - 1)]
                   : nullptr;
    }
    const CaseModule* Case(int s) const {
        return Valide(s) && cases[static_cast<std::size_t>(s - 1)]
                   ? &*cases[static_cast<std::size_t>(s - 1)]
                   : nullptr;
    }
    void Vider() {
        for (auto& c : cases)
            c.reset();
        courante = 0;
    }
};

} // namespace pelavorine
