// What the circuit step needs from the track and the pneumatic model.
#pragma once

#include "shell/reservoir.h"

// True when the contact line above the locomotive's track element is live.
bool CatenaryElectrified();
// Carries out a jump of the train to the console's "goto" element, if any.
void PerformPendingJump();
// One step of air flow between two reservoirs through an orifice.
void FlowBetweenReservoirs(Reservoir& a, Reservoir& b, double d);
