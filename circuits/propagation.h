// The propagation of supply and return marks inside the circuit step: the
// element rule over feeders, and the walks over links and jumpers that follow
// each fed element.
//
// The marks depend on the visiting order (slot order, the forward and
// backward rounds, a full link and jumper walk after every fed element), so
// the order is kept exactly. What makes it cheap is that every rule reads and
// writes its two elements and nothing else: whether it would change anything
// can only change when one of them does. So every element knows the rules
// that look at it (its own element rule, the element rules of the elements
// it feeds or that sense it, the links and jumpers on it); when it changes,
// those of them that would now act are marked, and a round or a walk
// applies, in its own order, only the marked rules. The rules left out are
// exactly the ones the full walk would apply without effect.
#pragma once

#include <cstdint>

namespace propagation {

// Clears the supply and return marks of every element, as each step starts
// from none, and gives the sum of the loads that carried current (return
// mark 1) before. The same pass takes the cleared marks and closed flags for
// the coming Begin, so that the element table is read once a step: whatever
// writes an element between the two (the supply, the batteries, the return,
// a fault to the return) must report it through Written.
double ClearMarks();
// The element in this slot was marked or closed after ClearMarks; Begin
// takes it again. Nothing when no ClearMarks is pending.
void Written(int32_t slot);
// Prepares the propagation of one step: resolves feeders, link ends and
// jumpers to element slots when the tables have changed (an element or link
// registered, an id of one written in place, a jumper laid, moved or
// removed), and marks the rules that the starting marks can set off. Takes
// the marks of every element, or after ClearMarks those it took and the
// slots written since.
void Begin();
// Changes whenever Begin has resolved the tables again: elements or links
// registered, or ids written into their records in place.
uint64_t TablesVersion();
// Two rounds over all slots, forwards then backwards, then the ranges; or,
// for a step that starts from exactly the marks, tables, jumpers and ranges
// the one before started from, that step's outcome again.
void RunRounds();
// The steps so far that took the outcome of the step before.
uint64_t RepeatedSteps();
// Unconditional single walks, for PropagateLinks and PropagateJumpers.
void WalkLinks();
void WalkJumpers();

enum class Moment : uint8_t { Before, After };
// Called just before and just after the propagation of every step, so a
// check can compare the marks with the rules walked in full. Unset in the
// program.
inline void (*Watcher)(Moment moment) = nullptr;

}  // namespace propagation
