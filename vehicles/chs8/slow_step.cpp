// The ChS8's once-a-second logic: energy, the relays whose states change
// slowly (voltage, speed, overload, brake valves), the converters, the
// auxiliary compressor, the transformer and motor sounds, random faults,
// load sharing, sanding, the motors' heating and the catenary's sag; and the
// driver's hint line, which the 10 Hz logic rebuilds.
#include <cmath>

#include "circuits/circuit_step.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "platform/random.h"
#include "render/driving_evaluation.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

// The instructor's trouble that takes the EPT's supply away.
constexpr int EptTrouble = 29;

// Adds the armature currents of wheelsets first to last inclusive; a range with first above last
// gives 0. CountEnergy uses it for one section's four wheelsets, and the motor sound uses it for
// wheelsets 1 to 4.
double SumOfCurrents(int first, int last) {
    double sum = 0.0;
    for (int k = first; k <= last; ++k) sum += ArmatureCurrentOf(k);
    return sum;
}

// Section 1 takes wheelsets 1 to 4 and the voltage of bogie 1; section 2 takes wheelsets 5 to 8
// and the voltage of bogie 3. The product of current and voltage is divided by 3.6e6 and taken
// once a second. For example, 4 × 500 A at 3000 V gives 6e6 / 3.6e6 ≈ 1.67 per step.
void CountEnergy() {
    struct Row {
        int32_t Section, FirstWheelset, Bogie;
    };
    constexpr Row rows[] = {{1, 1, 1}, {2, 5, 3}};
    for (const Row& row : rows) {
        LocoSection* section = Section(row.Section);
        if (!section) continue;
        double rate = SumOfCurrents(row.FirstWheelset, row.FirstWheelset + 3) * BogieOf(row.Bogie).SupplyVoltage / 3.6e6;
        section->EnergyLastStep = static_cast<float>(rate);
        // EnergyLastStep is overwritten on each step, while EnergyTotal keeps accumulating in
        // float.
        section->EnergyTotal += static_cast<float>(rate);
    }
}

// The auxiliary compressor runs while the return mark of 81201 is exactly 1. Each second it adds
// 0.5 to reservoir 9161, and nothing here caps that pressure. Its sound plays at 0.15 while it
// runs and is silenced otherwise.
void RunAuxCompressor() {
    bool running = ReturnOf(81201) == 1;
    if (running)
        if (Reservoir* aux = FindReservoir(9161)) aux->Pressure += 0.5f;
    SetSoundOnOff(running ? 1 : 0, SoundAuxCompressor, running ? 0.15 : 0.0);
}

// Expert drivers meet a breaker that trips by itself now and then.
void TripRandomBreaker() {
    // This passes for about one call in 1500, and only when Professional is nonzero.
    if (Professional == 0 || Random(1500) != 13) return;
    // Draws a relay number from 1 to RelayCount − 1. Only a kind 2 relay, an automatic breaker,
    // loses its Armed flag; a drawn relay of any other kind is left as it is.
    auto number = static_cast<int8_t>(1 + Random(RelayCount - 1));
    Relay* relay = RecordAt(Relays, number);
    if (relay && relay->Kind == 2) relay->Armed = 0;
}

void SetBrakeValveRepeaters() {
    struct Row {
        int32_t A, B, Switch;
    };
    constexpr Row rows[] = {{2811, 2831, 28011},   {2911, 2931, 29011},   {12811, 12831, 29021},
                            {12911, 12931, 28021}, {12912, 12932, 28022}, {12812, 12832, 29022},
                            {2912, 2932, 29012},   {2812, 2832, 28012}};
    for (const Row& row : rows) {
        // In each row, both repeater contacts are the inverse of the switch element: they close
        // while the switch is open.
        bool closed = !IsClosed(row.Switch);
        SetClosed(row.A, closed);
        SetClosed(row.B, closed);
    }
}

// Looks for the first relay whose ElementId matches id, searching linearly. It returns false when
// no relay matches.
bool RelayOn(int32_t id) {
    for (int32_t k = 1; k <= RelayCount; ++k)
        if (Relays[static_cast<std::size_t>(k)].ElementId == id) return Relays[static_cast<std::size_t>(k)].On != 0;
    return false;
}

