// The VL82m's 10 Hz logic, run just before the circuit propagation: it plays
// every apparatus whose contacts the schematic alone cannot move. It reads
// the marks the previous propagation left and writes the closed bytes the
// next one uses: whistle and horn, the latch of apparatus 81, the main
// switches, the current-kind switches, the controller drum, the starting
// resistance, field stage and motor grouping of both sections, the latching
// relays 217 and 1714, the two-position switches 1751 and 1752, the lights,
// the cab signal with the vigilance device and the motor sound.
#include <cmath>

#include "dynamics/safety_alsn.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

// Its position is read each tick and passed as the first argument of the vigilance step.
constexpr int32_t SafetyDeviceSwitch = 1505;
// The cab signal gets power only while this breaker is on and element 2001 is powered at the same
// time.
constexpr int32_t CabSignalBreaker = 21101;
// Both cab switches must be found, or StepCabSignal returns without stepping the cab signal.
constexpr int32_t CabSignalKey1 = 41, CabSignalKey2 = 51;
// The whistle and the horn let the main reservoir's air out through an
// orifice of diameter 2.
constexpr double HornOrifice = 2.0;

// A drum contact and the controller positions that close it, as runs of
// first and last notch.
struct DrumRow {
    // The drum contact whose closed byte TurnDrum writes every tick.
    int32_t Contact;
    // Two inclusive runs of notches. A run whose first entry is None closes nothing, so a row with
    // one run has {None, None} as its second.
    int8_t Runs[2][2];
};
// Greater than any notch in the table (the highest is 38), and InRun rejects any run that starts
// with it.
constexpr int8_t None = 99;
// At notch 0 only 1221121 closes, besides DrumAlwaysContact. At notch -1 nothing closes, because
// every run starts at 0 or above. At notch 30, 76175 is closed through its second run (28 to 35),
// and at notch 20 it is open.
constexpr DrumRow DrumRows[] = {
    {1221121, {{0, 0}, {None, None}}},     {1241123, {{1, 38}, {None, None}}},   {68167, {{1, 38}, {None, None}}},
    {66165, {{1, 1}, {None, None}}},       {70169, {{1, 25}, {None, None}}},     {72171, {{26, 38}, {None, None}}},
    {74173, {{27, 38}, {None, None}}},     {64163, {{1, 2}, {None, None}}},      {76175, {{4, 16}, {28, 35}}},
    {78177, {{5, 17}, {27, 35}}},          {80179, {{6, 25}, {29, 38}}},         {82181, {{7, 25}, {29, 38}}},
    {84183, {{8, 25}, {30, 38}}},          {86185, {{9, 25}, {30, 38}}},         {88187, {{10, 25}, {31, 38}}},
    {90189, {{11, 25}, {31, 38}}},         {92191, {{12, 25}, {32, 38}}},        {94193, {{13, 25}, {32, 38}}},
    {96195, {{14, 18}, {33, 35}}},         {98197, {{15, 19}, {33, 35}}},        {100199, {{16, 20}, {34, 36}}},
    {1021101, {{17, 21}, {34, 36}}},       {1041103, {{18, 22}, {35, 37}}},      {1061105, {{19, 23}, {35, 37}}},
    {1081107, {{20, 24}, {36, 38}}},       {1101109, {{21, 24}, {36, 38}}},      {1121111, {{22, 25}, {37, 38}}},
    {1141113, {{23, 25}, {37, 38}}},       {1161115, {{24, 25}, {38, 38}}},      {1181117, {{25, 25}, {38, 38}}},
};
// Closed in every position but -1.
constexpr int32_t DrumAlwaysContact = 1201119;

