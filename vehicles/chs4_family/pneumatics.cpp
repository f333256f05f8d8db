// The air of the ChS4 family (the ChS4 and the ChS4 KVR, whose networks are
// one id for id), every 10 Hz step after the circuit step: the brake valves
// and the train's brakes through the common layer, then the locomotive's own
// network: the brake-pipe relay, the cylinder relays and the bogie
// cylinders, control, pantograph and main-switch air, the drain cocks, the
// compressor governors, the air-driven reversers and motor disconnectors,
// sanding, leaks and the main reservoir's safety valve.
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/train_brakes.h"
#include "links/panel.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"

namespace chs4_family {
namespace {

constexpr int32_t MainReservoir = 902;
constexpr int32_t LocoBrakeChamber = 9381;  // output of the locomotive brake valve
constexpr int32_t EqualisingReservoir = 9091;
constexpr int32_t BrakePipeRelay = 377;
constexpr int32_t CylinderRepeater = 915;  // three quarters of the section's cylinder
constexpr int32_t RelaySupply1 = 9041, RelaySupply2 = 9042;
constexpr int32_t Relay1 = 9352, Relay2 = 9322;
constexpr int32_t IntermediateReservoir = 937;
constexpr int32_t HighSpeedReservoir = 910;
constexpr int32_t ControlAir = 903;
constexpr int32_t PantographAir = 9171;
constexpr int32_t MainSwitchAir = 906;
constexpr int32_t AuxGovernorAir = 808;

constexpr int32_t DistributorCock = 983;
constexpr int SoundSafetyValve = 8;

// The locomotive's distributor empties its EPT chamber at the hauled-train rate.
constexpr float DistributorReleaseFactor = 1.3f;
// The desk's input that switches the EPT off.
constexpr int PanelEptOff = 37;

// Above this wheel speed the cylinder relays build up to three times the
// repeated pressure (km/h, included).
constexpr float HighSpeedBraking = 80.0f;

// A governor: its contact closes below the cut-in pressure and opens above
// the cut-out pressure, and holds its state between them.
struct Governor {
    int32_t Contact;
    int32_t Reservoir;
    float CutIn, CutOut;
};
constexpr Governor MainGovernor = {43012, MainReservoir, 7.5f, 9.0f};
constexpr Governor AuxGovernor = {80812, AuxGovernorAir, 8.0f, 8.5f};

void Regulate(const Governor& governor) {
    float pressure = PressureOf(governor.Reservoir);
    bool closed = IsClosed(governor.Contact);
    if (pressure < governor.CutIn && !closed) SetClosed(governor.Contact, true);
    if (pressure > governor.CutOut && closed) SetClosed(governor.Contact, false);
}

int32_t EptPower() {
    if (LocoEptOffButton == 1 || (LptPanelActive == 1 && LptInputs[PanelEptOff] == 1)) return 0;
    return EptPowerOn;
}

}  // namespace

void StepBrakeValves(LocoSection& section) {
    Reservoir* main = FindReservoir(MainReservoir);
    Reservoir* chamber = FindReservoir(LocoBrakeChamber);
    Reservoir* equalising = FindReservoir(EqualisingReservoir);
    if (main && chamber)
        StepLocoBrakeValve(LocoValveModel254, StateOf(9811), StateOf(9812), LocoBrakeHandle, *main, *chamber);
    if (main && equalising)
        StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(9721)),
                             static_cast<uint8_t>(StateOf(9781)), EptCommand, section.Brakes.BrakePipe, *main,
                             *equalising);
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));
}

void FeedCylinderRelaySupplies(Reservoir& pipe) {
    auto fromPipe = [&pipe](int32_t cock, int32_t supply) {
        Reservoir* relaySupply = FindReservoir(supply);
        if (IsOpen(cock) && relaySupply && pipe.Pressure > relaySupply->Pressure)
            FlowBetweenReservoirs(pipe, *relaySupply, 5.0);
    };
    fromPipe(9931, RelaySupply1);
    fromPipe(9932, RelaySupply2);
    if (IsOpen(9881)) Flow(MainReservoir, RelaySupply1, 5.0);
    if (IsOpen(9882)) Flow(MainReservoir, RelaySupply2, 5.0);
}

namespace {

void Repeat(int32_t gate, int32_t supply, int32_t target, double setPressure) {
    Reservoir* from = FindReservoir(supply);
    Reservoir* to = FindReservoir(target);
    if (from && to) RegulateReservoir(gate, *from, *to, setPressure, 10.0f);
}

}  // namespace

void StepSpeedStage(BrakeUnit& brakes) {
    Reservoir* intermediate = FindReservoir(IntermediateReservoir);
    bool fromAux = IsOpen(1002);
    bool toChamber = IsOpen(1021);
    if (fromAux && intermediate) FlowBetweenReservoirs(brakes.AuxReservoir, *intermediate, 5.0);
    if (toChamber) Flow(IntermediateReservoir, LocoBrakeChamber, 5.0);
    if (!fromAux && !toChamber) Vent(IntermediateReservoir, 5.0);
    if (std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh) >= HighSpeedBraking)
        Flow(IntermediateReservoir, HighSpeedReservoir, 5.0);
    else
        Vent(HighSpeedReservoir, 5.0);
}

