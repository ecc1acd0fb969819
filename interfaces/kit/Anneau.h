#pragma once

#include <pelavorine/interface.h>

#include <functional>
#include <vector>

namespace pelavorine::kit {

// Slots of the descriptor's scan ring in scan order; empty when the ring is malformed (a slot
// met twice, a slot out of range) or names a slot `existe` refuses.
std::vector<int> CasesAnneau(const TypeSysteme& systeme, const std::function<bool(int)>& existe);

// The stop flag, read afresh: the program may set it from another thread.
bool ArretDemande(const TypeSysteme& systeme);
// A stop cuts the block short only when the program marked it long; otherwise the run ends
// after the block.
bool CouperBloc(const TypeSysteme& systeme);

} // namespace pelavorine::kit
