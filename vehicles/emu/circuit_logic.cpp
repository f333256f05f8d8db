// The 10 Hz logic, before the circuit step's propagation (the units have no
// circuit): the hint line, the traction enable of every bogie, the
// compressor, and the one traction level every motor wheelset pulls or
// brakes with: the electric brake's three levels, cut out by the air brake,
// and the traction ramp, which the effort of wheelset 1 holds back as the
// unit's current limit.
#include <cmath>

#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/emu/emu.h"
#include "vehicles/emu/logic.h"

namespace emu {
namespace {

constexpr float CompressorFill = 0.002f;  // atm per 10 Hz step into the main reservoir

// Above this cylinder pressure (atm) the air brake cuts the electric brake out.
constexpr float ElectricBrakeCutOut = 1.0f;
constexpr float RampStep = 0.2f;  // per 10 Hz step: 2 a second
// The effort of wheelset 1 the ramp stops at from position 2 on.
constexpr float EffortLimit = 17.0f;

float ElectricBrakeLevel(int8_t position) {
    switch (position) {
        case -1: return -0.25f;
        case -2: return -0.625f;
        default: return -1.0f;
    }
}

void EnableTraction(const Profile& unit) {
    Bogie* front = RecordAt(Bogies, 1);
    if (!front) return;
    const State& s = unit.Unit;
    if (!unit.EnableNeedsVoltage || s.PantographVoltage > 0.0)
        front->DriveMode = static_cast<int8_t>(PositionOf(SafetyDeviceSwitch) * s.MainBreakerOn * s.PantographRaised);
    for (int32_t k = 2; k <= BogieCount; ++k) {
        Bogie& bogie = Bogies[static_cast<std::size_t>(k)];
        bogie.DriveMode = front->DriveMode;
        bogie.Direction = front->Direction;
    }
}

void RunCompressor(const Profile& unit) {
    const State& s = unit.Unit;
    const bool running = s.CompressorCommand * s.MainBreakerOn * s.PantographRaised == 1 &&
                         s.PantographVoltage > unit.CompressorFromKv && s.PantographVoltage < unit.CompressorBelowKv;
    if (running) {
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += CompressorFill;
    }
    SetSoundOnOff(running ? 1 : 0, SoundCompressor, 1.0);
}

// A level is over the limit where its effort reaches it or where it lies
// near or past the curve's pole.
bool OverTheLimit(const Profile& unit, float level, float speed) {
    return unit.NearThePole(level, speed) || unit.Effort(level, speed) >= EffortLimit;
}

// The train has slowed under a level reached at speed as far as the curve's
// pole: near it the effort grows without bound, past it there is none. The
// level comes down a step at a time to the lowest that still holds the
// limit, as the ramp would have stopped at this speed.
void EaseBack(const Profile& unit, float& level, float speed) {
    constexpr int MostSteps = 200;
    for (int k = 0; k < MostSteps && level > RampStep; ++k) {
        if (!OverTheLimit(unit, level - RampStep, speed)) return;
        level -= RampStep;
    }
}

void SetTractionLevel(const Profile& unit, float& level) {
    const int8_t position = unit.Unit.ControllerPosition;
    if (position < 0) {
        level = ElectricBrakeLevel(position);
        if (PressureOf(MotorCylinder) > ElectricBrakeCutOut) level = 0.0f;
        return;
    }
    if (position == 0) {
        level = 0.0f;
        return;
    }
    if (position > TopTraction(unit)) return;
    const float speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
    // Short of the pole a level the train slows under stays: no traction
    // position lowers it.
    if (unit.NearThePole && level > 0.0f && unit.NearThePole(level, speed)) {
        EaseBack(unit, level, speed);
        return;
    }
    if (level >= unit.RampCeiling[static_cast<std::size_t>(position)]) return;
    // A negative level, just out of the electric brake, has a negative
    // effort and ramps up past the test.
    if (position == 1 || unit.Effort(level, speed) < EffortLimit) level += RampStep;
}

}  // namespace

int8_t TopTraction(const Profile& unit) { return static_cast<int8_t>(unit.RampCeiling.size() - 1); }

void StepCircuitLogic(const Profile& unit) {
    if (Professional == 0) BuildHints(unit);
    EnableTraction(unit);
    RunCompressor(unit);
    if (LocoSection* section = Section()) SetTractionLevel(unit, section->TapPosition);
}

}  // namespace emu
