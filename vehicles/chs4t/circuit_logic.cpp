// The ChS4t's 10 Hz logic, run just before the circuit propagation: the tap
// drive's air motor turned by its two cylinders, the contacts of the tap
// position and of the motor, the main switch's auxiliary contacts, whistle
// and horn, the line-voltage contact, the headlight, the main switch's and
// compressors' sounds, the compressors, the field weakening, the rheostatic
// brake's excitation, the louvres, the safety devices (the KLUB where
// fitted) and the main switch's air. The marks it reads are those the
// previous propagation left. Then the driver's hint line.
#include <cmath>

#include "dynamics/air_motor.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"
#include "render/driving_evaluation.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using namespace chs4_family;

// The tap drive's air cock and the motor's two cylinders.
constexpr int32_t AirMotorCock = 996;
constexpr int32_t CylinderA = 1580;
constexpr int32_t CylinderB = 1590;

constexpr int32_t MainSwitch = 6;
constexpr int32_t MainReservoir = 902;
// The rheostatic brake's excitation follows the air valve 3580's reservoir.
constexpr int32_t ExcitationAir = 3580;

constexpr int SoundMainSwitchOn = 20;
constexpr int SoundMainSwitchOff = 21;
constexpr int SoundAirMotor = 23;
constexpr int SoundAuxCompressor = 24;
constexpr int SoundCompressors = 26;
constexpr int SoundLouvres = 29;

constexpr float PuffGain = 0.25f;
constexpr float CompressorRunVoltage = 12.0f;  // kV

// The tap changer's contacts, each closed while its condition on the tap
// position t holds; the air motor's two contacts by its phase.
struct TapContact {
    int32_t Element;
    bool (*ClosedWhen)(float t, int32_t phase);
};
constexpr TapContact TapContacts[] = {
    {151113, [](float t, int32_t) { return t == 0.0f; }},
    {151124, [](float t, int32_t) { return t == 0.0f; }},
    {1511910, [](float t, int32_t) { return t != 0.0f; }},
    {151178, [](float t, int32_t) { return t > 0.0f; }},
    {151112, [](float t, int32_t) { return t > 0.0f; }},
    {151156, [](float t, int32_t) { return t >= 0.0f && t <= 0.25f; }},
    {151111, [](float t, int32_t) { return t >= 0.0f && t <= 0.25f; }},
    {151134, [](float t, int32_t) { return t >= 1.0f; }},
    {151115, [](float t, int32_t) { return t <= 1.0f; }},
    {151117, [](float t, int32_t) { return t >= 26.0f; }},
    {151123, [](float t, int32_t) { return t < 32.0f; }},
    {1571516, [](float, int32_t phase) { return phase == 10; }},
    {1571718, [](float, int32_t phase) { return phase != 10 && phase != 30; }},
};

// The main switch's auxiliary contacts: closed while it is, or while it is
// open.
constexpr int32_t ClosedWithMainSwitch[] = {656, 6910, 6525};
constexpr int32_t OpenWithMainSwitch[] = {612, 634, 678};

void TurnTapDrive(LocoSection& section) {
    air_motor::Drive drive;
    drive.Phase = &TapDrivePhase;
    drive.Position = &section.TapPosition;
    drive.PuffPhase = &TapDriveLastPhase;
    drive.PressureA = PressureOf(CylinderA);
    drive.PressureB = PressureOf(CylinderB);
    drive.CockOpen = IsOpen(AirMotorCock);
    drive.PuffSlot = SoundAirMotor;
    drive.PuffGain = PuffGain;
    air_motor::StepMotor(drive);
}

void SetTapDriveContacts(float position) {
    SetClosed(1521, position > 0.0f);
    SetClosed(1522, position > 0.0f);
    for (const TapContact& contact : TapContacts)
        SetClosed(contact.Element, contact.ClosedWhen(position, TapDrivePhase));
}

void SetMainSwitchContacts() {
    uint8_t flag = CircuitElementById(MainSwitch).Closed;
    if (flag > 1) return;
    for (int32_t id : ClosedWithMainSwitch) SetClosed(id, flag == 1);
    for (int32_t id : OpenWithMainSwitch) SetClosed(id, flag == 0);
}

// The oil pump's voltage relay: one contact on the earlier locomotives, two
// on those numbered 396 and above, which are held open.
void SetLineVoltageContact(float lineVoltage) {
    if (FindCircuitElement(25312))
        SetClosed(25312, !(SupplyOf(2600) == 1 && SupplyOf(2610) == 1 && lineVoltage > MachinesRunVoltage));
    if (FindCircuitElement(26612)) {
        SetClosed(26612, false);
        SetClosed(26734, false);
    }
}

void LightHeadlight(const LocoSection& section) {
    double u = section.BatteryVoltage / 56.0;
    HeadlightLevel = 0.0;
    if (SupplyOf(651) == 1) HeadlightLevel = u * u * 0.25;  // dim
    if (SupplyOf(652) == 1) HeadlightLevel = u * u * 0.5;   // bright, which wins
    HeadlightLevel *= SupplyOf(6130);
}

