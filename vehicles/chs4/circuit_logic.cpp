// The ChS4's 10 Hz logic, run just before the circuit propagation: it turns
// the air motor's valve pressures into tap-changer motion, and positions,
// pressures and states into the contacts the unit's code owns; it drives the
// sounds, the headlight, the compressors and the main switch's air cylinder,
// and calls the vigilance step. The marks it reads are those the previous
// propagation left.
#include <cmath>
#include <cstdlib>

#include "dynamics/air_motor.h"
#include "dynamics/safety_alsn.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/logic.h"

namespace chs4 {
namespace {

// The air motor's cock: the motor turns only while it is open.
constexpr int32_t AirMotorCock = 996;
constexpr int32_t ValveA = 1580;
constexpr int32_t ValveB = 1590;

constexpr int32_t Transformer = 15;
constexpr int32_t MainSwitch = 6;
constexpr int32_t MainReservoir = 902;

// Slots of the unit's sound bank.
constexpr int SoundMainSwitchOn = 20;
constexpr int SoundMainSwitchOff = 21;
constexpr int SoundWhistle = 22;
constexpr int SoundAirMotor = 23;
constexpr int SoundAuxCompressor = 24;
constexpr int SoundTransformer = 25;
constexpr int SoundCompressors = 26;
constexpr int SoundHorn = 27;
constexpr int SoundMotors = 28;

// The position contacts of the tap changer and the air motor's own
// contacts, each closed while its condition holds.
struct TapContact {
    int32_t Element;
    bool (*ClosedWhen)(float position, int32_t phase);
};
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

// The reverser contacts of a bogie: the first set is closed and the second
// open while the bogie runs forward (direction 1), the reverse while it runs
// backward; a bogie without direction leaves them as they are.
struct ReverserContacts {
    int32_t Bogie;
    int32_t ClosedForward[7];
    int32_t OpenForward[7];
};
constexpr ReverserContacts Reversers[] = {
    {1,
     {310112, 310412, 310512, 310812, 310912, 311212, 31312},
     {310232, 310332, 310632, 310732, 311032, 311132, 31334}},
    {2,
     {1311032, 1311132, 1310632, 1310732, 1310232, 1310332, 131334},
     {1310912, 1311212, 1310512, 1310812, 1310112, 1310412, 131312}},
};

// The motor disconnectors of a bogie: the first set closed and the second
// open while its motors are connected (drive mode 1), the reverse while
// disconnected (0).
struct DisconnectorContacts {
    int32_t Bogie;
    int32_t ClosedConnected[7];
    int32_t OpenConnected;
};
constexpr DisconnectorContacts Disconnectors[] = {
    {1, {710112, 710412, 710212, 710512, 710312, 710612, 7131314}, 7131920},
    {2, {1710112, 1710412, 1710212, 1710512, 1710312, 1710612, 171313}, 171319},
};

// The main switch's auxiliary contacts: closed while it is closed, or while
// it is open.
constexpr int32_t ClosedWithMainSwitch[] = {656, 6910};
constexpr int32_t OpenWithMainSwitch[] = {612, 634, 678};

void TurnTapChanger(LocoSection& section) {
    air_motor::Drive drive;
    drive.Phase = &TapDrivePhase;
    drive.Position = &section.TapPosition;
    drive.PuffPhase = &TapDriveSoundPhase;
    drive.PressureA = TapValvePressureA;
    drive.PressureB = TapValvePressureB;
    drive.CockOpen = IsOpen(AirMotorCock);
    drive.PuffSlot = SoundAirMotor;
    drive.PuffGain = 0.5f;
    air_motor::StepMotor(drive);
}

void SetTapContacts(float position) {
    for (const TapContact& contact : TapContacts) SetClosed(contact.Element, contact.ClosedWhen(position, TapDrivePhase));
}

void SetReverserContacts() {
    for (const ReverserContacts& bogie : Reversers) {
        int8_t direction = BogieOf(bogie.Bogie).Direction;
        if (direction != 1 && direction != -1) continue;
        for (int32_t id : bogie.ClosedForward) SetClosed(id, direction == 1);
        for (int32_t id : bogie.OpenForward) SetClosed(id, direction == -1);
    }
}

void SetDisconnectorContacts() {
    for (const DisconnectorContacts& bogie : Disconnectors) {
        int8_t mode = BogieOf(bogie.Bogie).DriveMode;
        if (mode != 0 && mode != 1) continue;
        for (int32_t id : bogie.ClosedConnected) SetClosed(id, mode == 1);
        SetClosed(bogie.OpenConnected, mode == 0);
    }
}

void SetMainSwitchContacts() {
    bool closed = IsClosed(MainSwitch);
    for (int32_t id : ClosedWithMainSwitch) SetClosed(id, closed);
    for (int32_t id : OpenWithMainSwitch) SetClosed(id, !closed);
}

// The whistle and the horn blow main-reservoir air while their valves are
// energised and the cab's air cock is open.
void SoundAirHorns() {
    constexpr int32_t HornCock = 9951;
    float main = PressureOf(MainReservoir);
    double gain = main > 5.0f ? 1.0 : main / 5.0;
    auto blow = [&](int32_t valve, uint8_t& on, int slot) {
        on = ReturnOf(valve) >= 1 && main > 0.0f && IsOpen(HornCock) ? 1 : 0;
        if (on) Vent(MainReservoir, 1.0);
        SetSoundOnOff(on, slot, gain);
    };
    blow(5400, WhistleOn, SoundWhistle);  // "Вентили свистка"
    blow(5411, HornOn, SoundHorn);        // "Вентили тифона"
}

void SetFieldWeakening(LocoSection& section) {
    int8_t position = PositionOf(Controller);
    constexpr int32_t FieldWeakeningContacts = 428;  // "Контакты контроллера ОП"
    section.FieldStep = SupplyOf(FieldWeakeningContacts) == 1 && position >= 5 ? static_cast<float>(position - 4) : 0.0f;
}

void SetHeadlight(const LocoSection& section) {
    double u = section.BatteryVoltage / 56.0;
    HeadlightLevel = 0.0;
    if (SupplyOf(651) == 1) HeadlightLevel = u * u * 0.5;   // bright
    if (SupplyOf(652) == 1) HeadlightLevel = u * u * 0.25;  // dim, which wins
    HeadlightLevel *= SupplyOf(6130);
}

void SetMainSwitchDial() {
    if (ReturnOf(3782) >= 1)  // "Лимбы ГВ"
        MainSwitchDialState = 1;
    else if (ReturnOf(3781) >= 1)
        MainSwitchDialState = 2;
    else
        MainSwitchDialState = 0;
}

// Both changeover contactors of the auxiliary machines closed at once short
// the transformer through its auxiliary winding.
void ShortChangeover() {
    if (!IsClosed(25112) || !IsClosed(25212) || SupplyOf(Transformer) != 1) return;
    if (CircuitElement* transformer = FindCircuitElement(Transformer)) transformer->ReturnMark = 2;
}

// Each running compressor fills the main reservoir and counts its energy.
void RunCompressors(LocoSection& section) {
    constexpr float RisePerStep = 0.00286f;       // atm
    constexpr float EnergyPerStep = 2.83e-5f;     // kWh
    constexpr float CompressorRunVoltage = 12.0f;  // kV
    double gain = 0.0;
    auto run = [&](int32_t compressor, double level) {
        if (SupplyOf(compressor) != 1 || section.LineVoltage <= CompressorRunVoltage) return;
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += RisePerStep;
        section.EnergyTotal += EnergyPerStep;
        gain = level;
    };
    run(2480, 0.4);  // compressor 2
    run(2430, 0.8);  // compressor 1
    SetSoundOnOff(1, SoundCompressors, gain);
}

void SetBogieUnbalance() {
    bool toggles = PositionOf(2701) == 1 && PositionOf(2702) == 1 && PositionOf(2703) == 1 && PositionOf(2704) == 1;
    float unbalance = std::fabs(BogieOf(1).MotorCurrentSum - BogieOf(2).MotorCurrentSum);
    SetClosed(27012, unbalance > 10.0f && SupplyOf(210) == 1 && toggles);
}

void StepVigilance(LocoSection& section) {
    StepAlsnVigilance(static_cast<uint8_t>(PositionOf(EpkKey)), SupplyOf(150), AlsnTrackCode,
                      static_cast<float>(TrainSpeedAbsKmh), static_cast<uint8_t>(PositionOf(Reverser)),
                      static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm,
                      VigilanceLateAck, LocoSignalLamp, section.Brakes.BrakePipe, ReservoirById(MainReservoir),
                      static_cast<uint8_t>(StateOf(9771)), static_cast<uint8_t>(StateOf(10011)));
}

// The main switch's drive cylinder 6: the holding coil dropping vents it
// (and an opening under load costs the main-switch reservoir air), the
// closing coil fills it from that reservoir. Its pressure switch closes the
// main switch in the next circuit step.
void DriveMainSwitch() {
    constexpr int32_t Cylinder = 6;
    constexpr int32_t MainSwitchReservoir = 906;
    if (ReturnOf(61) == 0) {
        Vent(Cylinder, 20.0);
        if (IsClosed(MainSwitch)) Vent(MainSwitchReservoir, 20.0);
    }
    if (ReturnOf(62) >= 1) Flow(MainSwitchReservoir, Cylinder, 20.0);
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepCircuitLogic() {
    LocoSection* first = FirstSection();
    if (!first) return;
    LocoSection& section = *first;
    TapValvePressureA = PressureOf(ValveA);
    TapValvePressureB = PressureOf(ValveB);

    if (Professional == 0) chs4_UpdateHintLine();

    float motors = ArmatureCurrentOf(1) + ArmatureCurrentOf(6);
    FadeSound(SoundTransformer, 0.02f, (motors / 10000.0 + 0.2) * SupplyOf(Transformer));
    double motorGain = motors / 5000.0;
    if (TrainSpeedAbsKmh < 50.0) motorGain *= TrainSpeedAbsKmh / 50.0;
    SetSoundOnOff(1, SoundMotors, motorGain);

    TurnTapChanger(section);
    SetTapContacts(section.TapPosition);
    SetReverserContacts();
    SetDisconnectorContacts();
    SetMainSwitchContacts();
    // "Промеж.реле низ-выс.напр": the catenary voltage relay, for above 24 kV.
    SetClosed(853112, ReturnOf(8531) >= 1 && section.LineVoltage > 24.0f);
    SoundAirHorns();
    // Oil-flow relays of the two oil pumps open while the pumps run.
    SetClosed(25312, !(SupplyOf(2600) == 1 && section.LineVoltage > MachinesRunVoltage));
    SetClosed(25412, !(SupplyOf(2610) == 1 && section.LineVoltage > MachinesRunVoltage));
    SetFieldWeakening(section);
    SetHeadlight(section);
    SetMainSwitchDial();
    ShortChangeover();

    SetSoundOnOff(IsClosed(MainSwitch) ? 1 : 0, SoundMainSwitchOn, 0.3);
    SetSoundOnOff(IsClosed(MainSwitch) ? 0 : 1, SoundMainSwitchOff, 0.7);
    SetSoundOnOff(ReturnOf(8120), SoundAuxCompressor, 0.1);
    RunCompressors(section);

    SetClosed(8511, section.LineVoltage > MachinesRunVoltage);  // no-voltage relay
    SetBogieUnbalance();
    MachineRoomLightOn = SupplyOf(667);  // "Лампы осв.машинного"
    StepVigilance(section);
    DriveMainSwitch();
}
