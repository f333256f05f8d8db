// The ChS8's two tap changers, one a section, each turned by its own air
// motor through the shared phase machine: the phase steps (section 1's motor
// alone puffs), the contacts that report the tap position to the circuit and
// the cam contacts of each motor, by phase.
#include <array>

#include "circuits/circuit_model.h"
#include "circuits/slot_cache.h"
#include "dynamics/air_motor.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

struct MotorRow {
    int32_t Section;
    int32_t* Phase;
    int32_t* PuffPhase;
    int32_t CylinderA, CylinderB;
    int32_t Cock;
    int PuffSlot;
};

constexpr float PuffGain = 0.2f;

// The contacts of a tap position, each closed while its condition holds:
// section 1's id and section 2's.
struct TapContact {
    int32_t Section1, Section2;
    bool (*ClosedAt)(float position);
};
bool BelowTop(float p) { return p < 32.0f; }
bool AboveZero(float p) { return p > 0.0f; }
bool AtZero(float p) { return p == 0.0f; }
bool HighTaps(float p) { return p >= 26.0f; }
bool LowTaps(float p) { return p < 2.0f; }

constexpr TapContact FastContacts[] = {
    {1511121, 1511221, BelowTop}, {1511178, 1511278, AboveZero}, {1511191, 1511291, AboveZero},
    {1511117, 1511217, AtZero},   {1511113, 1511213, AtZero},    {1511119, 1511256, AtZero},
};
constexpr TapContact SlowZeroContacts[] = {{1511123, 1511223, AtZero}};
constexpr TapContact SlowRangeContacts[] = {
    {1511111, 1511211, HighTaps},
    {1511115, 1511215, LowTaps},
    {1511112, 1511212, AboveZero},
};

template <std::size_t N>
void SetContacts(const TapContact (&contacts)[N], bool bothInTurn) {
    const LocoSection* first = Section(1);
    const LocoSection* second = Section(2);
    float p1 = first ? first->TapPosition : 0.0f;
    float p2 = second ? second->TapPosition : 0.0f;
    if (bothInTurn) {
        // Section 1's contacts first, then section 2's.
        for (const TapContact& c : contacts) SetClosed(c.Section1, c.ClosedAt(p1));
        for (const TapContact& c : contacts) SetClosed(c.Section2, c.ClosedAt(p2));
        return;
    }
    for (const TapContact& c : contacts) {
        SetClosed(c.Section1, c.ClosedAt(p1));
        SetClosed(c.Section2, c.ClosedAt(p2));
    }
}

// The cam contacts of section 1's motor by phase 10 ... 45 (1 closed);
// section 2's have a 2 for the fourth digit.
constexpr int32_t CamContacts1[] = {157112, 157134, 157156, 157178, 1571910, 157111, 157113,
                                    157115, 157117, 157119, 157121, 157123, 157125, 157127};
constexpr int32_t CamContacts2[] = {157212, 157234, 157256, 157278, 1572910, 157211, 157213,
                                    157215, 157217, 157219, 157221, 157223, 157225, 157227};
using CamColumn = std::array<uint8_t, std::size(CamContacts1)>;
// One column per phase, one entry per contact in the order above.
constexpr std::array<CamColumn, air_motor::PhaseCount> CamTable = {{
    {1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0, 1, 0},  // 10
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 15
    {1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0},  // 20
    {1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // 25
    {0, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1},  // 30
    {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 35
    {0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0},  // 40
    {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // 45
}};

// The cams are set forty times a second, so each contact's slot is kept;
// a kept slot is looked up again when the element table changes.
using CamSlots = std::array<CachedSlot, std::size(CamContacts1)>;
CamSlots CamSlots1, CamSlots2;

void SetCams(const int32_t (&contacts)[std::size(CamContacts1)], CamSlots& slots, int32_t phase) {
    int index = air_motor::PhaseIndex(phase);
    if (index < 0) return;
    const CamColumn& column = CamTable[static_cast<std::size_t>(index)];
    for (std::size_t k = 0; k < column.size(); ++k) {
        // As SetClosed does: an unregistered contact is left alone.
        if (CircuitElement* contact = RecordAt(CircuitElements, slots[k].Of(CircuitElementIndex, contacts[k])))
            contact->Closed = column[k] == 1 ? 1 : 0;
    }
}

}  // namespace

void StepTapChangers() {
    const MotorRow motors[] = {
        {1, &Chs8TapMotorPhase1, &Chs8TapPuffPhase, 15801, 15901, 10041, SoundAirMotor},
        {2, &Chs8TapMotorPhase2, nullptr, 15802, 15902, 10042, 0},
    };
    for (const MotorRow& motor : motors) {
        LocoSection* section = Section(motor.Section);
        if (!section) continue;
        air_motor::Drive drive;
        drive.Phase = motor.Phase;
        drive.Position = &section->TapPosition;
        drive.PuffPhase = motor.PuffPhase;
        drive.PressureA = PressureOf(motor.CylinderA);
        drive.PressureB = PressureOf(motor.CylinderB);
        drive.CockOpen = IsOpen(motor.Cock);
        drive.PuffSlot = motor.PuffSlot;
        drive.PuffGain = PuffGain;
        air_motor::StepMotor(drive);
    }
    SetContacts(FastContacts, true);
}

void SetSlowTapZeroContacts() { SetContacts(SlowZeroContacts, false); }
void SetSlowTapRangeContacts() { SetContacts(SlowRangeContacts, false); }

void SetCamContacts() {
    SetCams(CamContacts1, CamSlots1, Chs8TapMotorPhase1);
    SetCams(CamContacts2, CamSlots2, Chs8TapMotorPhase2);
}

}  // namespace chs8
