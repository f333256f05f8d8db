// The ChS4t's once-a-second logic, right after the element heating: the
// energy meter, the fans and their air-flow contacts, the chamber contact
// that rattles open at speed, the sounds of the transformer and motors, the
// heating and cooling rates, the auxiliary compressor, overvoltage on the
// motors, the random breaker trip, the earth relays' latches, the EPT fault,
// battery charging, the standstill and speed relays, the drums of the
// air-driven reversers and brake switches, and the catenary's sag.
#include <array>
#include <cmath>

#include "circuits/circuit_step.h"
#include "platform/random.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using namespace chs4_family;

constexpr int32_t Transformer = 15;
constexpr int SoundMotors = 19;
constexpr int SoundTransformer = 25;

// The fans and their contacts: while a fan runs above 19 kV its first two
// contacts are closed and the other two open; a fan without contacts only
// uses energy.
struct Fan {
    int32_t Element;
    float EnergyPerSecond;  // kWh
    std::array<int32_t, 2> ClosedRunning, OpenRunning;
};
constexpr Fan Fans[] = {
    {2390, 0.000417f, {319189, 321189}, {319167, 321167}},
    {2400, 0.000283f, {}, {}},
    {2440, 0.000417f, {319289, 321289}, {319267, 321267}},
    {2450, 0.000283f, {}, {}},
};

// The chamber contact opens for one second in 2000 at speed.
constexpr int32_t ChamberContact = 39012;
constexpr int32_t RandomOdds = 2000;
constexpr int32_t RandomHit = 13;
// A bogie's motors flash over at this voltage, V (included).
constexpr float OvervoltageV = 800.0f;
// Trouble "ept_down": the EPT converter has failed.
constexpr int EptTrouble = 29;
constexpr uint8_t TroubleOff = 0;

void RunChs4tFans(LocoSection& section) {
    bool voltage = section.LineVoltage > MachinesRunVoltage;
    for (const Fan& fan : Fans) {
        bool running = SupplyOf(fan.Element) == 1 && voltage;
        if (running) section.EnergyTotal += fan.EnergyPerSecond;
        for (int32_t id : fan.ClosedRunning)
            if (id != 0) SetClosed(id, running);
        for (int32_t id : fan.OpenRunning)
            if (id != 0) SetClosed(id, !running);
    }
}

void SetRate(int32_t element, float HeatedElement::*rate, float value) {
    if (HeatedElement* heated = FindHeatedElement(element)) heated->*rate = value;
}

// The motors' windings (50 to 55) and their reactors (5010 to 5510) warm
// with the current; the motors further back are cooled less well. The
// rectifiers 20 and 22 warm with their bogie's current and have no fans in
// this circuit to cool them.
void SetMotorHeatingRates() {
    constexpr float Divisors[6] = {1150, 1140, 1130, 1120, 1110, 1100};
    for (int k = 1; k <= 6; ++k) {
        float current = ArmatureCurrentOf(k) / Divisors[k - 1];
        SetRate(49 + k, &HeatedElement::RiseRate, 2.0f * current);
        SetRate((49 + k) * 100 + 10, &HeatedElement::RiseRate, 1.75f * current);
    }
    SetRate(20, &HeatedElement::RiseRate, 0.03f * BogieOf(1).MotorCurrentSum / 2000.0f);
    SetRate(22, &HeatedElement::RiseRate, 0.03f * BogieOf(2).MotorCurrentSum / 2000.0f);
    SetRate(Transformer, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2600) + SupplyOf(2610)));
    SetRate(20, &HeatedElement::FallRate, 0.0f);
    SetRate(22, &HeatedElement::FallRate, 0.0f);
}

// A drum's contacts: the first set closed and the second open while its
// bogie's byte is 1, the reverse while it is -1, left as they are otherwise.
template <std::size_t Closed, std::size_t Open>
struct Drum {
    int BogieNumber;
    int8_t Bogie::*Byte;
    std::array<int32_t, Closed> ClosedAtOne;
    std::array<int32_t, Open> OpenAtOne;
};