// One section's apparatus, section 1's ids first.
struct SectionIds {
    // The coil sets the relay's state and a dead hold clears it. The hold is tested second, so a
    // dead hold wins over an energised coil in the same tick.
    int32_t Relay81Coil, Relay81Hold;
    // The same set-then-clear order as relay 81. The on and off sounds play only when the state
    // actually changes.
    int32_t MainSwitchOn, MainSwitchHold;
    // The current-kind switch's coils: 7101 is fed through the DC voltage
    // relays, 7201 through the AC ones.
    int32_t KindDc, KindAc, KindZero;
    // These are written from the latched states in SetApparatusContacts, not by the propagation.
    int32_t MainSwitchContact, NotOn[2], On, Not81, Is81, KindNeutral;
    // Starting resistance: part A and part B of both halves, the zero and
    // the part-B-alone contactors.
    int32_t A1[4], B1[5], Zero1, BOnly1;
    int32_t A2[4], B2[5], Zero2, BOnly2;
    // Field stage: the shunt, the stage contactors and the stages of each half.
    int32_t Shunt1, Stage1, Field4a, Field3a, Field2a;
    int32_t Shunt2, Stage2, Field4b, Field3b, Field2b;
    // SetGrouping turns these coils into CurrentSystem 1 or 2.
    int32_t GroupSeries, GroupParallel;
    // SetGroupContacts closes these under grouping 1 and opens them under grouping 2; the parallel
    // list gets the opposite.
    int32_t SeriesContacts[7];
    int32_t ParallelContacts[5];
    // StepLatches only sets the states behind these coils; nothing in this file clears them.
    int32_t Latch217Coil, Latch1714Coil;
    int32_t Latch1714Contacts[3];
    // Coil 0 moves the switch to position 1, and coil 1 moves it to position 2.
    int32_t Drum1751[2], Drum1752[2];
    int32_t Drum1751Contacts[4];  // 156, 191 closed in position 1; 111, 113 in 2
    int32_t Drum1752Contacts[5];  // 191, 113, 111 closed in position 1; 156, 178 in 2
};

// Indexed by s, 0 or 1, which matches Section(s + 1).
constexpr SectionIds Ids[2] = {
    {8111,    8101,
     4201,    4101,
     7101,    7201,    7001,
     41,      {4112, 4178}, 4156, 81156, 811, 70134,
     {127134, 125134, 123134, 121134}, {1219134, 1217134, 1215134, 1213134, 1211134}, 1221134, 129134,
     {128134, 126134, 124134, 122134}, {1220134, 1218134, 1216134, 1214134, 1212134}, 1222134, 1210134,
     73134,   65134,   71112,   69134,   67134,
     74134,   66134,   72112,   70156,   68112,
     1741901, 1741701,
     {1741911, 1741912, 1741913, 1741914, 1741915, 1741916, 1741917},
     {1741711, 1741712, 1741713, 1741714, 1741715},
     217101,  171401,
     {1714112, 1714134, 1714156},
     {1751101, 1751201}, {1752101, 1752201},
     {1751156, 1751191, 1751111, 1751113},
     {1752191, 1752113, 1752111, 1752156, 1752178}},
    {8112,    8102,
     4202,    4102,
     7102,    7202,    7002,
     42,      {4212, 4278}, 4256, 81256, 812, 70234,
     {127234, 125234, 123234, 121234}, {1219234, 1217234, 1215234, 1213234, 1211234}, 1221234, 129234,
     {128234, 126234, 124234, 122234}, {1220234, 1218234, 1216234, 1214234, 1212234}, 1222234, 1210234,
     73234,   65234,   71212,   69234,   67234,
     74234,   66234,   72212,   70256,   68212,
     1741902, 1741702,
     {1741921, 1741922, 1741923, 1741924, 1741925, 1741926, 1741927},
     {1741721, 1741722, 1741723, 1741724, 1741725},
     217102,  171402,
     {1714212, 1714234, 1714256},
     {1751102, 1751202}, {1752102, 1752202},
     {1751256, 1751291, 1751211, 1751213},
     {1752291, 1752213, 1752211, 1752256, 1752278}},
};

// What latch 217 closes in each section.
constexpr int32_t Latch217Contacts1[] = {2171117, 2171156, 2171178, 2171112, 2171191,
                                         2171111, 2171113, 2171115, 2171119};
constexpr int32_t Latch217Contacts2[] = {2171217, 2171256, 2171278, 2171291, 2171211, 2171213, 2171215};

