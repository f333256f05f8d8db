// The VL80t's once-a-second step: energy counters, the compressor governor
// and the compressors' air, the transformer and phase-splitter latches, the
// brake pressure switches, the transformer hum, the reverser contacts, the
// machine-room light, the EPT fault contact, and in expert mode a random
// breaker trip.
#include <cstddef>
#include <initializer_list>

#include "dynamics/brake_valves.h"
#include "links/receiver.h"
#include "platform/random.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr float GovernorOn = 7.5f, GovernorOff = 9.0f;
constexpr float CompressorGain = 1.0f / 45.0f;
constexpr float MainReservoirUnderReceiver = 9.0f;
// A transformer needs this much line voltage (kV) to be counted as on.
constexpr float TransformerOnAbove = 12.0f;
constexpr int EptTrouble = 29;
// One draw in a thousand trips a breaker in expert mode.
constexpr int32_t TripDraw = 13;

void CountEnergy() {
    for (int s = 1; s <= 2; ++s) {
        LocoSection* section = Section(s);
        if (!section) continue;
        double power = 0.0;
        for (int w = 4 * (s - 1) + 1; w <= 4 * s; ++w) power += WheelsetOf(w).MotorPower;
        section->EnergyLastStep = static_cast<float>(power / 3600.0);
        section->EnergyTotal += section->EnergyLastStep;
    }
}

void StepGovernorAndCompressors() {
    const float main = PressureOf(MainReservoir);
    if (main < GovernorOn) {
        SetClosed(230112, true);
        SetClosed(230212, true);
    } else if (main > GovernorOff) {
        SetClosed(230112, false);
        SetClosed(230212, false);
    }
}

// A phase splitter stays closed while it runs and opens once its current
// is gone; a path to the return of the machine supply starts it again.
void StepPhaseSplitter(int32_t splitter, int32_t machineSupply) {
    if (ReturnOf(splitter) == 0) SetClosed(splitter, false);
    if (ReturnOf(machineSupply) > 0) SetClosed(splitter, true);
}

void RunCompressors() {
    if (ReceiverPresent != 0) {
        SetPressure(MainReservoir, MainReservoirUnderReceiver);
        return;
    }
    for (int32_t motor : {141201, 141202})
        if (Powered(motor)) AddPressure(MainReservoir, CompressorGain);
}

// Forward closes the first group and opens the second, backward the other
// way; the other reverser positions leave them as they were.
struct ReverserGroup {
    int Bogie;
    int32_t Forward[4], Backward[4];
};
constexpr ReverserGroup ReverserGroups[] = {
    {1, {631112, 631156, 631134, 631178}, {632112, 632134, 632156, 632178}},
    {2, {641112, 641156, 641134, 641178}, {642112, 642134, 642156, 642178}},
    {3, {641212, 641256, 641234, 641278}, {642212, 642234, 642256, 642278}},
    {4, {631212, 631256, 631234, 631278}, {632212, 632234, 632256, 632278}},
};

void SetReverserContacts() {
    for (const ReverserGroup& group : ReverserGroups) {
        const int8_t direction = BogieOf(group.Bogie).Direction;
        if (direction != 1 && direction != -1) continue;
        for (int32_t id : group.Forward) SetClosed(id, direction == 1);
        for (int32_t id : group.Backward) SetClosed(id, direction == -1);
    }
}

// The draw is made every second whatever the mode; record 0 is the empty
// one, so a draw of 0 trips nothing, and the last relay is never drawn.
void TripRandomRelay() {
    if (Random(1000) != TripDraw || Professional != 1) return;
    const int32_t k = Random(RelayCount);
    if (k < 1 || k > RelayCount) return;
    Relay& relay = Relays[static_cast<std::size_t>(k)];
    if (relay.Kind == 2)
        relay.Armed = 0;
    else
        relay.On = 0;
}

}  // namespace
}  // namespace vl80t

using namespace vl80t;

void vl80t_StepSlow() {
    CountEnergy();
    StepGovernorAndCompressors();
    const LocoSection* first = Section(1);
    const LocoSection* second = Section(2);
    SetClosed(131, first && first->LineVoltage > TransformerOnAbove);
    SetClosed(132, second && second->LineVoltage > TransformerOnAbove);
    StepPhaseSplitter(231801, 1831);
    StepPhaseSplitter(231802, 1832);
    RunCompressors();
    SetClosed(395112, TrainBrakeHandle < 6);
    if (first) {
        SetClosed(258112, first->Brakes.DischargeChamber.Pressure > 1.2f);
        SetClosed(258134, first->Brakes.BrakeCylinder.Pressure < 0.6f);
    }
    SetSoundOnOff(ReturnOf(131), SoundTransformer, 0.35);
    SetReverserContacts();
    MachineRoomLightOn = SupplyOf(15521);
    // Trouble state 2 (handled) gives 255, which is not closed.
    if (LocoEquipmentVariant == 1)
        if (CircuitElement* ept = FindCircuitElement(819412))
            ept->Closed = static_cast<uint8_t>(1 - TroubleState(EptTrouble));
    TripRandomRelay();
}
