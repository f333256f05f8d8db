// The KVR's 10 Hz logic, run just before the circuit propagation: the tap
// changer's air motor turned by its cylinders, the heating winding, the
// contacts the unit's code owns, sounds, the headlight, whistle, typhon and
// compressors, the safety devices (the KLUB where fitted) and the main
// breaker's air. The marks it reads are those the previous propagation
// left.
#include <cmath>

#include "dynamics/air_motor.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_kon.h"
#include "dynamics/safety_speed_control.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr {
namespace {

using namespace chs4_family;

// The air motor's cock on the machine-room plan, and its two cylinders.
constexpr int32_t AirMotorCock = 996;
constexpr int32_t CylinderA = 1580;
constexpr int32_t CylinderB = 1590;

constexpr int32_t Transformer = 15;
constexpr int32_t MainBreaker = 6;
constexpr int32_t MainReservoir = 902;

// Slots of the unit's sound bank.
constexpr int SoundBreakerOn = 20;
constexpr int SoundBreakerOff = 21;
constexpr int SoundAirMotor = 23;
constexpr int SoundAuxCompressor = 24;
constexpr int SoundTransformer = 25;
constexpr int SoundMotors = 28;

constexpr float PuffGain = 0.25f;
constexpr Compressors CompressorRates = {0.004f, 0.2, 0.4};

void TurnTapChanger(LocoSection& section) {
    air_motor::Drive drive;
    drive.Phase = &Chs4KvrTapMotorPhase;
    drive.Position = &section.TapPosition;
    drive.PuffPhase = &Chs4KvrTapPuffPhase;
    drive.PressureA = PressureOf(CylinderA);
    drive.PressureB = PressureOf(CylinderB);
    drive.CockOpen = IsOpen(AirMotorCock);
    drive.PuffSlot = SoundAirMotor;
    drive.PuffGain = PuffGain;
    air_motor::StepMotor(drive);
}

void StepSafetyDevices(LocoSection& section) {
    Reservoir* main = FindReservoir(MainReservoir);
    if (!main) return;
    auto active = static_cast<uint8_t>(PositionOf(EpkKey));
    auto vent = static_cast<uint8_t>(StateOf(9771));
    auto follow = static_cast<uint8_t>(StateOf(10011));
    if (KlubFitted != 0) {
        const Wheelset& first = RecordOrEmpty(Wheelsets, 1);
        StepAlsnSpeedControl(active, SupplyOf(150), static_cast<int8_t>(1 - PositionOf(Reverser)), first.WheelSpeedKmh,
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

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_StepCircuitLogic() {
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;

    if (Professional == 0) chs4kvr_BuildHints();

    float motors = ArmatureCurrentOf(1) + ArmatureCurrentOf(6);
    FadeSound(SoundTransformer, 0.02f, (motors / 10000.0 + 0.15) * SupplyOf(Transformer));
    double motorGain = motors / 5000.0;
    if (TrainSpeedAbsKmh < 50.0) motorGain *= TrainSpeedAbsKmh / 50.0;
    SetSoundOnOff(1, SoundMotors, motorGain);

    TurnTapChanger(section);
    HeatTransitionWinding(section.TapPosition);
    SetTapContacts(section.TapPosition, Chs4KvrTapMotorPhase);
    SetReverserContacts();
    SetLineContactors();
    SetMainBreakerContacts();
    // "Промеж.реле низ-выс.напр": the catenary voltage relay, for above 24 kV.
    SetClosed(853112, ReturnOf(8531) >= 1 && section.LineVoltage > 24.0f);
    SoundAirHorns();
    SetOilFlowRelays(section.LineVoltage);
    SetFieldWeakening(section);
    SetHeadlight(section);
    ShortAuxiliaryWinding();

    SetSoundOnOff(IsClosed(MainBreaker) ? 1 : 0, SoundBreakerOn, 0.15);
    SetSoundOnOff(IsClosed(MainBreaker) ? 0 : 1, SoundBreakerOff, 0.4);
    SetSoundOnOff(ReturnOf(8120), SoundAuxCompressor, 0.075);
    RunCompressors(section, CompressorRates);

    SetClosed(8511, section.LineVoltage > MachinesRunVoltage);  // low-voltage relay
    SetBogieUnbalance();
    MachineRoomLightOn = SupplyOf(667);  // "Лампы осв.машинного"
    StepSafetyDevices(section);
    DriveMainBreaker();
}
