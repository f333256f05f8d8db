// The ChS8's 10 Hz logic, run just before the circuit propagation: it turns
// controls, cocks, pressures, the bogies' drums and the motor currents into
// the contacts the unit's code owns, and on the way runs the converter and
// fan sounds, both tap changers, whistle and horn, the compressors, the EPT
// outputs, the latching relays, the mass trip, field weakening, the electric
// brake's excitation, the lights, the safety devices, the locomotive
// distributors and the main breakers' air. The marks it reads are those the
// previous propagation left.
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

constexpr int32_t SafetyDeviceSwitch = 1505;

double SumOfCurrents(int first, int last) {
    double sum = 0.0;
    for (int k = first; k <= last; ++k) sum += ArmatureCurrentOf(k);
    return sum;
}

// The converter's buzz falls as the motors draw more; above 4000 A, or with
// the converter stopped, it is silent.
void BuzzConverter() {
    double sum = SumOfCurrents(1, 4);
    double target = sum < 4000.0 && Chs8UnipulsRunning1 == 1 ? (1.0 - sum / 4000.0) / 2.0 : 0.0;
    FadeSound(chs8::SoundConverter, 0.1f, target);
}

// The fans run faster under a heavier load, while the converter runs; run
// from their own supply they run at their average.
void RunFanSounds() {
    const double u = Chs8UnipulsRunning1;
    double level = 0.0;
    auto byLoad = [&](double current, int32_t fan) {
        if (current > 2200.0)
            level += SupplyOf(fan) * u / 2.0;
        else if (current > 1400.0)
            level += SupplyOf(fan) * u / 4.0;
    };
    byLoad(ArmatureCurrentOf(1) + ArmatureCurrentOf(2), 22301);
    byLoad(ArmatureCurrentOf(3) + ArmatureCurrentOf(4), 22401);
    double supplied = SupplyOf(578) + SupplyOf(580) + SupplyOf(582);
    if (supplied / 3.0 > level) level = supplied * u / 3.0;
    if (SupplyOf(221125) == 1) level = (SupplyOf(22201) + SupplyOf(22301) + SupplyOf(22401)) / 3.0;
    if (u * level > 0.0 && SoundSlotInfo(chs8::SoundFans).Gain == 0.0f) PlaySoundOnce(SoundFansStart, 0.75f);
    FadeSound(chs8::SoundFans, 0.015f, level);
}

// The main breaker's auxiliary contacts: one pair follows the breaker, the
// other its opposite; 6002x reads the opposite contact as the last step left it.
void SetMainBreakerContacts(int32_t breaker, int32_t follower, int32_t opposite, const int32_t (&closedWhenOpen)[3],
                            const int32_t (&closedWhenClosed)[2]) {
    SetClosed(follower, !IsClosed(opposite));
    bool closed = IsClosed(breaker);
    for (int32_t id : closedWhenOpen) SetClosed(id, !closed);
    for (int32_t id : closedWhenClosed) SetClosed(id, closed);
}

void SetReverserContacts() {
    struct Row {
        int32_t Bogie;
        int32_t ClosedForward, OpenForward;
    };
    constexpr Row rows[] = {
        {1, 313112, 313134}, {2, 313234, 313212}, {3, 1313212, 1313234}, {4, 1313134, 1313112}};
    for (const Row& row : rows) {
        int8_t direction = BogieOf(row.Bogie).Direction;
        if (direction != 1 && direction != -1) continue;
        SetClosed(row.ClosedForward, direction == 1);
        SetClosed(row.OpenForward, direction == -1);
    }
}

// Whistle and horn blow main-reservoir air while their valves' pressure is
// up, as loud as that pressure.
void BlowAirHorns() {
    auto blow = [](int32_t valve, uint8_t& on, int slot) {
        float pressure = PressureOf(valve);
        double gain = pressure / 10.0;
        on = pressure > 0.5f ? 1 : 0;
        if (on) Vent(MainReservoir, 1.0);
        SetSoundOnOff(on, slot, gain);
    };
    blow(54101, WhistleOn, SoundWhistle);
    blow(54301, HornOn, SoundHorn);
}