// The first set of contacts serves forward travel with relay 45501, and the second set serves
// negative speeds with relay 45502. At 50 km/h with 45501 on, both the above-20 and the up-to-70
// contacts close. At 80 km/h, only the above-20 contacts close. Contact 740212 depends only on
// absolute speed.
void SetSpeedRelays() {
    bool on1 = RelayOn(45501), on2 = RelayOn(45502);
    double v = TrainSpeedKmh;
    for (int32_t id : {479112, 479134}) SetClosed(id, on1 && v > 20.0);
    for (int32_t id : {479212, 479234}) SetClosed(id, on2 && v < -20.0);
    for (int32_t id : {479113, 479114}) SetClosed(id, on1 && v <= 70.0);
    for (int32_t id : {479213, 479214}) SetClosed(id, on2 && v >= -70.0);
    SetClosed(740212, TrainSpeedAbsKmh <= 10.0);
}

// While a bogie's electric brake is 1, its InBrake contacts close and its other contacts open;
// when the brake is off, the reverse holds. Zero entries pad the rows, since only bogies 1 and 4
// have four in-brake contacts.
void SetBrakeSwitchContacts() {
    struct Row {
        int32_t Bogie;
        bool InBrake;
        std::array<int32_t, 4> Contacts;  // 0: none
    };
    const Row rows[] = {
        {1, true, {7131123, 7131129, 7131112, 7131131}}, {1, false, {7131117, 7131156, 7131178, 0}},
        {2, true, {7132121, 7132123, 7132129, 0}},       {2, false, {7132117, 7132156, 7132178, 0}},
        {3, true, {7132221, 7132223, 7132229, 0}},       {3, false, {7132217, 7132256, 7132278, 0}},
        {4, true, {7131223, 7131229, 7131212, 7131231}}, {4, false, {7131217, 7131256, 7131278, 0}},
    };
    for (const Row& row : rows) {
        bool braking = BogieOf(row.Bogie).ElectricBrake == 1;
        for (int32_t id : row.Contacts)
            if (id != 0) SetClosed(id, braking == row.InBrake);
    }
}

// A converter runs when its toggle's position and the supplies of its two elements are all
// nonzero. The results are also stored in Chs8UnipulsRunning1 and Chs8UnipulsRunning2 for other
// code to read.
void SetConverters() {
    auto running = [](int32_t toggle, int32_t a, int32_t b) {
        return static_cast<uint8_t>(PositionOf(toggle) * SupplyOf(a) * SupplyOf(b) != 0 ? 1 : 0);
    };
    Chs8UnipulsRunning1 = running(22011, 20801, 20901);
    Chs8UnipulsRunning2 = running(22012, 20802, 20902);
    bool u1 = Chs8UnipulsRunning1 == 1, u2 = Chs8UnipulsRunning2 == 1;
    SetClosed(21151, u1);
    SetClosed(21251, u2);
    SetClosed(21162, u1);
    SetClosed(21262, u2);
    SetClosed(22051, SupplyOf(7861) == 1 && u1);
    SetClosed(22052, SupplyOf(7862) == 1 && u2);
    for (int32_t id : {22021, 22031, 22041}) SetClosed(id, u1);
    for (int32_t id : {22022, 22032, 22042}) SetClosed(id, u2);
    // With the compressor's supply switched to the converter, the converter
    // waits for the compressor's contactor too.
    SetClosed(220110, u1 && (SupplyOf(7861) == 1 ? SupplyOf(22501) == 1 : true));
    SetClosed(220210, u2 && (SupplyOf(7862) == 1 ? SupplyOf(22502) == 1 : true));
    // These contacts mirror the supply of 22301, 22302, 22401 and 22402, the elements that the
    // running-gear table names as cooling the motors, and of 22201 and 22202.
    SetClosed(22017, SupplyOf(22301) == 1);
    SetClosed(22027, SupplyOf(22302) == 1);
    SetClosed(22018, SupplyOf(22401) == 1);
    SetClosed(22028, SupplyOf(22402) == 1);
    SetClosed(22019, SupplyOf(22201) == 1);
    SetClosed(22029, SupplyOf(22202) == 1);
}

