#pragma once

#include "core/interface/CoucheInterface.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <dlfcn.h>

// Loads the simulated interface (fast mode) into the layer and gives its entry points, for a
// test that wraps some of them and hands them back to the layer as given ones. The library is
// held open for the whole program: the layer's own unloading never drops it.
inline void ChargerSimulation(pelavorine::CoucheInterface& couche,
                              pelavorine::PointsEntree& entrees) {
    setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
    static void* const bibliotheque = dlopen(PELAVORINE_SIMULATION_SO, RTLD_NOW);
    ASSERT_NE(bibliotheque, nullptr);
    couche.Lister({QStringLiteral(PELAVORINE_DOSSIER_SIMULATION)});
    couche.Selectionner(QStringLiteral("SIMULATION"));
    ASSERT_TRUE(couche.Charger());
    entrees = couche.Entrees();
}
