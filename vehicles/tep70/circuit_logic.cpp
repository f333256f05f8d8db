// The TEP70's 10 Hz logic, before the circuit propagation: the hint line,
// the smoothed notch and the diesel's three sounds, the compressor and its
// air, the fuel priming, the stop, the whistle, the horn and the load
// ammeter.
#include <algorithm>
#include <cmath>

#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/tep70/logic.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

// One press of the start button primes the fuel system a tenth a step up to
// just above 14.
constexpr float PrimeStep = 0.1f;
constexpr float PrimeFull = 14.0f;
// Air the running compressor adds to the main reservoir each step, atm.
constexpr float CompressorDelivery = 0.01f;
// The notch where the middle band gives way to the turbocharger's whine.
constexpr float TurboNotch = 5.0f;

void SetSound(int slot, int on, double volume) { SetSoundOnOff(on, slot, volume); }

// A band at volume v sounds while the diesel runs; at 0 or below it is
// silent rather than left to the sound layer, which plays a gain outside
// 0..1 at full volume.
void SoundBand(int slot, int running, double volume) {
    if (volume > 0.0)
        SetSound(slot, running, std::min(volume, 1.0));
    else
        SetSound(slot, 0, 1.0);
}

void SmoothNotch(float notch) {
    const float d = notch - Tep70SmoothedNotch;
    if (d == 0.0f) return;
    const float move = static_cast<float>(d / TicksPerSecond);
    if (std::fabs(move) >= std::fabs(d))
        Tep70SmoothedNotch = notch;
    else
        Tep70SmoothedNotch += move;
}

// Idling fades out over the first five notches as the middle band fades in;
// above notch 5 both are silent and the turbocharger rises to notch 20's
// full volume.
void SoundDiesel(float notch, int running) {
    const double s = Tep70SmoothedNotch;
    if (notch == 0.0f)
        SetSound(SoundIdle, running, 1.0);
    else
        SoundBand(SoundIdle, running, 1.0 - s / TurboNotch);
    if (s > 0.0 && s <= TurboNotch)
        SoundBand(SoundMiddle, running, s / TurboNotch);
    else if (s > TurboNotch)
        SoundBand(SoundMiddle, running, 1.0 - s / TurboNotch);
    else
        SetSound(SoundMiddle, 0, 1.0);
    if (s > TurboNotch)
        SoundBand(SoundTurbo, running, (s - TurboNotch) / 15.0);
    else
        SetSound(SoundTurbo, 0, 1.0);
}

// Once begun, the priming goes on without the button up to its end.
void StepPriming() {
    const bool begun = Tep70FuelPrime > 0.0f || PositionOf(DieselStartButton) == 1;
    if (PositionOf(FuelPumpSwitch) == 1 && Tep70FuelPrime <= PrimeFull && Tep70DieselState == 0.0f && begun) {
        SetSound(SoundPriming, 1, 1.0);
        Tep70FuelPrime += PrimeStep;
    }
}

}  // namespace
}  // namespace tep70

using namespace tep70;

void tep70_StepCircuitLogic() {
    if (Professional == 0) tep70_BuildHints();
    const float notch = Notch();
    SmoothNotch(notch);
    const int running = static_cast<int>(Tep70DieselState);  // 1 only when fully running
    SoundDiesel(notch, running);

    SetSound(SoundCompressor, running * Tep70CompressorOn, 0.5);
    if (static_cast<float>(Tep70CompressorOn) * Tep70DieselState == 1.0f)
        SetPressure(MainReservoir, PressureOf(MainReservoir) + CompressorDelivery);
    StepPriming();
    if (PositionOf(FuelPumpSwitch) == 0) {
        // Only a diesel that ran makes the stop sound, not one cut off while
        // it was starting.
        if (Tep70DieselState == 1.0f) PlaySoundOnce(SoundStop, 1.0f);
        Tep70DieselState = 0.0f;
    }
    WhistleOn = static_cast<uint8_t>(PositionOf(WhistleButton));
    SetSound(SoundWhistle, WhistleOn, 1.0);
    HornOn = static_cast<uint8_t>(PositionOf(HornButton));
    SetSound(SoundHorn, HornOn, 1.0);
    // The ammeter reads the six motors' current from the first one's force.
    Tep70LoadCurrent = RecordOrEmpty(Wheelsets, 1).TractionForce * MotorCount * 35.0f / 1000.0f;
}