// In braking, each motor's overload relay trips above its section's setting.
void SetOverloadRelays() {
    struct Row {
        int32_t Contact, Wheelset, Bogie, Section;
    };
    constexpr Row rows[] = {{65111, 1, 1, 1}, {66111, 2, 1, 1}, {66121, 3, 2, 1}, {65121, 4, 2, 1},
                            {65122, 5, 3, 2}, {66122, 6, 3, 2}, {66112, 7, 4, 2}, {65112, 8, 4, 2}};
    for (const Row& row : rows) {
        // For example, with a setting of 900, a wheelset carrying 950 A while its bogie is in
        // electric braking closes the contact.
        int16_t setting = row.Section == 1 ? Chs8OverloadSetting1 : Chs8OverloadSetting2;
        SetClosed(row.Contact, BogieOf(row.Bogie).ElectricBrake == 1 && ArmatureCurrentOf(row.Wheelset) > setting);
    }
}

// Each contact closes once its paired element's return mark is 1. This function never opens it
// again.
void LatchReleaseContacts() {
    constexpr int32_t pairs[][2] = {{8601112, 86011}, {8611112, 86111}, {8601212, 86012}, {8611212, 86112}};
    for (const auto& pair : pairs)
        if (ReturnOf(pair[1]) == 1) SetClosed(pair[0], true);
}

// The line contactors' isolating devices: pinned open (position 2), they
// open their motor's contact.
void SetIsolationContacts() {
    struct Row {
        int32_t Device;  // registration number
        int32_t Contact;
    };
    constexpr Row rows[] = {{54, 7131133}, {58, 7131137}, {59, 7132133}, {55, 7132137},
                            {57, 7132237}, {61, 7132233}, {60, 7131237}, {56, 7131233}};
    // Devices are looked up by registration number through RecordOrEmpty, so a device number with
    // no record still gives a Position to compare.
    for (const Row& row : rows)
        SetClosed(row.Contact, RecordOrEmpty(MachineRoomDevices, row.Device).Position != 2);
}

// A charger starts to burn when element 8211 or 8061 has supply but 821 or 806 does not. Records 1
// and 2 match the first two HeatedRows. HeatState is only ever set here, never cleared.
void BurnFuses() {
    if (SupplyOf(8211) == 1 && SupplyOf(821) != 1)
        if (HeatedElement* charger = RecordAt(HeatedElements, 1)) charger->HeatState = 1;
    if (SupplyOf(8061) == 1 && SupplyOf(806) != 1)
        if (HeatedElement* charger = RecordAt(HeatedElements, 2)) charger->HeatState = 1;
}

// A motor heats the faster the more current it takes; the larger divisors
// belong to the motors that cool better.
void SetMotorHeating() {
    // Records 3 to 10 follow the motors 511, 521, 531, 541, 542, 532, 522 and 512, which belong to
    // wheelsets 1 to 8. For example, 1200 A on wheelset 1 gives a rise rate of 2 × 1200 / 1260 ≈
    // 1.90.
    constexpr float Divisors[] = {1260, 1240, 1220, 1200, 1260, 1240, 1220, 1200};
    for (int k = 0; k < 8; ++k)
        if (HeatedElement* motor = RecordAt(HeatedElements, k + 3))
            motor->RiseRate = 2.0f * ArmatureCurrentOf(k + 1) / Divisors[k];
}

}  // namespace