// The output flag follows the valve every tick. While it is open, the main reservoir vents each
// tick and the sound plays at the given gain.
void BlowAir(int32_t valve, uint8_t& on, int slot, double gain) {
    on = Energised(valve) ? 1 : 0;
    if (on) Vent(MainReservoir, HornOrifice);
    SetSoundOnOff(on, slot, gain);
}

void WhistleAndHorn() {
    const double p = PressureOf(MainReservoir);
    // The gain is full at or above 5 and linear below it. For example, a pressure of 3.5 gives a
    // gain of 0.7.
    const double gain = p > 5.0 ? 1.0 : p / 5.0;
    BlowAir(24401, WhistleOn, SoundWhistle, gain);
    BlowAir(24301, HornOn, SoundHorn, gain);
}

// The kind switch takes the last coil tested that is energised. Zero beats AC, which beats DC,
// when several coils are fed at once. With no coil fed, it keeps its position.
void StepApparatus(int s) {
    const SectionIds& id = Ids[s];
    if (Energised(id.Relay81Coil)) Vl82Relay81State[s] = 1;
    if (Dead(id.Relay81Hold)) Vl82Relay81State[s] = 0;

    if (Energised(id.MainSwitchOn)) {
        if (Vl82MainSwitchOn[s] == 0) PlaySoundOnce(SoundMainSwitchOn, 1.0f);
        Vl82MainSwitchOn[s] = 1;
    }
    if (Dead(id.MainSwitchHold)) {
        if (Vl82MainSwitchOn[s] == 1) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
        Vl82MainSwitchOn[s] = 0;
    }

    if (Energised(id.KindDc)) Vl82CurrentKindSwitch[s] = 1;
    if (Energised(id.KindAc)) Vl82CurrentKindSwitch[s] = 2;
    if (Energised(id.KindZero)) Vl82CurrentKindSwitch[s] = 0;
}

// Every contact here is rewritten every tick from the states that StepApparatus has just updated.
void SetApparatusContacts(int s) {
    const SectionIds& id = Ids[s];
    const bool on = Vl82MainSwitchOn[s] == 1;
    SetClosed(id.MainSwitchContact, on);
    for (int32_t contact : id.NotOn) SetClosed(contact, !on);
    SetClosed(id.On, on);
    SetClosed(id.Not81, Vl82Relay81State[s] == 0);
    SetClosed(id.Is81, Vl82Relay81State[s] == 1);
    SetClosed(id.KindNeutral, Vl82CurrentKindSwitch[s] == 0);
}

bool InRun(int n, const int8_t (&run)[2]) { return run[0] != None && n >= run[0] && n <= run[1]; }

// Each contact is closed if either of its runs holds the notch, and opened otherwise.
void TurnDrum() {
    const int n = Vl82ControllerPosition;
    SetClosed(DrumAlwaysContact, n != -1);
    for (const DrumRow& row : DrumRows) SetClosed(row.Contact, InRun(n, row.Runs[0]) || InRun(n, row.Runs[1]));
}

// The first closed contactor of the list wins; none gives the last value.
double Part(const int32_t* contacts, const double* values, int count) {
    // The values array must hold count + 1 entries, because the entry past the contactors is the
    // value used when none is closed.
    for (int k = 0; k < count; ++k)
        if (IsClosed(contacts[k])) return values[k];
    return values[count];
}

// If the zero contactor is closed, the result is 0. If the part-B-alone contactor is closed, only
// part B counts. Otherwise A and B are added. For example, no A contactor and B's third closed
// gives 4.0 + 0.7 = 4.7.
double Half(const int32_t (&a)[4], const int32_t (&b)[5], int32_t zero, int32_t bOnly) {
    static constexpr double PartA[] = {0.8, 1.6, 2.4, 3.2, 4.0};
    static constexpr double PartB[] = {0.1, 0.3, 0.7, 1.4, 2.2, 3.0};
    if (IsClosed(zero)) return 0.0;
    const double partB = Part(b, PartB, 5);
    if (IsClosed(bOnly)) return partB;
    return Part(a, PartA, 4) + partB;
}

