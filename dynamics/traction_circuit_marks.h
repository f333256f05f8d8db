// The few circuit facts the traction step needs: whether a motor's element
// is supplied or has its return, setting the contact of an overload relay or
// a pantograph, and counting a burnt item for the cab smoke.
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
