/*
 * Resets the EPK, ALSN, speed control and KON state; each call writes its own variables, so the
 * order does not matter.
 */
#include "dynamics/safety.h"

void ResetSafetyDevices() {
    ResetEpk();
    ResetAlsn();
    ResetSpeedControl();
    ResetKon();
}
