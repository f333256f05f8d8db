// The 2ES5K's 10 Hz logic, run just before the circuit propagation: the
// traction power, the hint line, both main switches with their sounds and
// the overcurrent trip, the reverser and controller contacts, the line
// contactors, the fan and transformer sounds, the auxiliary-machine
// contacts, the vestibule panels' gauges, the headlight, two pressure
// switches, the compressor push-button and sanding. The marks it reads are
// those the previous propagation left.
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "render/driving_evaluation.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

namespace es5k {
namespace {

constexpr float TripCurrent = 1500.0f;  // A on any wheelset, excluded
constexpr float TripVoltage = 1000.0f;  // V on bogie 1, excluded
constexpr int WheelsetsPerSection = 4;

struct MainSwitchRow {
    int32_t HoldingCoil, ClosingCoil;
    int32_t MainContact1, MainContact2, BreakContact;
};
constexpr MainSwitchRow MainSwitchRows[] = {
    {251201, 251101, 1761112, 1761134, 1761156},
    {251202, 251102, 1761212, 1761234, 1761256},
};

struct LineContactorRow {
    int32_t ClosingCoil, HoldingCoil, IsolatedContact;
};
constexpr LineContactorRow LineContactorRows[] = {
    {1762101, 1761101, 7811112}, {1762201, 1761201, 7812112}, {1762301, 1761301, 7813112},
    {1762401, 1761401, 7814112}, {1762102, 1761102, 7811212}, {1762202, 1761202, 7812212},
    {1762302, 1761302, 7813212}, {1762402, 1761402, 7814212},
};

struct AuxMachinesRow {
    int32_t Fan1, Fan2, Compressor;
    int32_t RunningContact, IdleContact;
};
constexpr AuxMachinesRow AuxMachinesRows[] = {
    {131101, 131201, 131401, 1200178, 1200191},
    {131102, 131202, 131402, 1200278, 1200291},
};

float TractionPower() {
    const Bogie& first = BogieOf(1);
    const double sign = 1.0 - 2.0 * first.ElectricBrake;
    double sum = 0.0;
    for (int32_t k = 1; k <= WheelsetCount; ++k)
        sum += sign * first.SupplyVoltage * WheelsetOf(k).ArmatureCurrent / 1000.0;
    return static_cast<float>(sum);
}

// A latch on two coils: closes only while both carry current, holds on the
// holding coil alone and opens as soon as that loses its current.
void StepMainSwitch(const MainSwitchRow& row, uint8_t& state) {
    if (ReturnOf(row.HoldingCoil) == 0) {
        if (state == 1) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
        state = 0;
    } else if (ReturnOf(row.ClosingCoil) == 1) {
        if (state == 0) PlaySoundOnce(SoundMainSwitchOn, 1.0f);
        state = 1;
    }
    SetClosed(row.MainContact1, state == 1);
    SetClosed(row.MainContact2, state == 1);
    SetClosed(row.BreakContact, state == 0);
}

// Both main switches open on an overcurrent; their contacts follow in the
// next step.
void TripOnOvercurrent() {
    bool trip = BogieOf(1).SupplyVoltage > TripVoltage;
    for (int32_t k = 1; k <= 2 * WheelsetsPerSection; ++k)
        if (WheelsetOf(k).ArmatureCurrent > TripCurrent) trip = true;
    if (!trip) return;
    if (Es5kMainSwitch1 == 1 || Es5kMainSwitch2 == 1) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
    Es5kMainSwitch1 = Es5kMainSwitch2 = 0;
}

void SetHandleContacts() {
    SetClosed(19311, Es5kReverser == 1);
    SetClosed(19313, Es5kReverser == -1);
    SetClosed(19315, Es5kReverser == 1 || Es5kReverser == -1);
    const float x = Es5kControllerPosition;
    SetClosed(19319, x > 0.0f);
    SetClosed(193111, x < 0.0f);
    SetClosed(193113, x != 0.0f);
    SetClosed(193115, x >= -ZeroZone && x <= ZeroZone);
}

// A wheelset whose holding coil drops is cut off even in a step in which its
// closing coil is energised.
void StepLineContactors() {
    int32_t k = 1;
    for (const LineContactorRow& row : LineContactorRows) {
        if (Wheelset* wheelset = RecordAt(Wheelsets, k)) {
            if (ReturnOf(row.ClosingCoil) == 1) wheelset->MotorElement = 1;
            if (ReturnOf(row.HoldingCoil) == 0) wheelset->MotorElement = 0;
        }
        ++k;
    }
    k = 1;
    for (const LineContactorRow& row : LineContactorRows) SetClosed(row.IsolatedContact, WheelsetOf(k++).MotorElement == 0);
}

void SoundMachines() {
    const int fans = ReturnOf(131101) + ReturnOf(131201) + ReturnOf(131202) + ReturnOf(131102);
    FadeSound(SoundFans, 0.02f,
              fans * 0.25 * Es5kMainSwitch1 * PositionOf(AuxMachinesSwitch) * Es5kLineVoltage / 30.0);
    SetSoundOnOff(Es5kLineVoltage > 10.0 && Es5kMainSwitch1 == 1 ? 1 : 0, SoundTransformer, 1.0);
    for (const AuxMachinesRow& row : AuxMachinesRows) {
        const bool running = ReturnOf(row.Fan1) + ReturnOf(row.Fan2) + ReturnOf(row.Compressor) > 0;
        SetClosed(row.RunningContact, running);
        SetClosed(row.IdleContact, !running);
    }
}

void SetHeadlight() {
    HeadlightLevel = ReturnOf(512101) == 1 ? 0.25 : 0.0;
    if (ReturnOf(HeadlightSwitch) == 2) HeadlightLevel *= 2.0;
}

constexpr HintRow HintRows[] = {
    {[] { return WheelsetOf(1).MotorElement == 0; }, 197, " K"},
    {[] { return WheelsetOf(1).MotorElement == 0 && Es5kControllerPosition != 0.0f; }, 197, " Ctrl+D"},
    {[] { return Es5kSpeedSetpoint == 0; }, 187, " Q"},
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return Es5kReverser == 0; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(BrakeValveCock) == 0; }, 167, " Shift+L"},
    {[] { return PositionOf(192014) == 0; }, 171, " Shift+R"},
    {[] { return PositionOf(192012) == 0; }, 171, " Shift+F"},
    {[] { return PositionOf(192015) == 0; }, 168, " Shift+C"},
    {[] { return PositionOf(AuxMachinesSwitch) == 0; }, 185, " Shift+T"},
    {[] { return Es5kMainSwitch1 == 0; }, 172, " Shift+P, K"},
    {[] { return PositionOf(19205) == 0 && PositionOf(19207) == 0; }, 170, " Shift+O"},
    {[] { return PositionOf(19208) == 0; }, 174, " Shift+J"},
    {[] { return PositionOf(192017) == 0; }, 186, " Shift+Y"},
    {[] { return PositionOf(195412) == 0; }, 177, " Shift+8"},
};

}  // namespace
}  // namespace es5k

