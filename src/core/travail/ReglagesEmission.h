#pragma once

namespace pelavorine {

// The settings of the emission dialog, kept while the program runs.
struct ReglagesEmission {
    double duree = 0;    // ms over the whole signal; 0 = not chosen yet
    int repetitions = 1; // passes of a signal that is not permanent
    bool permanent = true;
    int sortie = 0;   // output number; 0 = not chosen yet (the interface's default output)
    int variable = 0; // slot of the variable emitted last; 0 = none
};

} // namespace pelavorine
