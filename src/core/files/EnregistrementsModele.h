#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The model's two records: MOD (190 bytes), the persistent part of the modelling state, and
// MNL (189 bytes), its nine parameter rows of 21 bytes. Both are written only while the model
// is defined (a new work leaves it marked for reset until the modelling dialog opens).
class EnregistrementsModele {
public:
    static constexpr std::uint8_t TypeModele = 13;
    static constexpr std::uint8_t TypeParametres = 24;
    static constexpr int TailleModele = 190;
    static constexpr int TailleParametres = 189;
    static constexpr int TailleLigne = 21;

    static bool EcrireModele(const Travail& travail, BlocEnregistrement& bloc);
    static bool EcrireParametres(const Travail& travail, BlocEnregistrement& bloc);

    // Reading the model record clears the parameter rows and defines the model; a field out
    // of its range takes its value after a reset. `avecModele`: the file is recent enough for
    // the record's layout (older files only clear the rows).
    static void LireModele(Travail& travail, const QByteArray& donnees, bool avecModele);
    // The rows are taken as written; a row whose name is empty holds no parameter, and at most
    // eight rows stay active.
    static void LireParametres(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
