// The M62's 10 Hz logic, before the circuit propagation: the hint line, the
// transmission, then the diesel's sounds by notch band, the compressor and
// its air, the fuel pump's priming, the stop, the whistle and the horn.
#include <cmath>

#include "links/panel.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

// The pump primes a tenth a step up to just above 10 (a hundred steps).
constexpr float PrimeStep = 0.1f;
constexpr float PrimeFull = 10.0f;
// Air the running compressor adds to the main reservoir each step, atm.
constexpr float CompressorDelivery = 0.01f;
// A step is a tenth of a second: the fuel meter counts the rate that long.
constexpr float StepSeconds = 0.1f;

void SetSound(int slot, int on, double volume) { SetSoundOnOff(on, slot, volume); }

// Each band sounds louder towards the top notch: 0.53 at notch 1, 1.0 at 15.
void SoundNotchBands(float n, int running) {
    const double loud = 0.5 / (16.0 - n) + 0.5;
    auto band = [&](int slot, bool inBand) {
        if (inBand)
            SetSound(slot, running, loud);
        else
            SetSound(slot, 0, 1.0);
    };
    band(SoundDiesel1, n > 0.0f && n <= 5.0f);
    band(SoundDiesel2, n > 5.0f && n <= 10.0f);
    band(SoundDiesel3, n > 10.0f);
}

void StepFuelPump() {
    if (PositionOf(FuelPump) == 1 && M62FuelPrime <= PrimeFull && M62DieselState == 0.0f) {
        SetSound(SoundFuelPump, 1, 1.0);
        M62FuelPrime += PrimeStep;
    } else {
        SetSound(SoundFuelPump, 0, 1.0);
    }
}

}  // namespace
}  // namespace m62

using namespace m62;

void m62_StepCircuitLogic() {
    if (Professional == 0) m62_BuildHints();
    m62_StepTransmission();
    LocoSection* section = Section();
    // The fuel meter: kg burnt, for the trip recording's tail.
    if (section) section->EnergyTotal += section->EnergyLastStep * StepSeconds;

    const float n = Notch();
    const int running = static_cast<int>(M62DieselState);  // 1 only when fully running
    if (LptPanelActive == 1) {
        for (int slot : {SoundDiesel1, SoundDiesel2, SoundDiesel3}) SetSound(slot, running, 1.0);
        return;
    }
    SetSound(SoundIdle, n == 0.0f ? running : 0, 1.0);
    SoundNotchBands(n, running);
    SetSound(SoundCompressor, running * M62CompressorOn, 0.5);
    if (static_cast<float>(M62CompressorOn) * M62DieselState == 1.0f)
        SetPressure(MainReservoir, PressureOf(MainReservoir) + CompressorDelivery);
    StepFuelPump();
    if (PositionOf(FuelPump) == 0) {
        // Only a diesel that ran makes the stop sound, not one cut off while
        // it was starting.
        if (M62DieselState == 1.0f) PlaySoundOnce(SoundStop, 1.0f);
        M62DieselState = 0.0f;
    }
    WhistleOn = static_cast<uint8_t>(PositionOf(WhistleButton));
    SetSound(SoundWhistle, WhistleOn, 1.0);
    HornOn = static_cast<uint8_t>(PositionOf(HornButton));
    SetSound(SoundHorn, HornOn, 1.0);
}
