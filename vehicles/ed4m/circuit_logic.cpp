// The ED4m's 10 Hz logic, before the circuit step's propagation (the unit
// has no circuit): the hint line, the traction enable of every bogie, the
// compressor, and the one traction level every motor wheelset pulls or
// brakes with: the electric brake's three levels, cut out by the air brake,
// and the traction ramp, which the effort of wheelset 1 holds back as the
// unit's current limit.
#include <cmath>

#include "dynamics/motor_models.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/ed4m/ed4m.h"
#include "vehicles/ed4m/logic.h"

namespace ed4m {
namespace {

// The compressor runs on the line's direct current only.
constexpr double CompressorFromKv = 1.0;
constexpr double CompressorBelowKv = 10.0;
constexpr float CompressorFill = 0.002f;  // atm per 10 Hz step into the main reservoir

// Above this cylinder pressure (atm) the air brake cuts the electric brake out.
constexpr float ElectricBrakeCutOut = 1.0f;
constexpr float RampStep = 0.2f;  // per 10 Hz step: 2 a second
// The effort of wheelset 1 (as CalcTractiveEffortEd4m gives it) the ramp
// stops at on positions 2 to 5.
constexpr float EffortLimit = 17.0f;

// The ramp adds while the level is below the position's ceiling.
constexpr float RampCeiling[] = {0.0f, 0.8f, 8.8f, 10.8f, 15.8f, 17.8f};

float ElectricBrakeLevel(int8_t position) {
    switch (position) {
        case -1: return -0.25f;
        case -2: return -0.625f;
        default: return -1.0f;
    }
}

void EnableTraction() {
    Bogie* front = RecordAt(Bogies, 1);
    if (!front) return;
    if (Ed4mPantographVoltage > 0.0)
        front->DriveMode =
            static_cast<int8_t>(PositionOf(SafetyDeviceSwitch) * Ed4mMainBreakerOn * Ed4mPantographRaised);
    for (int32_t k = 2; k <= BogieCount; ++k) {
        Bogie& bogie = Bogies[static_cast<std::size_t>(k)];
        bogie.DriveMode = front->DriveMode;
        bogie.Direction = front->Direction;
    }
}

void RunCompressor() {
    const bool running = Ed4mCompressorCommand * Ed4mMainBreakerOn * Ed4mPantographRaised == 1 &&
                         Ed4mPantographVoltage > CompressorFromKv && Ed4mPantographVoltage < CompressorBelowKv;
    if (running) {
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += CompressorFill;
    }
    SetSoundOnOff(running ? 1 : 0, SoundCompressor, 1.0);
}

void SetTractionLevel(float& level) {
    const int8_t position = Ed4mControllerPosition;
    if (position < 0) {
        level = ElectricBrakeLevel(position);
        if (PressureOf(MotorCylinder) > ElectricBrakeCutOut) level = 0.0f;
        return;
    }
    if (position == 0) {
        level = 0.0f;
        return;
    }
    if (position > 5 || level >= RampCeiling[position]) return;
    const float speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
    // A negative level, just out of the electric brake, has a negative
    // effort and ramps up past the test.
    if (position == 1 || CalcTractiveEffortEd4m(level, speed) < EffortLimit) level += RampStep;
}

}  // namespace
}  // namespace ed4m

using namespace ed4m;

void ed4m_StepCircuitLogic() {
    if (Professional == 0) ed4m_BuildHints();
    EnableTraction();
    RunCompressor();
    if (LocoSection* section = Section()) SetTractionLevel(section->TapPosition);
}
