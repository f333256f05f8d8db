// The propagation of supply and return marks inside the circuit step: the
// element rule over feeders, and the walks over links and jumpers that follow
// each fed element.
//
// The marks depend on the visiting order (slot order, the forward and
// backward rounds, a full link and jumper walk after every fed element), so
// the order is kept exactly. What makes it cheap is that a walk over a state
// it has already walked without changing anything would change nothing
// again: such walks are skipped, which gives the same marks.
#pragma once

namespace propagation {

// Prepares a round of propagation over the current tables: resolves link
// ends and the jumpers to element slots.
void Begin();
// Two rounds over all slots, forwards then backwards, then the ranges.
void RunRounds();
// Unconditional single walks, for PropagateLinks and PropagateJumpers.
void WalkLinks();
void WalkJumpers();

}  // namespace propagation
