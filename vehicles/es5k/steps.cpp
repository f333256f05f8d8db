// The 2ES5K's steps around the circuit step. Forty times a second (also while
// paused): the cab lamp, the line voltage behind main switch 1, whistle and
// horn, the pantographs' raise and their arcing. Once a second: the
// compressor governor and both compressors, the main-reservoir, voltage,
// charger and brake-cylinder switches, the bogies' reversers and brake
// switches, the automatic regulation and the EPK and emergency contacts.
// Ten times a second after the propagation: the brake valves, the train's
// brakes, the safety device, the locomotive's freight distributor and the
// release valve.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/reservoirs.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "render/object_lights.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

namespace es5k {
namespace {

constexpr int32_t PantographValve1 = 251001, PantographValve2 = 251002;
constexpr double LineVoltageRise = 1.0, LineVoltageFall = 3.0;  // per second
constexpr double PantographRate = 1.0;
constexpr float ArcingHeight = 0.7f;
constexpr double RelayVoltage = 19.0;  // kV, excluded
constexpr float GovernorCutIn = 7.5f, GovernorCutOut = 9.0f;
constexpr float CompressorDelivery = 0.05f;  // atm a second
constexpr float MainSwitchAir = 5.0f;        // atm, excluded
constexpr int16_t LocoValveModel = 215;
constexpr double ReleaseOrifice = 5.0;

// Moves x towards t by rate per second of the difference; a step that would
// leave x farther from t than before (a slow tick rate) ends at t.
template <typename T>
void Approach(T& x, double t, double rate) {
    const double d = t - x;
    if (d == 0.0) return;
    const double next = x + d * rate / TicksPerSecond;
    x = static_cast<T>(std::fabs(t - next) > std::fabs(d) ? t : next);
}

struct BogieSwitchRow {
    int32_t Bogie;
    int32_t ForwardCoil, BackwardCoil, ForwardContact, BackwardContact;
    int32_t TractionCoil, BrakingCoil, TractionContact, BrakingContact;
};
constexpr BogieSwitchRow BogieSwitchRows[] = {
    {1, 761101, 762101, 7611112, 7621112, 701101, 702101, 7011112, 7021112},
    {2, 761201, 762201, 7612112, 7622112, 701201, 702201, 7012112, 7022112},
    {3, 761202, 762202, 7612212, 7622212, 701202, 702202, 7012212, 7022212},
    {4, 761102, 762102, 7611212, 7621212, 701102, 702102, 7011212, 7021212},
};

// Backward wins over forward and braking over traction when both coils
// carry current; with neither the switch keeps its place.
void StepBogieSwitches() {
    for (const BogieSwitchRow& row : BogieSwitchRows) {
        Bogie* bogie = RecordAt(Bogies, row.Bogie);
        if (!bogie) continue;
        if (ReturnOf(row.ForwardCoil) == 1) bogie->Direction = 1;
        if (ReturnOf(row.BackwardCoil) == 1) bogie->Direction = -1;
        if (bogie->Direction == 1) {
            SetClosed(row.ForwardContact, true);
            SetClosed(row.BackwardContact, false);
        } else if (bogie->Direction == -1) {
            SetClosed(row.ForwardContact, false);
            SetClosed(row.BackwardContact, true);
        }
    }
    for (const BogieSwitchRow& row : BogieSwitchRows) {
        Bogie* bogie = RecordAt(Bogies, row.Bogie);
        if (!bogie) continue;
        if (ReturnOf(row.TractionCoil) == 1) bogie->ElectricBrake = 0;
        if (ReturnOf(row.BrakingCoil) == 1) bogie->ElectricBrake = 1;
        SetClosed(row.TractionContact, bogie->ElectricBrake == 0);
        SetClosed(row.BrakingContact, bogie->ElectricBrake == 1);
    }
}

void StepCompressors(float& p8) {
    const double u = Es5kLineVoltage;
    if (p8 < GovernorCutIn) SetClosed(1966112, true);
    if (p8 > GovernorCutOut) SetClosed(1966112, false);
    if (u > RelayVoltage && ReturnOf(131401) == 1) {
        p8 += CompressorDelivery;
        SetSoundOnOff(1, SoundCompressor, 1.0);
        SetClosed(1615112, false);
    } else {
        SetSoundOnOff(0, SoundCompressor, 1.0);
        SetClosed(1615112, true);
    }
    // The sound follows section 1's compressor only.
    if (u > RelayVoltage && ReturnOf(131402) == 1) {
        p8 += CompressorDelivery;
        SetClosed(1615212, false);
    } else {
        SetClosed(1615212, true);
    }
    SetClosed(191112, p8 > MainSwitchAir);
    SetClosed(191212, p8 > MainSwitchAir);
}

// The release valve vents the distributor chamber of both sections.
void VentOnRelease() {
    if (ReturnOf(25301) != 1) return;
    for (int32_t s = 1; s <= 2; ++s)
        if (LocoSection* section = Section(s)) ReservoirVent(section->Brakes.WorkingChamber, ReleaseOrifice);
}

}  // namespace
}  // namespace es5k