void SetStartingResistance(int s, LocoSection& section) {
    const SectionIds& id = Ids[s];
    const double total = Half(id.A1, id.B1, id.Zero1, id.BOnly1) + Half(id.A2, id.B2, id.Zero2, id.BOnly2);
    // Series keeps the sum of both halves and parallel quarters it, so 9.4 becomes 2.35. Any other
    // CurrentSystem leaves TapPosition as it was.
    if (section.CurrentSystem == 1) section.TapPosition = static_cast<float>(total);
    if (section.CurrentSystem == 2) section.TapPosition = static_cast<float>(total / 4.0);
}

int FieldHalf(int32_t shunt, int32_t stage, int32_t four, int32_t three, int32_t two) {
    // A closed shunt gives stage 2 whatever the stage contactors show. A closed stage contactor
    // with none of 4, 3 or 2 closed gives stage 1.
    if (IsClosed(shunt)) return 2;
    if (!IsClosed(stage)) return 0;
    if (IsClosed(four)) return 4;
    if (IsClosed(three)) return 3;
    if (IsClosed(two)) return 2;
    return 1;
}

void SetFieldStage(int s, LocoSection& section) {
    const SectionIds& id = Ids[s];
    const int first = FieldHalf(id.Shunt1, id.Stage1, id.Field4a, id.Field3a, id.Field2a);
    const int second = FieldHalf(id.Shunt2, id.Stage2, id.Field4b, id.Field3b, id.Field2b);
    // Halves at different stages give the stage between them (2.5 for 3
    // and 2).
    section.FieldStep = static_cast<float>(first + second) / 2.0f;
}

// Parallel is tested second and so wins when both coils are fed. With neither coil fed, the
// grouping keeps its last value.
void SetGrouping(int s, LocoSection& section) {
    const SectionIds& id = Ids[s];
    if (Energised(id.GroupSeries)) section.CurrentSystem = 1;
    if (Energised(id.GroupParallel)) section.CurrentSystem = 2;
}

// A section still at grouping 0 leaves its group contacts as they are.
void SetGroupContacts(int s, uint8_t grouping) {
    if (grouping != 1 && grouping != 2) return;
    // Once the grouping is known, the series and parallel contacts are always opposite to each
    // other.
    for (int32_t contact : Ids[s].SeriesContacts) SetClosed(contact, grouping == 1);
    for (int32_t contact : Ids[s].ParallelContacts) SetClosed(contact, grouping == 2);
}

// Latched contacts are closed every tick. An unlatched section's contacts are left as the
// propagation set them.
void StepLatches() {
    for (int s = 0; s < 2; ++s) {
        if (Energised(Ids[s].Latch217Coil)) Vl82Latch217[s] = 1;
    }
    if (Vl82Latch217[0])
        for (int32_t contact : Latch217Contacts1) SetClosed(contact, true);
    if (Vl82Latch217[1])
        for (int32_t contact : Latch217Contacts2) SetClosed(contact, true);
    for (int s = 0; s < 2; ++s) {
        if (Energised(Ids[s].Latch1714Coil)) Vl82Latch1714[s] = 1;
        if (Vl82Latch1714[s])
            for (int32_t contact : Ids[s].Latch1714Contacts) SetClosed(contact, true);
    }
}

void StepTwoPositionSwitches() {
    for (int s = 0; s < 2; ++s) {
        const SectionIds& id = Ids[s];
        // Position 2 is tested after position 1 and wins when both coils are energised. At state 0
        // the switch's contacts stay untouched.
        if (Energised(id.Drum1751[0])) Vl82Drum1751[s] = 1;
        if (Energised(id.Drum1751[1])) Vl82Drum1751[s] = 2;
        if (Energised(id.Drum1752[0])) Vl82Drum1752[s] = 1;
        if (Energised(id.Drum1752[1])) Vl82Drum1752[s] = 2;
        if (Vl82Drum1751[s] != 0) {
            const bool one = Vl82Drum1751[s] == 1;
            SetClosed(id.Drum1751Contacts[0], one);
            SetClosed(id.Drum1751Contacts[1], one);
            SetClosed(id.Drum1751Contacts[2], !one);
            SetClosed(id.Drum1751Contacts[3], !one);
        }
        if (Vl82Drum1752[s] != 0) {
            const bool one = Vl82Drum1752[s] == 1;
            for (int k = 0; k < 3; ++k) SetClosed(id.Drum1752Contacts[k], one);
            for (int k = 3; k < 5; ++k) SetClosed(id.Drum1752Contacts[k], !one);
        }
    }
}

