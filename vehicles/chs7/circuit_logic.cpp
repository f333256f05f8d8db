// The ChS7's 10 Hz logic, before the circuit propagation (the locomotive
// has no circuit of its own): the hint line, the main breaker, the
// pantographs and their lowering latch, the line voltage, the compressors,
// the traction enable, the tap changer and its run-down, the cab light and
// the motors' sound.
#include <algorithm>
#include <cmath>

#include "dynamics/traction_step.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

// A raised pantograph touches the wire above this height; the motors take
// a catenary of 1 to 5 kV.
constexpr double ContactHeight = 0.9;
constexpr double LowestKv = 1.0, HighestKv = 5.0;
constexpr float CompressorFill = 0.004f;  // atm per step into the main reservoir
constexpr double MotorSoundFullCurrent = 2500.0;
constexpr float Lowered = -0.01f;

struct CabLight {
    float X, Y, Z;
    uint32_t Colour;
    double Level;
};
constexpr CabLight DimLight = {0.98f, 7.33f, 3.26f, 0x88DDEE, 0.9};
constexpr CabLight BrightLight = {0.0f, 6.3f, 4.0f, 0xAAEEFF, 10.0};

void StepBreaker() {
    if (Chs7BreakerSwitch == 2 && Position() == 0.0f) {
        if (Chs7BreakerOn == 0) PlaySoundOnce(SoundBreaker, 1.0f);
        Chs7BreakerOn = 1;
        Chs7BreakerOn2 = 1;
    } else if (Chs7BreakerSwitch == 0) {
        if (Chs7BreakerOn == 1) PlaySoundOnce(SoundBreaker, 1.0f);
        Chs7BreakerOn = 0;
        Chs7BreakerOn2 = 0;
    }
}

// Lowering latches both pantographs down (a negative target) until a
// switch passes its raise position.
void StepPantographTargets() {
    const int8_t p1 = Chs7Pantograph1Switch, p2 = Chs7Pantograph2Switch;
    float& t1 = Chs7Pantograph1Target;
    float& t2 = Chs7Pantograph2Target;
    if ((p1 == -1 && p2 <= 0) || (p2 == -1 && p1 <= 0)) t1 = t2 = Lowered;
    if (p1 == 2 || p2 == 2) {
        t1 = std::max(t1, 0.0f);
        t2 = std::max(t2, 0.0f);
    }
    const bool free = t1 >= 0.0f && t2 >= 0.0f;
    if (p1 == 0 && free) t1 = 0.0f;
    if (p2 == 0 && free) t2 = 0.0f;
    if (p1 == 1 && free) t1 = 1.0f;
    if (p2 == 1 && free) t2 = 1.0f;
}

void StepLineVoltage(LocoSection& section) {
    const bool touching =
        ShownValueOf(Pantograph1Gauge) > ContactHeight || ShownValueOf(Pantograph2Gauge) > ContactHeight;
    const bool inRange = CatenaryVoltage > LowestKv && CatenaryVoltage < HighestKv;
    section.LineVoltage = touching && inRange ? PantographVoltage / 1000.0f : 0.0f;
}

// Compressor 2 pumps as 1 does but without a sound of its own.
void StepCompressors() {
    for (int k = 1; k <= 2; ++k)
        if (CompressorRuns(k)) SetPressure(MainReservoir, PressureOf(MainReservoir) + CompressorFill);
    SetSoundOnOff(CompressorRuns(1) ? 1 : 0, SoundCompressor, 1.0);
}

void EnableTraction(const LocoSection& section) {
    if (Bogie* front = RecordAt(Bogies, 1))
        front->DriveMode = section.TapPosition == 0.0f ? int8_t{0} : Chs7BreakerOn;
}

void StepTapChanger(LocoSection& section) {
    const tap_changer::State state{section.TapPosition, Chs7NotchLock, Chs7RunDown};
    const bool safetyOff = PositionOf(SafetyDeviceSwitch) == 0;
    if (tap_changer::StepHandle(TapLayout, state, Chs7ControllerHandle, safetyOff))
        PlaySoundOnce(SoundNotch, NotchGain);
    if (tap_changer::StepRunDown(TapLayout, state, Chs7ControllerHandle)) PlaySoundOnce(SoundNotch, NotchGain);
}

void SetCabLight(const CabLight& light) {
    CabLampX = light.X;
    CabLampY = light.Y;
    CabLampZ = light.Z;
    CabLampColour = light.Colour;
    CabLampLevel = light.Level;
}

void StepCabLight() {
    if (Chs7CabLightSwitch == 1)
        SetCabLight(DimLight);
    else if (Chs7CabLightSwitch == 2)
        SetCabLight(BrightLight);
    else
        CabLampLevel = 0.0;
}

// The front section's four motors are heard.
void StepMotorSound() {
    double sum = 0.0;
    for (int32_t k = 1; k <= 4; ++k) sum += ArmatureCurrentOf(k);
    SetSoundOnOff(1, SoundMotors, std::clamp(sum / MotorSoundFullCurrent, 0.0, 1.0));
}

}  // namespace

bool CompressorRuns(int k) {
    const int8_t sw = k == 1 ? Chs7Compressor1Switch : Chs7Compressor2Switch;
    const LocoSection* section = Section();
    const bool voltage = section && section->LineVoltage > 2.0f;
    return voltage && (sw * Chs7CompressorGovernor == 1 || sw == 2) && Chs7BreakerOn == 1;
}

bool AtRunningPosition(float t) { return tap_changer::IsRunningPosition(TapLayout, t); }

}  // namespace chs7

using namespace chs7;

void chs7_StepCircuitLogic() {
    LocoSection* section = Section();
    if (!section) return;
    if (Professional == 0) chs7_BuildHints();
    StepBreaker();
    StepPantographTargets();
    StepLineVoltage(*section);
    StepCompressors();
    EnableTraction(*section);
    StepTapChanger(*section);
    StepCabLight();
    StepMotorSound();
    BatteryCharging = 1.0;
}
