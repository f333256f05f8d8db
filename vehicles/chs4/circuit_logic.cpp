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
#include "vehicles/chs4_family/family.h"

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
constexpr int SoundAirMotor = 23;
constexpr int SoundAuxCompressor = 24;
constexpr int SoundTransformer = 25;
constexpr int SoundMotors = 28;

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

void SetMainSwitchDial() {
    if (ReturnOf(3782) >= 1)  // "Лимбы ГВ"
        MainSwitchDialState = 1;
    else if (ReturnOf(3781) >= 1)
        MainSwitchDialState = 2;
    else
        MainSwitchDialState = 0;
}

void StepVigilance(LocoSection& section) {
    StepAlsnVigilance(static_cast<uint8_t>(PositionOf(EpkKey)), SupplyOf(150), AlsnTrackCode,
                      static_cast<float>(TrainSpeedAbsKmh), static_cast<uint8_t>(PositionOf(Reverser)),
                      static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm,
                      VigilanceLateAck, LocoSignalLamp, section.Brakes.BrakePipe, ReservoirById(MainReservoir),
                      static_cast<uint8_t>(StateOf(9771)), static_cast<uint8_t>(StateOf(10011)));
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepCircuitLogic() {
    LocoSection* first = Section(1);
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
    chs4_family::SetTapContacts(section.TapPosition, TapDrivePhase);
    chs4_family::SetReverserContacts();
    chs4_family::SetLineContactors();
    chs4_family::SetMainBreakerContacts();
    // "Промеж.реле низ-выс.напр": the catenary voltage relay, for above 24 kV.
    SetClosed(853112, ReturnOf(8531) >= 1 && section.LineVoltage > 24.0f);
    chs4_family::SoundAirHorns();
    chs4_family::SetOilFlowRelays(section.LineVoltage);
    chs4_family::SetFieldWeakening(section);
    chs4_family::SetHeadlight(section);
    SetMainSwitchDial();
    chs4_family::ShortAuxiliaryWinding();

    SetSoundOnOff(IsClosed(MainSwitch) ? 1 : 0, SoundMainSwitchOn, 0.3);
    SetSoundOnOff(IsClosed(MainSwitch) ? 0 : 1, SoundMainSwitchOff, 0.7);
    SetSoundOnOff(ReturnOf(8120), SoundAuxCompressor, 0.1);
    chs4_family::RunCompressors(section, {0.00286f, 0.4, 0.8});

    SetClosed(8511, section.LineVoltage > MachinesRunVoltage);  // no-voltage relay
    chs4_family::SetBogieUnbalance();
    MachineRoomLightOn = SupplyOf(667);  // "Лампы осв.машинного"
    StepVigilance(section);
    chs4_family::DriveMainBreaker();
}
