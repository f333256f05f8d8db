/*
 * Thin wrappers over the circuit model: they read an element's supply and return marks, set its
 * closed flag and add to the burnt-element count.
 */
#include "dynamics/traction_circuit_marks.h"

#include "circuits/circuit_model.h"
#include "circuits/heating.h"

uint8_t ElementSupplyMark(int32_t elementId) {
    return CircuitElementById(elementId).SupplyMark;
}

uint8_t ElementReturnMark(int32_t elementId) {
    return CircuitElementById(elementId).ReturnMark;
}

void SetTractionContact(int32_t elementId, uint8_t closed) {
    SetElementClosed(elementId, closed);
}

void CountBurntItem() {
    ++BurntElementCount;
}
