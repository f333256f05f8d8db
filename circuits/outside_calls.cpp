#include "circuits/outside_calls.h"

// Provisional until the track and the pneumatic model land.
bool CatenaryElectrified() { return true; }
void PerformPendingJump() {}