// The protection-block checks run after WriteHintFromRows, so they replace its text. Because
// 852234 is tested last, section 2's message wins when both blocks are closed.
void BuildHints() {
    static const HintRow rows[] = {
        {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
        {[] { return PositionOf(Reverser) == ReverserNeutral; }, 162, " W"},
        {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
        {[] { return PositionOf(1505) == 0; }, 164, " Shift+N"},
        {[] { return StateOf(9841) == 0; }, 167, " Shift+L"},
        {[] { return PositionOf(4181) == 0; }, 168, " Shift+R"},
        {[] { return PositionOf(4191) == 0; }, 168, " Shift+C"},
        {[] { return PositionOf(4181) == 2; }, 169, " R"},
        {[] { return PositionOf(4191) == 2; }, 169, " C"},
        {[] { return !IsClosed(11) && !IsClosed(12); }, 170, " Shift+O"},
        {[] { return !IsClosed(MainBreaker1); }, 172, " Shift+P, K"},
        {[] {
             // A missing section makes this condition false.
             const LocoSection* section = Section(1);
             return !IsClosed(MainBreaker1) && section && section->TapPosition > 0.0f;
         },
         175, " E"},
        {[] { return ArmatureCurrentOf(1) > 1300.0f; }, 176, " D"},
    };
    WriteHintFromRows(rows);
    // The protection blocks name their section before the text.
    if (IsClosed(852134)) HintLine = "1 " + LangText[183];
    if (IsClosed(852234)) HintLine = "2 " + LangText[183];
    const LocoSection* section = Section(1);
    // A missing section passes a tap position of 0.
    BuildHintLine(60, " E", 27, section ? section->TapPosition : 0.0f);
}

}  // namespace chs8

using namespace chs8;

void chs8_StepSlow() {
    // This early return also guards the direct Section(1)-> access for sanding further down.
    if (!Section(1) || !Section(2)) return;
    CountEnergy();
    SetClosed(757, SupplyOf(756) == 1);
    constexpr int32_t VoltageRelays[] = {1901, 1911, 1912, 1902};
    // Bogie 1 drives relay 1901, bogie 2 drives 1911, bogie 3 drives 1912 and bogie 4 drives 1902.
    // Each closes at 800 or more.
    for (int b = 0; b < 4; ++b) SetClosed(VoltageRelays[b], BogieOf(b + 1).SupplyVoltage >= 800.0f);
    RunAuxCompressor();
    SetSoundOnOff(SupplyOf(151), SoundTransformer, 0.3);
    // The motor sound's volume uses only wheelsets 1 to 4: a total of 3500 A gives 0.5.
    SetSoundOnOff(1, SoundMotors, SumOfCurrents(1, 4) / 7000.0);
    TripRandomBreaker();
    // Above 60 km/h, about one second in 3000 opens 5261; it closes again on the next step.
    SetClosed(5261, !(TrainSpeedAbsKmh > 60.0 && Random(3000) == 13));
    SetBrakeValveRepeaters();
    SetSlowTapZeroContacts();
    SetSpeedRelays();
    SetBrakeSwitchContacts();
    SetClosed(37134, IsClosed(37112));
    SetClosed(37234, IsClosed(37212));
    // The EPT's supply contact opens only while the trouble is in effect;
    // handled or never set, it stays closed.
    SetClosed(819412, TroubleState(EptTrouble) != 1);
    BatteryCharging = SupplyOf(896);
    // Contact 285 opens only while both 26001 and 26101 are supplied; contact 284 does the same
    // for 26002 and 26102.
    SetClosed(285, !(SupplyOf(26001) == 1 && SupplyOf(26101) == 1));
    SetClosed(284, !(SupplyOf(26002) == 1 && SupplyOf(26102) == 1));
    SetConverters();
    SetOverloadRelays();
    LatchReleaseContacts();
    SetSlowTapRangeContacts();
    // Adds the two supply values, giving 0 to 2 sections when each supply is 0 or 1.
    LoadSharingSections = static_cast<int8_t>(SupplyOf(80101) + SupplyOf(80102));
    // Only section 1 sands, and it sands while the pressure of 46001 is above 2.0.
    Section(1)->Sanding = PressureOf(46001) > 2.0f ? 1 : 0;
    SetIsolationContacts();
    BurnFuses();
    SetMotorHeating();
    SetClosed(27112, CircuitLoadCurrent > 80.0f);
    // Section 2's twin of 27112, so that its overload group latches too.
    SetClosed(27122, CircuitLoadCurrent > 80.0f);
    double supply = 0.0;
    for (int b = 1; b <= 4; ++b) supply += BogieOf(b).SupplyVoltage;
    // With all four bogies at 3000, the sum is 12000, giving a factor of 1 − 12000/35000 ≈ 0.657.
    // With no supply on any bogie, the factor is 1.0.
    CatenaryVoltageFactor = static_cast<float>(1.0 - supply / 35000.0);
}
