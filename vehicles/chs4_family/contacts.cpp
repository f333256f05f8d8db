// The contacts and devices the ChS4 and the ChS4 KVR set alike from their
// positions, pressures and marks, in the 10 Hz, 40 Hz and 1 Hz logic. The
// marks read are those the previous propagation left.
#include <array>
#include <cmath>

#include "dynamics/air_motor.h"
#include "platform/random.h"
#include "render/object_lights.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"

namespace chs4_family {
namespace {

// Serves as both a circuit element and a heated element: ShortAuxiliaryWinding reads its supply
// and writes its return mark, while SetHeatingRates sets its fall rate from the oil pumps 2600 and
// 2610.
constexpr int32_t Transformer = 15;
constexpr int32_t MainBreaker = 6;
// SoundAirHorns vents this reservoir and scales the horns' gain by its pressure; RunCompressors
// raises it by RisePerStep for each running compressor.
constexpr int32_t MainReservoir = 902;

constexpr int SoundWhistle = 22;
constexpr int SoundCompressors = 26;
constexpr int SoundHorn = 27;

// The position contacts of the tap changer and the air motor's own
// contacts, each closed while its condition holds.
struct TapContact {
    int32_t Element;
    // Captureless lambdas convert to this plain function pointer, so TapContacts can stay
    // constexpr.
    bool (*ClosedWhen)(float position, int32_t phase);
};
// Every call sets each contact in this table from scratch, so no state carries over. Example: at
// position 0.25, 151111, 151123, 151178, 1511910, 151112 and 151115 close, and 151113, 151117,
// 151121 and 151134 open.
constexpr TapContact TapContacts[] = {
    {151113, [](float p, int32_t) { return p == 0.0f; }},                 // "К-ты ПС 0"
    {1571516, [](float, int32_t phase) { return phase == 10; }},          // "К-ты пневмодвигателя"
    {1571718, [](float, int32_t phase) { return phase != 10 && phase != 30; }},
    {151111, [](float p, int32_t) { return p >= 0.0f && p <= 0.25f; }},
    {151117, [](float p, int32_t) { return p >= 26.0f; }},
    {151123, [](float p, int32_t) { return p < 32.0f; }},                 // "Контакт 32 поз.ПС"
    {151178, [](float p, int32_t) { return p > 0.0f; }},                  // "Контакт 0 поз.ПС"
    {1511910, [](float p, int32_t) { return p != 0.0f; }},                // "Контакт не нулев.поз.ПС"
    {151112, [](float p, int32_t) { return p > 0.0f; }},
    {151121, [](float p, int32_t) { return p > 1.0f; }},
    {151134, [](float p, int32_t) { return p >= 2.0f; }},
    {151115, [](float p, int32_t) { return p <= 1.0f; }},
};

// "Блок-контакты пневмодвиг.", in the columns of the air motor's table.
constexpr int32_t CamContactElements[] = {15712, 15734, 15756, 15778, 157910, 1571112, 1571314, 1571920};
// The air motor's cam contacts by phase 10 ... 45, in the columns above
// (1 closed).
using CamRow = std::array<uint8_t, std::size(CamContactElements)>;
// SetCamContacts picks the row by air_motor::PhaseIndex, so the rows must follow that index's
// order. If phase 15 maps to index 1, then 15712 and 1571112 close and the other six open.
constexpr std::array<CamRow, air_motor::PhaseCount> CamContacts = {{
    {1, 0, 1, 0, 0, 1, 1, 1},  // 10
    {1, 0, 0, 0, 0, 1, 0, 0},  // 15
    {1, 1, 0, 0, 0, 1, 1, 1},  // 20
    {1, 1, 0, 1, 1, 0, 1, 0},  // 25
    {0, 1, 0, 1, 1, 1, 1, 1},  // 30
    {0, 1, 1, 1, 1, 1, 0, 0},  // 35
    {0, 0, 1, 0, 1, 1, 1, 1},  // 40
    {0, 0, 1, 0, 1, 0, 1, 0},  // 45
}};

// The reverser contacts of a bogie: the first set is closed and the second
// open while the bogie runs forward (direction 1), the reverse while it runs
// backward; a bogie without direction leaves them as they are.
struct ReverserContacts {
    int32_t Bogie;
    int32_t ClosedForward[7];
    int32_t OpenForward[7];
};
// Bogie 2's ids come in a different order from bogie 1's. Order does not matter, because every id
// in a set gets the same state.
constexpr ReverserContacts Reversers[] = {
    {1,
     {310112, 310412, 310512, 310812, 310912, 311212, 31312},
     {310232, 310332, 310632, 310732, 311032, 311132, 31334}},
    {2,
     {1311032, 1311132, 1310632, 1310732, 1310232, 1310332, 131334},
     {1310912, 1311212, 1310512, 1310812, 1310112, 1310412, 131312}},
};

// The motor line contactors of a bogie: the first set closed and the second
// open while traction is enabled (1), the reverse while it is not (0).
struct LineContactors {
    int32_t Bogie;
    int32_t ClosedEnabled[7];
    int32_t OpenEnabled;
};
constexpr LineContactors Contactors[] = {
    {1, {710112, 710412, 710212, 710512, 710312, 710612, 7131314}, 7131920},
    {2, {1710112, 1710412, 1710212, 1710512, 1710312, 1710612, 171313}, 171319},
};

// The main breaker's auxiliary contacts: closed while it is closed, or while
// it is open.
constexpr int32_t ClosedWithMainBreaker[] = {656, 6910, 61112};
// SetMainBreakerContacts sets these to the opposite of ClosedWithMainBreaker, so exactly one group
// is closed at any time.
constexpr int32_t OpenWithMainBreaker[] = {612, 634, 678};

// The smoothing reactor of each motor, and the motors' heat divisors: the
// motors further back are cooled less well.
constexpr int32_t Reactors[6] = {8012, 8034, 8056, 8156, 8134, 81120};
// Each motor's armature current is divided by its divisor before it becomes a rise rate, so the
// same current heats motor 6 (1100) slightly faster than motor 1 (1150).
constexpr float HeatDivisors[6] = {1150, 1140, 1130, 1120, 1110, 1100};
// These are heated-element ids. SetHeatingRates gives them a rise rate from their bogie's current
// and a fall rate from their two fans.
constexpr int32_t Rectifier1 = 20, Rectifier2 = 22;

// The pantograph touches the wire at this height; near it, a heavy current
// draws an arc.
constexpr double WireHeight = 0.7;

// The pointer-to-member lets one helper set either RiseRate or FallRate. An id without a heated
// element is skipped without effect.
void SetRate(int32_t element, float HeatedElement::*rate, float value) {
    if (HeatedElement* heated = FindHeatedElement(element)) heated->*rate = value;
}

}  // namespace

void SetTapContacts(float position, int32_t phase) {
    for (const TapContact& contact : TapContacts) SetClosed(contact.Element, contact.ClosedWhen(position, phase));
}

void HeatTransitionWinding(float tapPosition) {
    constexpr int32_t HeatingWinding = 153;
    HeatedElement* winding = FindHeatedElement(HeatingWinding);
    if (!winding) return;
    // The comparison is exact, so the winding warms only while the position is exactly 0.25. The
    // limit is checked before each 10-step, so 95 becomes 105, and cooling from 5 ends at -5.
    if (tapPosition == 0.25f) {
        if (SupplyOf(HeatingWinding) == 1 && winding->Heat < 100.0f) winding->Heat += 10.0f;
    } else if (winding->Heat > 0.0f) {
        winding->Heat -= 10.0f;
    }
}

void SetCamContacts(int32_t phase) {
    int index = air_motor::PhaseIndex(phase);
    // A negative index leaves every cam contact as it was last set.
    if (index < 0) return;
    const CamRow& row = CamContacts[static_cast<std::size_t>(index)];
    for (std::size_t column = 0; column < row.size(); ++column) SetClosed(CamContactElements[column], row[column] == 1);
}

void SetReverserContacts() {
    for (const ReverserContacts& bogie : Reversers) {
        int8_t direction = BogieOf(bogie.Bogie).Direction;
        // A direction of 0 (or any value other than 1 or -1) skips the bogie, so the drums keep
        // the last direction's contacts.
        if (direction != 1 && direction != -1) continue;
        for (int32_t id : bogie.ClosedForward) SetClosed(id, direction == 1);
        for (int32_t id : bogie.OpenForward) SetClosed(id, direction == -1);
    }
}

void SetLineContactors() {
    for (const LineContactors& bogie : Contactors) {
        int8_t mode = BogieOf(bogie.Bogie).DriveMode;
        // Any mode other than 0 or 1 leaves this bogie's contactors untouched.
        if (mode != 0 && mode != 1) continue;
        for (int32_t id : bogie.ClosedEnabled) SetClosed(id, mode == 1);
        SetClosed(bogie.OpenEnabled, mode == 0);
    }
}

void SetMainBreakerContacts() {
    bool closed = IsClosed(MainBreaker);
    for (int32_t id : ClosedWithMainBreaker) SetClosed(id, closed);
    for (int32_t id : OpenWithMainBreaker) SetClosed(id, !closed);
}

void SoundAirHorns() {
    constexpr int32_t HornCock = 9951;
    float main = PressureOf(MainReservoir);
    // The gain rises linearly up to 5 atm. At 2.5 atm the horns sound at 0.5, and above 5 atm at
    // 1.0.
    double gain = main > 5.0f ? 1.0 : main / 5.0;
    auto blow = [&](int32_t valve, uint8_t& on, int slot) {
        // The result is written through the reference into WhistleOn or HornOn. It needs the
        // valve's return fed, some main pressure and the horn cock open.
        on = ReturnOf(valve) >= 1 && main > 0.0f && IsOpen(HornCock) ? 1 : 0;
        // Each blowing horn vents on every call, so whistle and typhon together vent twice per
        // call.
        if (on) Vent(MainReservoir, 1.0);
        SetSoundOnOff(on, slot, gain);
    };
    blow(5400, WhistleOn, SoundWhistle);  // "Вентили свистка"
    blow(5411, HornOn, SoundHorn);        // "Вентили тифона"
}

void SetOilFlowRelays(float lineVoltageKv) {
    // Each contact opens only while its pump is fed and the line voltage is above
    // MachinesRunVoltage.
    SetClosed(25312, !(SupplyOf(2600) == 1 && lineVoltageKv > MachinesRunVoltage));
    SetClosed(25412, !(SupplyOf(2610) == 1 && lineVoltageKv > MachinesRunVoltage));
}

void SetFieldWeakening(LocoSection& section) {
    int8_t position = PositionOf(Controller);
    constexpr int32_t FieldWeakeningContacts = 428;  // "Контакты контроллера ОП"
    // With 428 fed, controller position 7 gives FieldStep 3 and position 5 gives 1. Positions
    // below 5, or 428 unfed, give 0.
    section.FieldStep = SupplyOf(FieldWeakeningContacts) == 1 && position >= 5 ? static_cast<float>(position - 4) : 0.0f;
}

void SetHeadlight(const LocoSection& section) {
    // The level grows with the square of the battery voltage relative to 56 V. At 56 V, bright
    // gives 0.5 and dim gives 0.25; at 28 V, bright gives 0.125.
    double u = section.BatteryVoltage / 56.0;
    HeadlightLevel = 0.0;
    if (SupplyOf(651) == 1) HeadlightLevel = u * u * 0.5;   // bright
    if (SupplyOf(652) == 1) HeadlightLevel = u * u * 0.25;  // dim, which wins
    // A zero supply of 6130 darkens the lamp whatever the bright and dim lamps gave.
    HeadlightLevel *= SupplyOf(6130);
}

void ShortAuxiliaryWinding() {
    if (!IsClosed(25112) || !IsClosed(25212) || SupplyOf(Transformer) != 1) return;
    // This mark is what the next propagation reads. Nothing here clears it.
    if (CircuitElement* transformer = FindCircuitElement(Transformer)) transformer->ReturnMark = 2;
}

void SetBogieUnbalance() {
    // All four toggles 2701 to 2704 must be in position 1. If any is elsewhere, contact 27012
    // stays open.
    bool toggles = PositionOf(2701) == 1 && PositionOf(2702) == 1 && PositionOf(2703) == 1 && PositionOf(2704) == 1;
    float unbalance = std::fabs(BogieOf(1).MotorCurrentSum - BogieOf(2).MotorCurrentSum);
    SetClosed(27012, unbalance > 10.0f && SupplyOf(210) == 1 && toggles);
}

void DriveMainBreaker() {
    constexpr int32_t Cylinder = 6;
    constexpr int32_t MainBreakerReservoir = 906;
    // Venting comes before the fill, so a call where both coils act empties the cylinder and then
    // refills it from 906.
    if (ReturnOf(61) == 0) {
        Vent(Cylinder, 20.0);
        if (IsClosed(MainBreaker)) Vent(MainBreakerReservoir, 20.0);
    }
    if (ReturnOf(62) >= 1) Flow(MainBreakerReservoir, Cylinder, 20.0);
}

void RunCompressors(LocoSection& section, const Compressors& compressors) {
    constexpr float EnergyPerStep = 2.83e-5f;      // kWh
    constexpr float CompressorRunVoltage = 12.0f;  // kV
    // If neither compressor runs, the gain stays 0 and the sound is called with zero gain.
    // Compressor 1 runs last, so when both run its gain wins.
    double gain = 0.0;
    auto run = [&](int32_t compressor, double level) {
        if (SupplyOf(compressor) != 1 || section.LineVoltage <= CompressorRunVoltage) return;
        // Each running compressor adds its own rise and energy, so two running compressors double
        // both.
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += compressors.RisePerStep;
        section.EnergyTotal += EnergyPerStep;
        gain = level;
    };
    run(2480, compressors.Gain2);  // compressor 2
    run(2430, compressors.Gain1);  // compressor 1
    SetSoundOnOff(1, SoundCompressors, gain);
}

void LightCab(const LocoSection& section, float instrumentX, float instrumentY, float instrumentZ) {
    // While the circuit step is busy, the lamp keeps its last place, colour and level.
    if (CircuitsIdle.load() != 1) return;
    double u = section.BatteryVoltage;
    auto hang = [](float x, float y, float z, uint32_t colour, double level) {
        CabLampX = x;
        CabLampY = y;
        CabLampZ = z;
        CabLampColour = colour;
        CabLampLevel = level;
    };
    // The lamps are checked in priority order: the cab lights, then the night light, then the
    // instrument lights. Each is dimmer per volt of battery voltage than the one before.
    if (ReturnOf(6200) >= 1)  // "Лампы осв.кабины"
        hang(0.0f, 7.7f, 3.7f, 0xDDFFFF, u / 8.0);
    else if (ReturnOf(6210) >= 1)
        hang(0.0f, 7.7f, 3.7f, 0x22FF00, u / 16.0);
    else if (ReturnOf(6240) >= 1)  // "Лампы подсветки приборов"
        hang(instrumentX, instrumentY, instrumentZ, 0xDDFFFF, u / 64.0);
    else
        CabLampLevel = 0.0;
}

void DrawArcs(const LocoSection& section) {
    if (WeakComputer != 0) return;
    // The reach grows with motor 1's current: 0.01 at 0 A, 0.41 at 3000 A.
    double reach = ArmatureCurrentOf(1) / 7500.0 + 0.01;
    double h1 = section.PantographHeight1, h2 = section.PantographHeight2;
    // An arc needs one pantograph within reach of the wire height while the other is below it.
    bool arcing = (std::fabs(h1 - WireHeight) < reach && h2 < WireHeight) ||
                  (std::fabs(h2 - WireHeight) < reach && h1 < WireHeight);
    PantographArcing = arcing ? 1 : 0;
}

void RunFans(LocoSection& section, std::span<const Fan> fans) {
    for (const Fan& fan : fans) {
        // The air-flow contacts are rewritten on every call, so a fan that stops flips them back
        // at once.
        bool running = SupplyOf(fan.Element) == 1 && section.LineVoltage > fan.RunsAboveKv;
        SetClosed(fan.StoppedContact, !running);
        SetClosed(fan.RunningContact, running);
        if (running) section.EnergyTotal += fan.EnergyPerSecond;
    }
}

void MeterEnergy(LocoSection& section) {
    float bogie1 = ArmatureCurrentOf(1) + ArmatureCurrentOf(2) + ArmatureCurrentOf(3);
    float bogie2 = ArmatureCurrentOf(4) + ArmatureCurrentOf(5) + ArmatureCurrentOf(6);
    // Volts times amps over 3,600,000 gives kWh per one-second call. Example: three motors at 500
    // A on bogie 1 at 1500 V give 2,250,000 / 3,600,000 = 0.625 kWh.
    section.EnergyLastStep = (bogie1 * BogieOf(1).SupplyVoltage + bogie2 * BogieOf(2).SupplyVoltage) / 3600000.0f;
    section.EnergyTotal += section.EnergyLastStep;
}

void SetHeatingRates() {
    for (int k = 1; k <= 6; ++k) {
        float current = ArmatureCurrentOf(k) / HeatDivisors[k - 1];
        // Motors k = 1 to 6 are heated elements 50 to 55. At 1100 A, motor 6 gets a rise rate of
        // 2.0 and its reactor 1.75.
        SetRate(49 + k, &HeatedElement::RiseRate, 2.0f * current);
        SetRate(Reactors[k - 1], &HeatedElement::RiseRate, 1.75f * current);
    }
    // A bogie current sum of 2000 A gives its rectifier a rise rate of 0.03.
    SetRate(Rectifier1, &HeatedElement::RiseRate, 0.03f * BogieOf(1).MotorCurrentSum / 2000.0f);
    SetRate(Rectifier2, &HeatedElement::RiseRate, 0.03f * BogieOf(2).MotorCurrentSum / 2000.0f);

    // The transformer cools at 0.03 per fed oil pump, so 0.06 with both pumps fed.
    SetRate(Transformer, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2600) + SupplyOf(2610)));
    SetRate(Rectifier1, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2410) + SupplyOf(2420)));
    SetRate(Rectifier2, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2460) + SupplyOf(2470)));
}

