// The VL82m's once-a-second step: the catenary voltage picks the AC or the
// DC circuits, fills the two line voltmeters and moves the contacts of the
// pressure switches, current-kind relays, reversers and brake pressure
// switches; the compressors fill their reservoirs, the sanding flag and the
// bogie supply values follow, the machines sound, and in expert mode a
// random breaker may trip.
#include <cmath>

#include "dynamics/brake_valves.h"
#include "platform/random.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

// Above this the catenary carries alternating current, below it direct.
constexpr double AcAbove = 10.0;
// The main compressors need some voltage at all.
constexpr double CompressorsAbove = 1.0;
constexpr float CompressorGain = 1.0f / 45.0f;
constexpr float AuxCompressorGain = 0.1f;
// The electro-pneumatic brake's fault among the instructor's troubles.
constexpr int EptTrouble = 29;
// One draw in a thousand trips a breaker in expert mode.
constexpr int32_t TripDraw = 13;

void SetCatenaryContacts(double v) {
    const bool ac = v > AcAbove;
    const bool dc = v < AcAbove;
    SetClosed(51521, ac);
    SetClosed(51522, ac);
    SetClosed(31431, dc);
    SetClosed(31432, dc);
    Vl82LineVoltageAc = ac ? static_cast<float>(v * SupplyOf(3131) * CatenaryVoltageFactor) : 0.0f;
    Vl82LineVoltageDc = dc ? static_cast<float>(v * SupplyOf(18331) * CatenaryVoltageFactor) : 0.0f;
    SetClosed(321, ac);
    SetClosed(322, ac);
}

void SetPressureSwitchContacts() {
    const bool low1 = IsClosed(51), low2 = IsClosed(52);
    SetClosed(5112, !low1);
    SetClosed(5134, !low1);
    SetClosed(5156, low1);
    SetClosed(5178, low1);
    SetClosed(5212, !low2);
    SetClosed(5234, !low2);
    SetClosed(5256, low2);
    SetClosed(5278, low2);
}

void SetCurrentKindSwitches() {
    const int32_t coils[2][2] = {{18331, 18311}, {18332, 18312}};
    for (int s = 0; s < 2; ++s) {
        Vl82CurrentKindSwitch[s] = 0;
        if (Energised(coils[s][0])) Vl82CurrentKindSwitch[s] = 1;
        if (Energised(coils[s][1])) Vl82CurrentKindSwitch[s] = 2;
    }
}

void RunCompressors(double v) {
    if (v > CompressorsAbove) {
        if (Powered(1412101)) AddPressure(MainReservoir, CompressorGain);
        if (Powered(1412102)) AddPressure(MainReservoir, CompressorGain);
    }
    const bool running = Powered(1412101) || Powered(1412102);
    const double gain = (Powered(1412101) ? 0.3 : 0.0) + (Powered(1412102) ? 0.1 : 0.0);
    SetSoundOnOff(running ? 1 : 0, SoundCompressors, gain);
}

void RunAuxCompressors() {
    double gain = 0.0;
    if (Energised(1412201)) {
        AddPressure(3, AuxCompressorGain);
        gain = 0.2;
    }
    if (Energised(1412202)) {
        AddPressure(4, AuxCompressorGain);
        gain += 0.2;
    }
    SetSoundOnOff(Energised(1412201) || Energised(1412202) ? 1 : 0, SoundAuxCompressors, gain);
}

void SetBrakeSwitches() {
    SetClosed(39512, TrainBrakeHandle < 6);
    const LocoSection* first = Section(1);
    if (!first) return;
    // The discharge chamber takes pipe air only as a brake application
    // begins: with it filled and the locomotive's own cylinder still empty,
    // relay 271 cuts the traction.
    SetClosed(258112, first->Brakes.DischargeChamber.Pressure > 1.2f);
    SetClosed(258134, first->Brakes.BrakeCylinder.Pressure < 0.6f);
}

void SetBogieDirection(int first, int last, int8_t direction) {
    for (int b = first; b <= last; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->Direction = direction;
}

int8_t DirectionOf(int bogie) { return RecordOrEmpty(Bogies, bogie).Direction; }

// The contacts closed at +1 (the rest at -1), and those closed at -1.
void SetReverserGroup(int bogie, int8_t closesAt, std::initializer_list<int32_t> forward,
                      std::initializer_list<int32_t> backward) {
    const bool on = DirectionOf(bogie) == closesAt;
    const bool off = DirectionOf(bogie) == -closesAt;
    if (!on && !off) return;
    for (int32_t id : forward) SetClosed(id, on);
    for (int32_t id : backward) SetClosed(id, !on);
}

// Section 2 faces the other way: its coils are crossed.
void TurnReversers() {
    if (Energised(63101)) SetBogieDirection(1, 2, 1);
    if (Energised(63201)) SetBogieDirection(1, 2, -1);
    if (Energised(63202)) SetBogieDirection(3, 4, 1);
    if (Energised(63102)) SetBogieDirection(3, 4, -1);
    SetReverserGroup(1, 1, {631112, 631134, 631156, 631111}, {632112, 632134, 632156, 632111});
    SetReverserGroup(2, 1, {631178, 631191}, {632178, 632191});
    SetReverserGroup(3, -1, {631278, 631291}, {632278, 632291});
    SetReverserGroup(4, -1, {631212, 631234, 631256, 631211}, {632212, 632234, 632256, 632211});
}

void TripRandomBreaker() {
    if (Random(1000) != TripDraw || Professional == 0 || RelayCount == 0) return;
    Relay& relay = Relays[static_cast<std::size_t>(1 + Random(RelayCount))];
    if (relay.Kind == 2)
        relay.Armed = 0;
    else
        relay.On = 0;
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_StepSlow() {
    const double v = CatenaryVoltage;
    SetCatenaryContacts(v);
    SetPressureSwitchContacts();
    SetCurrentKindSwitches();
    RunCompressors(v);
    SetBrakeSwitches();
    TurnReversers();
    RunAuxCompressors();
    SetSoundOnOff(ReturnOf(301) == 1 ? 1 : 0, SoundTransformer, 0.35);
    if (LocoEquipmentVariant == 1) SetClosed(819412, TroubleState(EptTrouble) == 0);
    if (LocoSection* first = Section(1)) first->Sanding = Energised(24101) ? 1 : 0;
    for (int b = 1; b <= 4; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->SupplyVoltage = static_cast<float>(Vl82ControllerPosition * 100);
    TripRandomBreaker();
}
