/*
 * Resets the circuit model, then the circuit step, then heating.
 */
#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/heating.h"

void ResetCircuits() {
    ResetCircuitModel();
    ResetCircuitStep();
    ResetHeating();
}