void FlashOver(int bogie, int32_t firstWheelset, int32_t earthPath, float voltage) {
    // Below the voltage, the earth path reopens and no motor is touched.
    if (BogieOf(bogie).SupplyVoltage < voltage) {
        SetClosed(earthPath, false);
        return;
    }
    // The motor element is the first wheelset's motor element plus a draw of Random(2).
    int32_t motor = RecordOrEmpty(Wheelsets, firstWheelset).MotorElement + Random(2);
    if (CircuitElement* element = FindCircuitElement(motor)) {
        uint8_t supplied = element->SupplyMark;
        // The motor's return mark becomes twice its supply mark, and its heat rises by 4 per unit
        // of supply mark.
        element->ReturnMark = static_cast<uint8_t>(2 * supplied);
        if (HeatedElement* heated = FindHeatedElement(motor)) heated->Heat += 4.0f * supplied;
    }
    SetClosed(earthPath, true);
}

void TripRandomBreaker(int32_t odds) {
    // A trip needs the draw to hit 13 and Professional to be nonzero.
    if (Random(odds) != 13 || Professional == 0) return;
    // The index is drawn from Random(RelayCount - 1) + 1, so index 0 is never picked.
    Relay* relay = RecordAt(Relays, Random(RelayCount - 1) + 1);
    if (!relay) return;
    // A kind-2 relay is disarmed instead of switched off.
    if (relay->Kind == 2)
        relay->Armed = 0;
    else
        relay->On = 0;
}

void LatchEarthRelays() {
    // Both relays only ever close here; nothing in this file reopens them.
    if (ReturnOf(8602) == 1) SetClosed(860212, true);
    if (ReturnOf(8612) == 1) SetClosed(861212, true);
}

void SelectSandingValves() {
    int8_t direction = BogieOf(1).Direction;
    // When the direction is 0, both sanding valves open.
    SetClosed(31156, direction == 1);   // "Вентиль песка под 1,4 КП"
    SetClosed(31256, direction == -1);  // "Вентиль песка под 3,6 КП"
}

void RunAuxiliaryCompressor() {
    constexpr int32_t AuxCompressor = 8120;
    constexpr int32_t PantographAir = 9171;
    // Pantograph air rises by 0.5 on each call while the auxiliary compressor's return is fed, and
    // only if reservoir 9171 exists.
    if (ReturnOf(AuxCompressor) >= 1)
        if (Reservoir* pantographAir = FindReservoir(PantographAir)) pantographAir->Pressure += 0.5f;
}

}  // namespace chs4_family