namespace {

// A bogie's cylinders fill from their relay, or else from the locomotive
// brake chamber, and are released only through that chamber.
void StepBogieCylinders(int32_t relayCock, int32_t relay, int32_t cylinder, int32_t chamberCock) {
    if (IsOpen(relayCock)) {
        if (PressureOf(relay) > PressureOf(cylinder))
            Flow(relay, cylinder, 10.0);
        else if (IsOpen(chamberCock))
            Flow(LocoBrakeChamber, cylinder, 10.0);
    }
    if (IsOpen(chamberCock) && PressureOf(LocoBrakeChamber) > PressureOf(cylinder))
        Flow(LocoBrakeChamber, cylinder, 10.0);
}

}  // namespace

void StepAuxiliaryAir() {
    if (IsOpen(982) && PressureOf(ControlAir) < 5.0f) Flow(MainReservoir, ControlAir, 15.0);
    if (IsOpen(985) && PressureOf(MainReservoir) > PressureOf(PantographAir)) Flow(MainReservoir, PantographAir, 15.0);
    if (IsOpen(998))
        if (Reservoir* governor = FindReservoir(AuxGovernorAir)) governor->Pressure = PressureOf(PantographAir);
    if (IsOpen(986)) Flow(PantographAir, MainSwitchAir, 20.0);
}

void OpenDrainCocks(BrakeUnit& brakes) {
    if (IsOpen(99911)) ReservoirVent(brakes.AuxReservoir, 25.0);
    if (IsOpen(99912)) Vent(PantographAir, 10.0);
    if (IsOpen(99913)) Vent(MainSwitchAir, 10.0);
}

void RegulateCompressors() {
    Regulate(MainGovernor);
    Regulate(AuxGovernor);
}

void SetSanding(LocoSection& section) {
    // Sanding acts while the valve under axles 1 and 4 holds air.
    section.Sanding = PressureOf(4711) > 2.0f ? 1 : 0;
}

void StepLeaksAndSafetyValve() {
    Vent(MainSwitchAir, 0.5);
    Vent(MainReservoir, 1.0);
    if (PressureOf(MainReservoir) > 10.0f) {
        PlaySoundOnce(SoundSafetyValve, 1.0f);
        Vent(MainReservoir, 5.0);
    }
    if (IsOpen(9991)) Vent(MainReservoir, 10.0);
    if (IsOpen(9993)) Vent(MainReservoir, 10.0);
}

namespace {

// The reversers and the motor disconnectors of each bogie follow the
// higher of their two valve pressures and stay put while they are equal.
void SetAirDrivenSwitches() {
    auto follow = [](float higher, float lower, int8_t& value, int8_t whenHigher, int8_t whenLower) {
        if (higher > lower)
            value = whenHigher;
        else if (higher < lower)
            value = whenLower;
    };
    if (Bogie* bogie = RecordAt(Bogies, 1)) {
        follow(PressureOf(3121), PressureOf(3122), bogie->Direction, 1, -1);
        follow(PressureOf(7121), PressureOf(7122), bogie->DriveMode, 1, 0);
    }
    if (Bogie* bogie = RecordAt(Bogies, 2)) {
        follow(PressureOf(13122), PressureOf(13121), bogie->Direction, 1, -1);
        follow(PressureOf(17121), PressureOf(17122), bogie->DriveMode, 1, 0);
    }
}

}  // namespace

void StepPneumatics() {
    LocoSection* first = Section(1);
    if (!first) return;
    BrakeUnit& brakes = first->Brakes;

    StepBrakeValves(*first);
    if (Reservoir* relay = FindReservoir(BrakePipeRelay)) relay->Pressure = brakes.BrakePipe.Pressure;
    FeedCylinderRelaySupplies(brakes.BrakePipe);
    if (IsOpen(DistributorCock))
        StepCarDistributorPassenger(EptPower(), EptCommand, brakes, DistributorReleaseFactor);
    if (Reservoir* repeater = FindReservoir(CylinderRepeater))
        RegulateReservoir(0, brakes.AuxReservoir, *repeater, 0.75 * brakes.BrakeCylinder.Pressure, 10.0f);

    StepSpeedStage(brakes);
    Repeat(9911, RelaySupply1, Relay1, (1.0 + 2.0 * PressureOf(HighSpeedReservoir)) * PressureOf(CylinderRepeater));
    Repeat(9912, RelaySupply2, Relay2, PressureOf(Relay1));
    StepBogieCylinders(9901, Relay1, 9111, 9841);
    StepBogieCylinders(9902, Relay2, 9116, 9842);

    StepAuxiliaryAir();
    OpenDrainCocks(brakes);
    RegulateCompressors();
    SetAirDrivenSwitches();
    SetSanding(*first);
    StepLeaksAndSafetyValve();
}

}  // namespace chs4_family