void RunCompressors() {
    constexpr float RisePerStep = 0.004f;
    double gain = 0.0;
    bool running = false;
    if (SupplyOf(22501) == 1) {
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += RisePerStep;
        gain = 0.3;
        running = true;
    }
    if (SupplyOf(22502) == 1) {
        if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure += RisePerStep;
        gain += 0.1;
        running = true;
    }
    SetSoundOnOff(running ? 1 : 0, SoundCompressors, gain);
}

void SetEptContacts() {
    int32_t command = EptCommand * EptPowerOn;
    SetClosed(332112, command > 0);
    SetClosed(332134, command > 0);
    SetClosed(2049, command == 2);
}

void SetReleaseAndLatchContacts() {
    if (PositionOf(8601) == 1) {
        SetClosed(8601112, false);
        SetClosed(8611112, false);
    }
    if (PositionOf(8602) == 1) {
        SetClosed(8601212, false);
        SetClosed(8611212, false);
    }
    if (ReturnOf(26921) == 1) SetClosed(2692112, true);
    if (ReturnOf(26922) == 1) SetClosed(2692212, true);
    if (PositionOf(2691) == 1) SetClosed(2692112, false);
    if (PositionOf(2692) == 1) SetClosed(2692212, false);
}

// The test buttons of the protection block: with the block's supply on,
// every breaker is tripped with an even chance, then every element loses
// its closed flag one time in ten.
void MassTrip() {
    auto trip = [] {
        for (int32_t k = 1; k <= RelayCount; ++k)
            if (Random(2) == 1) Relays[static_cast<std::size_t>(k)].Armed = 0;
        for (int32_t k = 1; k <= SchematicElementCount; ++k)
            if (Random(10) == 1) CircuitElements[static_cast<std::size_t>(k)].Closed = 0;
    };
    if (PositionOf(26901) == 1 && SupplyOf(2181) == 1) trip();
    if (PositionOf(26902) == 1 && SupplyOf(2182) == 1) trip();
}

void SetFieldWeakening() {
    LocoSection* first = Section(1);
    if (!first) return;
    int8_t position = PositionOf(Controller);
    first->FieldStep = SupplyOf(401) == 1 && position >= 5 ? static_cast<float>(position - 4) : 0.0f;
    if (LocoSection* second = Section(2)) second->FieldStep = first->FieldStep;
}

void SetBrakeSwitchContacts() {
    struct Row {
        int32_t Bogie;
        int32_t A, B;
        bool InBrake;  // closed in brake mode, else in traction
    };
    constexpr Row rows[] = {
        {1, 71011, 71071, false},   {2, 171071, 171011, false}, {1, 71021, 71081, true},
        {2, 171081, 171021, true},  {4, 71012, 71072, false},   {3, 171072, 171012, false},
        {4, 71022, 71082, true},    {3, 171082, 171022, true},
    };
    for (const Row& row : rows) {
        bool braking = BogieOf(row.Bogie).ElectricBrake == 1;
        SetClosed(row.A, braking == row.InBrake);
        SetClosed(row.B, braking == row.InBrake);
    }
}

void SetBrakeExcitation() {
    auto c = [](int32_t id) { return IsClosed(id) ? 1.0f : 0.0f; };
    auto s = [](int32_t id) { return static_cast<float>(SupplyOf(id)); };
    struct Row {
        int32_t Bogie;
        int32_t ContactA, Pressure, ContactB, Supply;
    };
    constexpr Row rows[] = {{1, 28011, 35801, 29011, 2011},
                            {2, 29021, 35801, 28021, 2011},
                            {3, 28022, 35802, 29022, 2012},
                            {4, 29012, 35802, 28012, 2012}};
    for (const Row& row : rows)
        if (Bogie* bogie = RecordAt(Bogies, row.Bogie))
            bogie->Excitation = c(row.ContactA) * PressureOf(row.Pressure) * c(row.ContactB) * s(row.Supply) / 4.0f;
}

void SetHeadlight() {
    const LocoSection* first = Section(1);
    double u = first ? first->BatteryVoltage / 56.0 : 0.0;
    HeadlightLevel = 0.0;
    if (SupplyOf(62501) == 1) HeadlightLevel = u * u * 0.5;
    if (SupplyOf(6011) == 1) HeadlightLevel = u * u * 0.25;
}