using namespace es5k;

void es5k_StepFast() {
    if (CircuitsIdle.load() == 1) CabLampLevel = PositionOf(CabLightSwitch) * 40.0 / 64.0;
    const bool raised = ReturnOf(PantographValve1) == 1 || ReturnOf(PantographValve2) == 1;
    // Only the main switch of section 1 counts.
    if (raised && Es5kMainSwitch1 == 1)
        Approach(Es5kLineVoltage, PantographVoltage / 1000.0, LineVoltageRise);
    else
        Approach(Es5kLineVoltage, 0.0, LineVoltageFall);
    WhistleOn = ReturnOf(251801) == 1 ? 1 : 0;
    HornOn = ReturnOf(251701) == 1 ? 1 : 0;
    FadeSoundFastUp(SoundWhistle, 0.04f, WhistleOn);
    FadeSoundFastUp(SoundHorn, 0.04f, HornOn);
    Approach(Es5kPantographHeight1, ReturnOf(PantographValve1), PantographRate);
    Approach(Es5kPantographHeight2, ReturnOf(PantographValve2), PantographRate);
    if (WeakComputer == 0) {
        const float h1 = Es5kPantographHeight1, h2 = Es5kPantographHeight2;
        const float i1 = WheelsetOf(1).ArmatureCurrent, i8 = WheelsetOf(WheelsetCount).ArmatureCurrent;
        const bool first = std::fabs(h1 - ArcingHeight) < i1 / 5000.0f + 0.01f && h2 < ArcingHeight;
        const bool second = std::fabs(h2 - ArcingHeight) < i8 / 5000.0f + 0.01f && h1 < ArcingHeight;
        PantographArcing = first || second ? 1 : 0;
    }
}

void es5k_StepSlow() {
    Reservoir* main = FindReservoir(MainReservoir);
    float spare = 0.0f;
    float& p8 = main ? main->Pressure : spare;
    StepCompressors(p8);
    StepBogieSwitches();
    const double u = Es5kLineVoltage;
    SetClosed(3451, u > RelayVoltage && Es5kMainSwitch1 == 1);
    SetClosed(3452, u > RelayVoltage && Es5kMainSwitch2 == 1);
    SetClosed(1250112, SupplyOf(20101) == 0);
    SetClosed(1250212, SupplyOf(20102) == 0);
    Es5kAutoRegulation = SupplyOf(3125) == 1 ? 1 : 0;
    SetClosed(1611112, PressureOf(CylinderCopy1) > 1.1f);
    SetClosed(1612112, PressureOf(CylinderCopy2) > 1.1f);
    SetClosed(1611212, IsClosed(1611112));
    SetClosed(1612212, IsClosed(1612112));
    SetClosed(2525112, EpkTimer < 1.5);
    SetClosed(1974112, TrainBrakeHandle == 6);
}

void es5k_StepPneumatics() {
    LocoSection* first = Section(1);
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    Reservoir* cylinders = FindReservoir(LocoCylinderLine);
    if (!first || !main || !equalising || !cylinders) return;
    BrakeUnit& bu1 = first->Brakes;
    // The locomotive's cylinders follow the higher of the independent handle
    // and its own distributor.
    StepLocoBrakeValve(LocoValveModel, 1, 1, std::max(LocoBrakeHandle, bu1.BrakeCylinder.Pressure), *main,
                       *cylinders);
    StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(BrakeValveCock)), 1,
                         EptCommand, bu1.BrakePipe, *main, *equalising);
    if (LocoSection* second = Section(2)) second->Brakes.BrakePipe.Pressure = bu1.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
    SetPressure(BrakePipeCopy, bu1.BrakePipe.Pressure);
    const auto safety = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    if (KlubFitted)
        StepAlsnSpeedControl(safety, 1, static_cast<int8_t>(Es5kReverser), WheelsetOf(1).WheelSpeedKmh,
                             static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                             bu1.BrakePipe, *main, 1, 1);
    else
        StepAlsnVigilanceEs5k(safety, SupplyOf(3103), AlsnTrackCode & 0xFF, static_cast<float>(TrainSpeedAbsKmh),
                              static_cast<uint8_t>(Es5kReverser + 1), static_cast<uint8_t>(VigilanceButton2),
                              static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm, LocoSignalLamp,
                              bu1.BrakePipe, *main, 1, 1);
    StepCarDistributorFreight(bu1);
    SetPressure(CylinderCopy1, cylinders->Pressure);
    SetPressure(CylinderCopy2, cylinders->Pressure);
    SetClosed(1617112, bu1.BrakeCylinder.Pressure > 0.3f);
    VentOnRelease();
}
