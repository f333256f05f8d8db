#include "dynamics/safety_kon.h"

#include "dynamics/safety_epk.h"
#include "dynamics/klub.h"
#include "platform/cp1251.h"

namespace {

constexpr int16_t IdleSteps = 120;
// Below this the locomotive's brakes count as released.
constexpr float BrakesReleasedBelow = 0.7f;
constexpr float MovingAbove = 2.0f;  // km/h
// What the watchdog takes from the timing chamber per step once it acts: a
// few steps bring the chamber down to where the EPK vents the pipe.
constexpr double ChamberDrainStep = 1.0;

}  // namespace

void StepKonMonitor(uint8_t safetySwitch, uint8_t enabled, float cylinder, float speed) {
    if (enabled != 1) return;
    if (cylinder < BrakesReleasedBelow && safetySwitch == 0 && speed > MovingAbove) {
        if (KonIdleCounter > 0) --KonIdleCounter;
    } else {
        KonIdleCounter = IdleSteps;
    }
    if (KonIdleCounter == 0 && EpkTimer > 0.0) {
        EpkTimer -= ChamberDrainStep;
        KlubMessage = "Срыв КОН"_cp;
    }
}

void ResetKon() {
    KonIdleCounter = IdleSteps;
}
