// The few circuit facts the traction step needs: whether a motor's element
// is supplied or has its return, setting the contact of an overload relay,
// and counting a burnt item for the cab smoke. Everything goes through these
// procedures so the traction code does not depend on how the circuit tables
// are laid out.
#pragma once

#include <cstdint>

// Supply mark (0 or 1) and return mark (0, 1 or 2) of a circuit element; 0
// for an element that is not registered.
uint8_t ElementSupplyMark(int32_t elementId);
uint8_t ElementReturnMark(int32_t elementId);

// Sets the closed flag of a circuit element; an unregistered id is left alone.
void SetTractionContact(int32_t elementId, uint8_t closed);

// One more burnt item in the current once-per-second count.
void CountBurntItem();
// The burnt items counted so far.
int32_t BurntItemCount();

// Until the circuit tables are in the build, the marks are read from a small
// table that tests fill; each entry is one element id with its two marks.
void SetFixtureMarks(int32_t elementId, uint8_t supplyMark, uint8_t returnMark);
// The closed flag last set for an element id; -1 when never set.
int32_t FixtureClosedFlag(int32_t elementId);

void ResetTractionCircuitMarks();