void StepSafetyDevices(LocoSection& section) {
    Reservoir& main = *FindReservoir(MainReservoir);
    auto active = static_cast<uint8_t>(PositionOf(SafetyDeviceSwitch));
    auto vent = static_cast<uint8_t>(StateOf(9891));
    auto follow = static_cast<uint8_t>(StateOf(10091));
    if (KlubFitted != 0) {
        auto reverser = static_cast<int8_t>(1 - PositionOf(Reverser));
        StepAlsnSpeedControl(active, SupplyOf(150156), reverser, std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh),
                             static_cast<uint8_t>(VigilanceButton2), static_cast<uint8_t>(VigilanceButton1),
                             section.Brakes.BrakePipe, main, vent, follow);
        return;
    }
    StepAlsnVigilance(active, SupplyOf(150156), AlsnTrackCode, static_cast<float>(TrainSpeedAbsKmh),
                      static_cast<uint8_t>(PositionOf(Reverser)), static_cast<uint8_t>(VigilanceButton2),
                      static_cast<uint8_t>(VigilanceButton1), VigilanceAlarm, VigilanceLateAck, LocoSignalLamp,
                      section.Brakes.BrakePipe, main, vent, follow);
}

void StepDistributors() {
    struct Row {
        int32_t Section, Cock, Emergency, Service;
    };
    constexpr Row rows[] = {{1, 9901, 381, 380}, {2, 9902, 379, 378}};
    for (const Row& row : rows) {
        LocoSection* section = Section(row.Section);
        if (!section || !IsOpen(row.Cock)) continue;
        int32_t command = SupplyOf(row.Emergency) == 1 ? 2 : SupplyOf(row.Service);
        StepCarDistributorPassenger(1, command, section->Brakes, 1.3f);
    }
}

// The main breaker's cylinder: the holding coil dropping vents it (and an
// opening under load costs the breaker's reservoir air), the closing coil
// fills it from that reservoir. Its pressure switch closes the breaker in
// the next circuit step.
void DriveMainBreaker(int32_t holding, int32_t cylinder, int32_t air, int32_t closing) {
    if (ReturnOf(holding) == 0) {
        Vent(cylinder, 20.0);
        if (IsClosed(cylinder)) {
            PlaySoundOnce(SoundBreakerOff, 0.5f);
            Vent(air, 20.0);
        }
    }
    if (ReturnOf(closing) >= 1) {
        if (!IsClosed(cylinder)) PlaySoundOnce(SoundBreakerOn, 0.15f);
        Flow(air, cylinder, 10.0);
    }
}

}  // namespace
}  // namespace chs8

using namespace chs8;

void chs8_StepCircuitLogic() {
    LocoSection* first = Section(1);
    if (!first || !FindReservoir(MainReservoir)) return;
    BuzzConverter();
    RunFanSounds();
    if (Professional == 0) BuildHints();
    StepTapChangers();
    SetMainBreakerContacts(MainBreaker1, 60021, 600134, {600112, 600134, 600156}, {600178, 6001910});
    SetMainBreakerContacts(MainBreaker2, 60022, 600234, {600212, 600234, 600256}, {600278, 6002910});
    SetReverserContacts();
    SetClosed(85111, first->LineVoltage > 19.0f);
    if (const LocoSection* second = Section(2)) SetClosed(85112, second->LineVoltage > 19.0f);
    SetClosed(22011, SupplyOf(22081) == 1 && SupplyOf(1951) == 1);
    SetClosed(22012, SupplyOf(22082) == 1 && SupplyOf(1952) == 1);
    BlowAirHorns();
    RunCompressors();
    SetEptContacts();
    SetReleaseAndLatchContacts();
    MassTrip();
    SetFieldWeakening();
    SetBrakeSwitchContacts();
    SetBrakeExcitation();
    SetHeadlight();
    MachineRoomLightOn = SupplyOf(6131);
    StepSafetyDevices(*first);
    StepDistributors();
    DriveMainBreaker(60041, MainBreaker1, 9061, 60051);
    DriveMainBreaker(60042, MainBreaker2, 9062, 60052);
}
