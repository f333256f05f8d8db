// The cab safety devices shared by all vehicles: the EPK autostop valve, the
// ALSN cab signal with its vigilance checks, the KLUB speed control and the
// KON watchdog.
#pragma once

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/klub.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"

// Back to the state at load time.
void ResetSafetyDevices();