template <std::size_t Closed, std::size_t Open>
void Turn(const Drum<Closed, Open>& drum) {
    int8_t value = BogieOf(drum.BogieNumber).*drum.Byte;
    if (value != 1 && value != -1) return;
    for (int32_t id : drum.ClosedAtOne) SetClosed(id, value == 1);
    for (int32_t id : drum.OpenAtOne) SetClosed(id, value == -1);
}

constexpr Drum<6, 6> Reverser1 = {1,
                                  &Bogie::Direction,
                                  {310112, 310412, 310512, 310812, 310912, 311212},
                                  {310232, 310332, 310632, 310732, 311032, 311132}};
constexpr Drum<6, 6> Reverser2 = {2,
                                  &Bogie::Direction,
                                  {1311032, 1311132, 1310632, 1310732, 1310232, 1310332},
                                  {1310912, 1311212, 1310512, 1310812, 1310112, 1310412}};
constexpr Drum<12, 12> BrakeSwitch1 = {
    1,
    &Bogie::DriveMode,
    {710112, 710212, 710312, 710412, 710512, 710612, 711512, 711712, 711812, 713134, 713156, 713112},
    {710712, 710812, 710912, 711012, 711112, 711212, 711312, 711412, 711612, 711912, 713178, 713191}};
constexpr Drum<12, 13> BrakeSwitch2 = {
    2,
    &Bogie::DriveMode,
    {1710112, 1710212, 1710312, 1710412, 1710512, 1710612, 1711512, 1711712, 1711812, 713234, 713256, 713212},
    {1710712, 1710812, 1710912, 1711012, 1711112, 1711212, 1711312, 1711412, 1711612, 1711912, 713211, 713278,
     713291}};

template <std::size_t Closed, std::size_t Open>
void SetAtTraction(const Drum<Closed, Open>& drum) {
    for (int32_t id : drum.ClosedAtOne) SetClosed(id, true);
    for (int32_t id : drum.OpenAtOne) SetClosed(id, false);
}

// The speed relay's reservoir fills from control air above 39 km/h while its
// cock is open; its pressure switch closes 35012.
void RunSpeedRelay() {
    constexpr int32_t ControlAir = 903, SpeedRelay = 350;
    if (std::abs(RecordOrEmpty(Wheelsets, 3).WheelSpeedKmh) > 39.0f && IsOpen(10013))
        Flow(ControlAir, SpeedRelay, 5.0);
    else
        Vent(SpeedRelay, 5.0);
}

bool RelayOn(int32_t id) {
    const Relay* relay = FindRelay(id);
    return relay && relay->On == 1;
}

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_SetBrakeSwitchesAtTraction() {
    SetAtTraction(BrakeSwitch1);
    SetAtTraction(BrakeSwitch2);
}

void chs4t_StepSlow() {
    using namespace chs4_family;
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;

    MeterEnergy(section);
    RunChs4tFans(section);
    SetClosed(ChamberContact, !(TrainSpeedAbsKmh > 60.0 && Random(RandomOdds) == RandomHit));
    SetSoundOnOff(SupplyOf(Transformer), SoundTransformer, 0.25);
    SetSoundOnOff(1, SoundMotors, (ArmatureCurrentOf(1) + ArmatureCurrentOf(6)) / 6000.0);
    SetMotorHeatingRates();
    RunAuxiliaryCompressor();
    FlashOver(1, 1, 190, OvervoltageV);
    FlashOver(2, 4, 191, OvervoltageV);
    TripRandomBreaker(RandomOdds);
    LatchEarthRelays();
    // Closed only while the trouble is off; on or handled, it is open.
    SetClosed(819412, TroubleState(EptTrouble) == TroubleOff);
    BatteryCharging = SupplyOf(896);
    SetClosed(1913224, std::abs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh) < 10.0f);
    SetClosed(313156, BogieOf(1).Direction == 1);
    CatenaryVoltageFactor = 1.0f - (BogieOf(1).SupplyVoltage + BogieOf(2).SupplyVoltage) / 15000.0f;
    SetClosed(2712, CircuitLoadCurrent > 95.0);
    RunSpeedRelay();
    Turn(Reverser1);
    Turn(Reverser2);
    Turn(BrakeSwitch1);
    Turn(BrakeSwitch2);
    SetClosed(211, RelayOn(2980) && RelayOn(2990));
    SetClosed(212, RelayOn(2980) && RelayOn(2990));
}
