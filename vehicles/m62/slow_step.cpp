// The M62's once-a-second step: the diesel's start and its run-up, the stop
// when the fuel pump is switched off, and which motors are connected. The
// driving desk sets the diesel itself, so the step rests while it is on.
#include "links/panel.h"
#include "sound/sound.h"
#include "state/registries.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

using namespace m62;

void m62_StepSlow() {
    if (LptPanelActive != 0) return;
    // The start fires the diesel at 0.2; the run-up below adds the first
    // 0.2 in the same second, then 0.2 a second up to 1.
    if (M62FuelPrime > 9.0f && PositionOf(StartButton) == 1) {
        if (M62DieselState == 0.0f) PlaySoundOnce(SoundStart, 1.0f);
        M62DieselState = 0.2f;
        M62FuelPrime = 0.0f;
    }
    if (M62DieselState > 0.0f && M62DieselState < 1.0f) M62DieselState += 0.2f;
    if (PositionOf(FuelPump) == 0) M62DieselState = 0.0f;

    // 1 only with the diesel fully running and both switches on.
    const auto connected = static_cast<int32_t>(static_cast<float>(PositionOf(SafetyDevice)) * M62DieselState *
                                                static_cast<float>(PositionOf(TractionSwitch)));
    for (int32_t k = 1; k <= MotorCount; ++k)
        if (Wheelset* wheelset = RecordAt(Wheelsets, k)) wheelset->MotorElement = connected;
}
