// The units' 10 Hz air, after the circuit step: the driver's brake valve,
// whose EPT command the controller's brake positions override; the head
// car's pipe feeding the cars and the cars' brakes; the front end cock; the
// KLUB's speed control and the KON watchdog; the head car's own passenger
// distributor, whose cylinder every motor wheelset brakes with; and the
// compressor governor.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/reservoirs.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/emu/emu.h"
#include "vehicles/emu/logic.h"

namespace emu {
namespace {

// The governor's cut-in and cut-out pressures of the main reservoir, atm.
constexpr float GovernorCutIn = 6.5f;
constexpr float GovernorCutOut = 8.0f;
// The passenger distributors' release on a multiple unit.
constexpr float EmuRelease = 1.8f;
constexpr double CarPipeOrifice = 10.0;

// Positions -1 to -3 hold the cars' EPT at lap, -4 and -5 brake.
void OverrideEptCommand(int8_t controller) {
    if (controller <= -4)
        EptCommand = EptBrake;
    else if (controller <= -1)
        EptCommand = EptLap;
}

// The open front end cock vents the pipe through a 15 mm orifice.
void VentFrontEndCock(Reservoir& pipe) {
    if (StateOf(FrontEndCock) != 1 || pipe.Volume <= 0.0f) return;
    const double p = std::max(0.0f, pipe.Pressure);
    pipe.Pressure = static_cast<float>(std::max(0.0, p - std::sqrt(6e-6 * p) * 225.0 * 20.0 / pipe.Volume));
}

}  // namespace

void StepPneumatics(const Profile& unit) {
    LocoSection* section = Section();
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (!section || !main || !equalising) return;
    BrakeUnit& brakes = section->Brakes;
    const auto safety = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    const float speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);

    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, brakes.BrakePipe, *main, *equalising);
    OverrideEptCommand(unit.Unit.ControllerPosition);
    if (BrakeUnit* first = RecordAt(WagonGroups, 1); first && WagonGroupCount >= 1)
        FlowBetweenReservoirs(brakes.BrakePipe, first->BrakePipe, CarPipeOrifice);
    StepEmuTrainBrakes();
    VentFrontEndCock(brakes.BrakePipe);
    StepAlsnSpeedControl(safety, 1, RecordOrEmpty(Bogies, 1).Direction, speed,
                         static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                         brakes.BrakePipe, *main, 1, 1);
    StepKonMonitor(safety, 1, brakes.BrakeCylinder.Pressure, speed);
    StepCarDistributorPassenger(EptPowerOn, EptCommand, brakes, EmuRelease);
    SetPressure(MotorCylinder, brakes.BrakeCylinder.Pressure);

    // Between the two pressures the governor keeps what it last did; it
    // calls only with the unit's line behind the pantographs.
    const State& s = unit.Unit;
    if (main->Pressure < GovernorCutIn && s.PantographVoltage > unit.GovernorAboveKv) s.CompressorCommand = 1;
    if (main->Pressure > GovernorCutOut) s.CompressorCommand = 0;
}

}  // namespace emu
