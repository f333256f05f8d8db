// The ChS2K's 10 Hz logic, before the circuit propagation (the locomotive
// has no circuit of its own): the hint line, the main breaker, the
// pantographs, the line voltage, the compressors, the traction enable, the
// setpoint, the tap changer with its automatic notching and run-downs, and
// the motors' sound.
#include <algorithm>

#include "dynamics/traction_step.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

using tap_changer::EveryHalf;
using tap_changer::EveryQuarter;
using tap_changer::IsWhole;
using tap_changer::SoundsAt;
using tap_changer::StepDown;
using tap_changer::StepUp;

// A raised pantograph touches the wire above this height; the motors take
// a catenary of 1 to 5 kV.
constexpr double ContactHeight = 0.9;
constexpr double LowestKv = 1.0, HighestKv = 5.0;
constexpr float CompressorFill = 0.004f;  // atm per step into the main reservoir
constexpr double MotorSoundFullCurrent = 1500.0;
// Automatic notching climbs while the current stays this far below the
// setpoint.
constexpr float SetpointMargin = 10.0f;

void StepBreaker(float position) {
    if (Chs2kBreakerSwitch == 2 && position == 0.0f) {
        if (Chs2kBreakerOn == 0) PlaySoundOnce(SoundBreaker, 1.0f);
        Chs2kBreakerOn = 1;
    } else if (Chs2kBreakerSwitch == 0) {
        if (Chs2kBreakerOn == 1) PlaySoundOnce(SoundBreaker, 1.0f);
        Chs2kBreakerOn = 0;
    }
}

void StepPantographTargets() {
    Chs2kPantograph1Target = Chs2kPantograph1Switch == 1 ? 1.0f : 0.0f;
    Chs2kPantograph2Target = Chs2kPantograph2Switch == 1 ? 1.0f : 0.0f;
}

void StepLineVoltage(LocoSection& section) {
    const bool touching =
        ShownValueOf(Pantograph1Gauge) > ContactHeight || ShownValueOf(Pantograph2Gauge) > ContactHeight;
    const bool inRange = CatenaryVoltage > LowestKv && CatenaryVoltage < HighestKv;
    section.LineVoltage = touching && inRange ? PantographVoltage / 1000.0f : 0.0f;
}

// One compressor sounds at half gain, both at full gain.
void StepCompressors(const LocoSection& section) {
    for (int k = 1; k <= 2; ++k)
        if (CompressorRuns(k)) SetPressure(MainReservoir, PressureOf(MainReservoir) + CompressorFill);
    const int switches = Chs2kCompressor1Switch + Chs2kCompressor2Switch;
    const bool sounds = section.LineVoltage > 2.0f && switches * Chs2kCompressorGovernor > 0 && Chs2kBreakerOn == 1;
    if (sounds)
        SetSoundOnOff(1, SoundCompressor, switches / 2.0);
    else
        SetSoundOnOff(0, SoundCompressor, 1.0);
}

void EnableTraction(const LocoSection& section) {
    if (Bogie* front = RecordAt(Bogies, 1))
        front->DriveMode = section.TapPosition == 0.0f ? int8_t{0} : Chs2kBreakerOn;
}

void ClearFieldWeakening(LocoSection& section) {
    if (section.FieldStep > 0.0f) section.FieldStep = 0.0f;
}

// Automatic notching climbs a quarter while the current stays more than
// 10 A under the setpoint and ends at the next running position.
bool StepAutomatic(LocoSection& section) {
    float& p = section.TapPosition;
    ClearFieldWeakening(section);
    bool sounds = false;
    if (p < TopPosition && Chs2kCurrentSetpoint - SetpointMargin > ArmatureCurrentOf(1)) {
        StepUp(TapLayout, p);
        sounds = SoundsAt(p, EveryQuarter);
    }
    if (AtRunningPosition(p)) {
        Chs2kNotchLock = 2;
        Chs2kAutoMode = 0;
    }
    return sounds;
}