void SetLights() {
    // The level grows with the square of the battery voltage over 56. At a ratio of 1 the dim
    // level is 0.25 and the bright level is 0.85. At a ratio of 0.9 the bright level is 0.81 ×
    // 0.85 ≈ 0.69.
    const double b = BatteryVoltageOf(1) / 56.0;
    if (Energised(151871)) {
        HeadlightLevel = b * b * 0.25;
        // Bright needs 151861 powered on top of 151871 energised.
        if (Powered(151861)) HeadlightLevel = b * b * 0.85;
    } else {
        HeadlightLevel = 0.0;
    }
    MachineRoomLightOn = SupplyOf(150401);
}

void StepCabSignal() {
    LocoSection* first = Section(1);
    Reservoir* mainReservoir = FindReservoir(MainReservoir);
    CabSwitch* key1 = FindCabSwitch(CabSignalKey1);
    CabSwitch* key2 = FindCabSwitch(CabSignalKey2);
    if (!first || !mainReservoir || !key1 || !key2) return;
    // Power is 1 only with both 2001 powered and the breaker on.
    const int32_t power = Powered(2001) && RelayIsOn(CabSignalBreaker) ? 1 : 0;
    StepAlsnVigilanceVl8x(static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch)), power, AlsnTrackCode,
                          static_cast<float>(TrainSpeedAbsKmh), Vl82ControllerPosition,
                          static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                          VigilanceAlarm, VigilanceLateAck, LocoSignalLamp, first->Brakes.BrakePipe, *mainReservoir,
                          *key1, *key2);
}

}  // namespace
}  // namespace vl82

using namespace vl82;

// The order matters. SetStartingResistance runs before SetGrouping, so it scales by the previous
// tick's CurrentSystem, while SetGroupContacts uses this tick's.
void vl82_StepCircuitLogic() {
    // The hint line is refreshed only when Professional is 0.
    if (Professional == 0) vl82_UpdateHintLine();
    WhistleAndHorn();
    for (int s = 0; s < 2; ++s) StepApparatus(s);
    for (int s = 0; s < 2; ++s) SetApparatusContacts(s);
    TurnDrum();
    for (int s = 0; s < 2; ++s)
        if (LocoSection* section = Section(s + 1)) SetStartingResistance(s, *section);
    for (int s = 0; s < 2; ++s)
        if (LocoSection* section = Section(s + 1)) SetFieldStage(s, *section);
    for (int s = 0; s < 2; ++s)
        if (LocoSection* section = Section(s + 1)) SetGrouping(s, *section);
    for (int s = 0; s < 2; ++s)
        if (const LocoSection* section = Section(s + 1)) SetGroupContacts(s, section->CurrentSystem);
    StepLatches();
    StepTwoPositionSwitches();
    SetLights();
    double currents = 0.0;
    // All eight wheelsets are summed. For example, eight currents of 500 give 4000 and a factor of
    // 0.9.
    for (int32_t w = 1; w <= 8; ++w) currents += ArmatureCurrentOf(w);
    CatenaryVoltageFactor = static_cast<float>(1.0 - currents / 40000.0);
    StepCabSignal();
    // The gain is the mean of wheelsets 1 and 2 over 1000, so 500 and 700 give 0.6.
    SetSoundOnOff(1, SoundMotors, (ArmatureCurrentOf(1) + ArmatureCurrentOf(2)) / 2000.0);
}
