// The EP1M's 10 Hz logic, run just before the circuit propagation: its
// motor regulator first, then the fan and transformer sounds, the main switch
// (the hold switch opens it, the push button closes it while the hold switch
// and a pantograph command are up), the line voltage behind it and the hint
// line.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

constexpr double PantographAtWire = 0.9;
constexpr double FanShare = 0.33;

void SoundMachines() {
    const bool live = LineVoltage() > WorkingLineVoltage;
    if (live)
        SetSoundOnOff(1, SoundFans,
                      (PositionOf(FanSwitch1) + PositionOf(FanSwitch2) + PositionOf(FanSwitch3)) * FanShare);
    else
        SetSoundOnOff(0, SoundFans, 1.0);
    SetSoundOnOff(live ? 1 : 0, SoundTransformer, 1.0);
}

// Opening comes first, so K held with the hold switch off never closes it.
void StepMainSwitch() {
    if (PositionOf(MainSwitchHold) == 0) {
        if (Ep1mMainSwitch == 1) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
        Ep1mMainSwitch = 0;
    }
    const bool commanded = PositionOf(PantographSwitch1) == 1 || PositionOf(PantographSwitch2) == 1;
    if (commanded && PositionOf(MainSwitchHold) == 1 && PositionOf(MainSwitchButton) == 1) {
        if (Ep1mMainSwitch == 0) PlaySoundOnce(SoundMainSwitchOn, 1.0f);
        Ep1mMainSwitch = 1;
    }
}

void SetLineVoltage() {
    LocoSection* first = Section(1);
    if (!first) return;
    const bool atWire = first->PantographHeight1 > PantographAtWire || first->PantographHeight2 > PantographAtWire;
    first->LineVoltage = atWire && Ep1mMainSwitch == 1 ? static_cast<float>(CatenaryVoltage) : 0.0f;
}

constexpr HintRow HintRows[] = {
    {[] { return Ep1mSpeedSetpoint == 0; }, 187, " Q"},
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return Ep1mReverser == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return PositionOf(FanSwitch3) == 0; }, 171, " Shift+U"},
    {[] { return PositionOf(FanSwitch2) == 0; }, 171, " Shift+R"},
    {[] { return PositionOf(FanSwitch1) == 0; }, 171, " Shift+F"},
    {[] { return PositionOf(CompressorSwitch) == 0; }, 168, " Shift+C"},
    {[] { return PositionOf(TractionSwitch) == 0; }, 185, " Shift+T"},
    {[] { return Ep1mMainSwitch == 0; }, 172, " Shift+P, K"},
    {[] { return PositionOf(PantographSwitch1) == 0 && PositionOf(PantographSwitch2) == 0; }, 170, " Shift+O"},
    {[] { return PositionOf(MsudPowerSwitch) == 0; }, 186, " Shift+Y"},
};

}  // namespace
}  // namespace ep1m

using namespace ep1m;

void ep1m_UpdateHintLine() {
    WriteHintFromRows(HintRows);
    // 50 km/h under the yellow cab signal, D lowers the controller, a 25 kV
    // locomotive whose tap position never moves.
    BuildHintLine(50, " D", 27, 0.0f);
}

void ep1m_StepCircuitLogic() {
    ep1m_StepTraction();
    SoundMachines();
    StepMainSwitch();
    SetLineVoltage();
    BatteryCharging = 1.0;
    if (Professional == 0) ep1m_UpdateHintLine();
}