// A single notch moves one whole position, across a change of grouping
// too; notching by hand raises the setpoint to the peak current.
bool StepNotchUp(float& p) {
    bool sounds = false;
    if (p < TopPosition) {
        StepUp(TapLayout, p);
        sounds = SoundsAt(p, EveryQuarter);
        Chs2kCurrentSetpoint = std::max(Chs2kCurrentSetpoint, ArmatureCurrentOf(1));
    }
    if (IsWhole(p)) Chs2kNotchLock = 1;
    return sounds;
}

bool StepNotchDown(float& p) {
    bool sounds = false;
    if (p > 0.0f) {
        StepDown(p);
        sounds = SoundsAt(p, EveryQuarter);
    }
    if (IsWhole(p)) Chs2kNotchLock = 1;
    return sounds;
}

// The first matching branch acts; handles 2 and -2 act through the
// latched automatic mode.
bool StepHandle(LocoSection& section) {
    float& p = section.TapPosition;
    if (PositionOf(SafetyDeviceSwitch) == 0 && p > 0.0f) {
        StepDown(p);
        return SoundsAt(p, EveryHalf);
    }
    if (Chs2kAutoMode == 1 && Chs2kNotchLock < 2) return StepAutomatic(section);
    if (Chs2kControllerHandle == 1 && Chs2kNotchLock == 0) return StepNotchUp(p);
    if (Chs2kControllerHandle == 0) {
        Chs2kNotchLock = 0;
        return false;
    }
    if (Chs2kControllerHandle == -1 && Chs2kNotchLock == 0) return StepNotchDown(p);
    return false;
}

// E runs down to the previous running position, Shift+E to 0; the latter
// stays latched at 0 until another handle key.
bool StepRunDown(LocoSection& section) {
    float& p = section.TapPosition;
    if (Chs2kAutoMode >= 0 || p <= 0.0f) return false;
    ClearFieldWeakening(section);
    StepDown(p);
    if (Chs2kAutoMode == -1 && (p == TapLayout.GroupEnds[0] || p == TapLayout.GroupEnds[1])) Chs2kAutoMode = 0;
    return SoundsAt(p, EveryHalf);
}

void StepTapChanger(LocoSection& section) {
    if (StepHandle(section)) PlaySoundOnce(SoundNotch, 1.0f);
    if (StepRunDown(section)) PlaySoundOnce(SoundNotch, 1.0f);
}

// The front bogie's motors are heard.
void StepMotorSound() {
    double sum = 0.0;
    for (int32_t k = 1; k <= 4; ++k) sum += ArmatureCurrentOf(k);
    SetSoundOnOff(1, SoundMotors, std::clamp(sum / MotorSoundFullCurrent, 0.0, 1.0));
}

}  // namespace

bool CompressorRuns(int k) {
    const int8_t sw = k == 1 ? Chs2kCompressor1Switch : Chs2kCompressor2Switch;
    const LocoSection* section = Section();
    const bool voltage = section && section->LineVoltage > 2.0f;
    return voltage && sw * Chs2kCompressorGovernor == 1 && Chs2kBreakerOn == 1;
}

bool AtRunningPosition(float t) { return tap_changer::IsRunningPosition(TapLayout, t); }

}  // namespace chs2k

using namespace chs2k;

void chs2k_StepCircuitLogic() {
    LocoSection* section = Section();
    if (!section) return;
    if (Professional == 0) chs2k_BuildHints();
    StepBreaker(section->TapPosition);
    StepPantographTargets();
    StepLineVoltage(*section);
    StepCompressors(*section);
    EnableTraction(*section);
    if (section->TapPosition == 0.0f) Chs2kCurrentSetpoint = Chs2kStartSetpoint;
    StepTapChanger(*section);
    StepMotorSound();
    BatteryCharging = 1.0;
}
