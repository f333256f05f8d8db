// What the circuit step needs from the track.
#pragma once

// True when the contact line above the locomotive's track element is live.
bool CatenaryElectrified();
// Carries out a jump of the train to the console's "goto" element, if any.
void PerformPendingJump();