// The 2TE10U's 10 Hz logic, before the circuit propagation: the start
// circuit's reverser and controller contacts, the hint line, the
// transmission, the diesels' sound cross-faded over six notch bands, the
// compressors and their air, cranking and stopping, whistle, horn and the
// traction motors' sound.
#include <algorithm>
#include <cmath>

#include "circuits/circuit_model.h"
#include "links/receiver.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

// A band sounds fully at its centre notch and fades out three notches
// either side.
constexpr float BandHalfWidth = 3.0f;
// Every gain moves at most this much a step (0.2 a second).
constexpr float FadeStep = 0.02f;
// Section 2's diesel is heard from behind, at a third of its weight.
constexpr float SecondSectionShare = 3.0f;
// Air one section's compressor adds to the main reservoir each step, atm:
// more as the diesel turns faster with the notch.
constexpr float DeliveryPerNotch = 0.0001615f;
constexpr float DeliveryAtIdle = 0.001837f;
// kW the compressor takes at full diesel speed.
constexpr float CompressorDraw = 45.0f;
constexpr float FullRpm = 850.0f;
// The counter fires the diesel above 90; cranking stops at 101.
constexpr int16_t CrankingLimit = 100;
// The motors' sound starts above this current and speed.
constexpr float MotorSoundCurrent = 100.0f;
constexpr double MotorSoundSpeed = 10.0;

float BandWeight(float notch, float centre) {
    const float distance = std::fabs(notch - centre);
    return distance <= BandHalfWidth ? 1.0f - distance / BandHalfWidth : 0.0f;
}

void CrossFadeDiesels() {
    for (const DieselBand& band : DieselBands) {
        const float first = BandWeight(NotchOf(1), band.CentreNotch) * Te10uDieselState[1];
        const float second = BandWeight(NotchOf(2), band.CentreNotch) * Te10uDieselState[2] / SecondSectionShare;
        FadeSound(band.Slot, FadeStep, std::max(first, second));
    }
}

void StepCompressors() {
    for (int s = 1; s <= 2; ++s) {
        if (static_cast<float>(Te10uCompressorOn) * Te10uDieselState[s] == 1.0f) {
            SetPressure(MainReservoir, PressureOf(MainReservoir) + DeliveryPerNotch * NotchOf(s) + DeliveryAtIdle);
            Te10uCompressorPower[s] = CompressorDraw * Te10uDieselRpm[s] / FullRpm;
        } else {
            Te10uCompressorPower[s] = 0.0f;
        }
    }
}

// The starter turns while the pump is on, the counter has not run out, the
// diesel is stopped and the reverser is out of neutral; the button is
// needed only for the first count.
bool Cranks(int s, int32_t pump, int32_t button) {
    return PositionOf(pump) == 1 && Te10uStartCounter[s] <= CrankingLimit && Te10uDieselState[s] == 0.0f &&
           (Te10uStartCounter[s] > 0 || PositionOf(button) == 1) && RecordOrEmpty(Bogies, 1).Direction != 0;
}

void StepStarts() {
    float volume = 0.0f;
    if (Cranks(1, FuelPump1, StartButton1)) {
        volume = 1.0f;
        ++Te10uStartCounter[1];
    }
    if (Cranks(2, FuelPump2, StartButton2)) {
        volume += 0.3f;
        ++Te10uStartCounter[2];
    }
    if (Te10uStartCounter[1] == 1 || Te10uStartCounter[2] == 1) PlaySoundOnce(SoundCranking, volume);
    // A pump switched off stops its diesel; only one that ran makes the
    // stop sound. Section 2's is heard from further away.
    const struct {
        int Section;
        int32_t Pump;
        float Volume;
    } stops[] = {{1, FuelPump1, 1.0f}, {2, FuelPump2, 0.3f}};
    for (const auto& stop : stops) {
        if (PositionOf(stop.Pump) != 0) continue;
        if (Te10uDieselState[stop.Section] == 1.0f) PlaySoundOnce(SoundStop, stop.Volume);
        Te10uDieselState[stop.Section] = 0.0f;
        Te10uStartCounter[stop.Section] = 0;
    }
}

}  // namespace
}  // namespace te10u

using namespace te10u;

void te10u_StepCircuitLogic() {
    SetElementClosed(ReverserContact, RecordOrEmpty(Bogies, 1).Direction != 0 ? 1 : 0);
    SetElementClosed(ControllerZeroContact, NotchOf(1) == 0.0f ? 1 : 0);
    if (Professional == 0) te10u_BuildHints();
    te10u_StepTransmission();
    CrossFadeDiesels();
    SetSoundOnOff(static_cast<int>(Te10uDieselState[1]) * Te10uCompressorOn, SoundCompressor, 0.5);
    StepCompressors();
    // The receiver sets the counters, the diesels, whistle and horn itself.
    if (ReceiverPresent == 0) StepStarts();
    if (ReceiverPresent == 0) WhistleOn = static_cast<uint8_t>(PositionOf(WhistleButton));
    SetSoundOnOff(WhistleOn, SoundWhistle, 1.0);
    if (ReceiverPresent == 0) HornOn = static_cast<uint8_t>(PositionOf(HornButton));
    SetSoundOnOff(HornOn, SoundHorn, 1.0);
    if (Te10uMotorCurrent[1] > MotorSoundCurrent && TrainSpeedAbsKmh > MotorSoundSpeed)
        SetSoundOnOff(1, SoundMotors, Te10uMotorCurrent[1] / 20000.0);
    else
        SetSoundOnOff(0, SoundMotors, 0.0);
}
