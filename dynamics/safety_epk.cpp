#include "dynamics/safety_epk.h"

#include <algorithm>

#include "dynamics/reservoirs.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/id_index.h"

namespace {

constexpr int TroubleEpk = 20;  // "epk": the valve will not hold

// Per-step movements of the chamber: it follows the reference reservoir
// through the feed cock and drains through the whistle, faster than it can
// refill, so a released valve always runs down.
constexpr double FeedStep = 0.07;
constexpr double DrainStep = 0.18;

// The valve lets the pipe go only while it still holds air worth venting;
// below this the emergency application is already complete.
constexpr double VentDownTo = 2.0;
constexpr double VentOrifice = 12.0;

constexpr int WhistleSlot = 3;

}  // namespace

void StepEpk(uint8_t active, uint8_t& held, Reservoir& brakePipe, const Reservoir& reference, uint8_t follow,
             uint8_t vent) {
    EpkExhaustLevel = 0.0f;
    if (TroubleState(TroubleEpk) == 1 || EpkTimer < EpkReleasePressure) held = 0;

    // No snapping to the reference: the chamber dithers by one feed step
    // around it, as the real feed choke never quite settles.
    if (follow == 1) EpkTimer += EpkTimer >= reference.Pressure ? -FeedStep : FeedStep;

    bool whistle = false;
    double gain = 0.0;
    if (active == 1 && held == 0) {
        if (EpkTimer > 0.0) EpkTimer -= DrainStep;
        whistle = true;
        gain = std::max(EpkTimer / 5.0, 0.0);
    }

    if (EpkTimer <= EpkReleasePressure && vent == 1 && brakePipe.Pressure > VentDownTo) {
        ReservoirVent(brakePipe, VentOrifice);
        EpkExhaustLevel = brakePipe.Pressure / 5.0f;
    }

    SetSoundOnOff(whistle ? 1 : 0, WhistleSlot, gain);
}

void ResetEpk() {
    EpkHeld = 0;
    EpkTimer = 8.0;
    EpkExhaustLevel = 0.0f;
}