using namespace es5k;

void es5k_UpdateHintLine() {
    WriteHintFromRows(HintRows);
    // 50 km/h under the yellow cab signal, D lowers the controller, a 25 kV
    // locomotive; its tap position never moves.
    const LocoSection* first = Section(1);
    BuildHintLine(50, " D", 27, first ? first->TapPosition : 0.0f);
}

void es5k_StepCircuitLogic() {
    Es5kTractionPower = TractionPower();
    if (Professional == 0) es5k_UpdateHintLine();
    StepMainSwitch(MainSwitchRows[0], Es5kMainSwitch1);
    StepMainSwitch(MainSwitchRows[1], Es5kMainSwitch2);
    TripOnOvercurrent();
    SetHandleContacts();
    StepLineContactors();
    SoundMachines();
    Es5kPanelGauge1 = 0.0f;
    Es5kPanelGauge2 = 0.0f;
    Es5kPanelGauge3 = 20.0f * SupplyOf(1913112);
    Es5kPanelGauge4 = 20.0f * SupplyOf(1913212);
    SetHeadlight();
    LocoSection* first = Section(1);
    if (first) {
        SetClosed(258112, first->Brakes.DischargeChamber.Pressure > 1.2f);
        SetClosed(258134, first->Brakes.BrakeCylinder.Pressure < 0.6f);
    }
    // Asked of the engine on this thread, without the key guard: Ctrl+C
    // feeds the compressors past their governor.
    SetClosed(199112, qb::IsKeyPressed(KeyCtrl) != 0 && qb::IsKeyPressed(KeyC) != 0);
    if (first) first->Sanding = SupplyOf(3152) == 1 ? 1 : 0;
}
