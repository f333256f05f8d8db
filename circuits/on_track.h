// What the circuit step reads from the track, and the jump along it that
// the console and the keys can ask for.
#pragma once

// True when the contact line above the locomotive's track element is live.
bool CatenaryElectrified();
// Carries out a jump of the train to the console's "goto" element, if any.
void PerformPendingJump();