// Compressor 2 runs while fed, compressor 1 while it carries current; each
// opens its own contact while it runs. The sound loops all the time.
void RunCompressors(LocoSection& section) {
    constexpr float RisePerStep = 0.004f;     // atm
    constexpr float EnergyPerStep = 2.83e-5f;  // kWh
    double gain = 0.0;
    auto run = [&](bool running, int32_t contact, double level) {
        running = running && section.LineVoltage > CompressorRunVoltage;
        if (running) {
            if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += RisePerStep;
            section.EnergyTotal += EnergyPerStep;
            gain = level;
        }
        SetClosed(contact, !running);
    };
    run(SupplyOf(2480) == 1, 44712, 0.4);
    run(ReturnOf(2430) == 1, 44612, 0.8);
    SetSoundOnOff(1, SoundCompressors, gain);
}

void MoveLouvres() {
    uint8_t open = ReturnOf(4530) == 1 ? 1 : 0;
    if (open != LouvresOpen) PlaySoundOnce(SoundLouvres, 1.0f);
    LouvresOpen = open;
}

void StepSafetyDevices(LocoSection& section) {
    Reservoir* main = FindReservoir(MainReservoir);
    if (!main) return;
    auto active = static_cast<uint8_t>(PositionOf(EpkKey));
    auto vent = static_cast<uint8_t>(StateOf(9771));
    auto follow = static_cast<uint8_t>(StateOf(10011));
    if (KlubFitted != 0) {
        const Wheelset& first = RecordOrEmpty(Wheelsets, 1);
        auto fed = static_cast<uint8_t>(SupplyOf(150) * PositionOf(1506) * PositionOf(1507));
        StepAlsnSpeedControl(active, fed, static_cast<int8_t>(1 - PositionOf(Reverser)), first.WheelSpeedKmh,
                             static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                             section.Brakes.BrakePipe, *main, vent, follow);
        StepKonMonitor(active, SupplyOf(15020), PressureOf(9111), std::fabs(first.WheelSpeedKmh));
        return;
    }
    StepAlsnVigilance(active, SupplyOf(150), AlsnTrackCode, static_cast<float>(TrainSpeedAbsKmh),
                      static_cast<uint8_t>(PositionOf(Reverser)), static_cast<uint8_t>(VigilanceButton2),
                      static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm, VigilanceLateAck, LocoSignalLamp,
                      section.Brakes.BrakePipe, *main, vent, follow);
}

// The driver's hints, least urgent first: the last that holds is shown.
const HintRow Chs4tHintRows[] = {
    {[] { return LocoBrakeHandle > 0.0f; }, 161, ""},
    {[] { return PositionOf(Reverser) == ReverserNeutral; }, 162, " W"},
    {[] { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[] { return PositionOf(EpkKey) == 0; }, 164, " Shift+N"},
    {[] { return StateOf(9721) == 0; }, 167, " Shift+L"},  // the driver's brake valve cut out
    {[] { return PositionOf(418) == 1; }, 168, " Shift+C"},
    {[] { return PositionOf(420) == 1; }, 168, " Shift+R"},
    {[] { return PositionOf(418) == 3; }, 169, " C"},
    {[] { return PositionOf(420) == 3; }, 169, " R"},
    {[] { return !IsClosed(1) && !IsClosed(2); }, 170, " Shift+O"},  // both pantographs down
    {[] { return !IsClosed(MainSwitch); }, 172, " Shift+P"},
    {[] {
         const LocoSection* section = Section(1);
         return !IsClosed(MainSwitch) && section && section->TapPosition > 0.0f;
     },
     175, " E"},
    {[] { return ArmatureCurrentOf(1) > 1200.0f; }, 176, " D"},
    {[] { return IsClosed(85234); }, 182, ""},  // the protection block has tripped
};

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_UpdateHintLine() {
    WriteHintFromRows(Chs4tHintRows);
    const LocoSection* section = chs4_family::Section(1);
    BuildHintLine(60, " E", 27, section ? section->TapPosition : 0.0f);
}

void chs4t_StepCircuitLogic() {
    using namespace chs4_family;
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;

    if (Professional == 0) chs4t_UpdateHintLine();
    TurnTapDrive(section);
    HeatTransitionWinding(section.TapPosition);
    SetTapDriveContacts(section.TapPosition);
    SetMainSwitchContacts();
    SoundAirHorns();
    SetLineVoltageContact(section.LineVoltage);
    LightHeadlight(section);

    bool mainSwitch = IsClosed(MainSwitch);
    SetSoundOnOff(mainSwitch ? 1 : 0, SoundMainSwitchOn, 0.3);
    SetSoundOnOff(mainSwitch ? 0 : 1, SoundMainSwitchOff, 0.7);
    SetSoundOnOff(ReturnOf(8120), SoundAuxCompressor, 0.1);
    RunCompressors(section);

    SetClosed(8511, section.LineVoltage > MachinesRunVoltage);
    MachineRoomLightOn = ReturnOf(6540);
    section.FieldStep = static_cast<float>((IsClosed(61012) ? 1 : 0) + (IsClosed(62012) ? 2 : 0) +
                                           (IsClosed(63012) ? 3 : 0));
    float excitation = PressureOf(ExcitationAir) / 4.0f;
    if (Bogie* bogie = RecordAt(Bogies, 1)) bogie->Excitation = excitation;
    if (Bogie* bogie = RecordAt(Bogies, 2)) bogie->Excitation = excitation;
    MoveLouvres();
    StepSafetyDevices(section);
    DriveMainBreaker();
}
