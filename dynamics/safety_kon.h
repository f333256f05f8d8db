// The KON watchdog: on the cabs that have it, running with the safety device
// switched off and the brakes released soon drains the EPK's timing chamber,
// so switching the device off is no way round it.
#pragma once

#include <cstdint>

// Steps left before the watchdog acts: 12 s of running with the device off
// and the brakes released.
inline int16_t KonIdleCounter = 120;

// One 10 Hz step, called after the speed control. safetySwitch is the safety
// device's switch; the watchdog acts only while enabled is 1. cylinder is the
// locomotive's brake-cylinder pressure (atm), speed the first wheelset's
// speed (km/h).
void StepKonMonitor(uint8_t safetySwitch, uint8_t enabled, float cylinder, float speed);

void ResetKon();
