// Sounds that follow the simulation: the driver's brake valve, brake noise,
// the events of the 0.1 s block (radio message, rail joints, detonator, flat
// wheel) and the speed sounds of the 10 Hz step.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/paths.h"
#include "platform/rounding.h"
#include "route/troubles.h"
#include "sound/slot_control.h"
#include "sound/sound.h"
#include "sound/track_marker.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

using namespace sound_slots;

namespace {

// Slots this file drives.
constexpr int ValveReleaseSlot = 1;   // driver's valve, first position
constexpr int ValveChargeSlot = 2;    // driver's valve, second position
constexpr int CurveSlot = 4;
constexpr int ValveBrakeSlot = 5;     // driver's valve, braking positions
constexpr int SpeedometerSlot = 6;    // ticking without a KLUB, the KLUB beep with one
constexpr int MotionSlot = 7;
constexpr int DetonatorSlot = 8;
constexpr int RadioSlot = 9;
constexpr int RailJointSlot = 10;
constexpr int BrakeHissSlot = 12;
constexpr int BrakeScrapeSlot = 13;
constexpr int CouplingSlot = 0;

// Instructor troubles that make sounds.
constexpr int TroubleDetonator = 47;      // "petarda"
constexpr int TroubleFlatWheel = 52;      // "polzun"
constexpr int TroubleSpeedometerDrive = 53;  // "privod_skor"
constexpr int TroubleRadioMessage = 54;   // "ugol_ogr"

// The cab view follows section 1's pitch: a knock jolts it.
void JoltCab(double amount) {
    if (SectionCount >= 1 && LocoSections.size() > 1) LocoSections[1].SectionPitch += amount;
}

void StartOrStop(int slot, bool on) {
    if (on) {
        Start(slot);
    } else {
        Stop(slot);
    }
}

bool KlubIsFitted() { return KlubFitted != 0 || Klub2Fitted != 0; }


void PlayRadioMessage() {
    if (TroubleState(TroubleRadioMessage) != -1 || RadioMessageFile.empty()) return;
    SetTroubleState(TroubleRadioMessage, 0);
    const std::string name = RadioMessageFile;
    RadioMessageFile.clear();
    if (!IsNameInsideFolder(name)) {
        ScreenMessage = "Radio message refused, its file lies outside the scenario folder: " + name;
        AddMissingFile(ScreenMessage);
        return;
    }
    // Slot 9 gets a fresh source and buffer for the message.
    Stop(RadioSlot);
    RenewSlot(RadioSlot);
    const std::string problem = LoadIntoSlot("routes\\" + RoutePath + "\\scenaries\\" + name, RadioSlot, false);
    if (!problem.empty()) {
        ScreenMessage = problem;
        return;
    }
    PlayOnce(RadioSlot, 1.0f);
}

void Knock(int wheelset, double gain, double jolt) {
    LastKnockOdometer = Odometer;
    SoundState[RailJointSlot] = float(wheelset);
    SetGain(RailJointSlot, gain);
    Start(RailJointSlot);
    JoltCab(jolt);
}

// Each wheelset of the first section knocks in turn as it passes a rail
// joint: 2.5 m between the wheelsets of a bogie, 5 m across a bogie change,
// a rail length from the last wheelset to the first one again.
void KnockRailJoints() {
    if (Perestuk <= 0 || BogieCount <= 0) return;
    // Heavier locomotives jolt the cab a little more.
    const double mass = std::max(0.0, double(SectionMass) * SectionCount + weight);
    const double jolt = 0.07 * std::pow(mass, 0.1);
    if (std::fabs(LastKnockOdometer - Odometer) > RailLength) {
        Knock(1, 1.0, jolt);
        return;
    }
    if (SectionCount <= 0) return;
    const int wheelsetsPerBogie = Bogies.size() > 1 ? Bogies[1].ParallelGroups : 0;
    const int lastWheelset = WheelsetCount / SectionCount;
    for (int i = 2; i <= lastWheelset; ++i) {
        // Without a wheelset count on the first bogie every gap is a short one.
        const bool bogieChange = wheelsetsPerBogie > 0 && (i - 1) % wheelsetsPerBogie == 0;
        const double spacing = bogieChange ? 5.0 : 2.5;
        if (std::fabs(LastKnockOdometer - Odometer) > spacing && SoundState[RailJointSlot] == float(i - 1)) {
            Knock(i, 1.0 / i + 0.25, jolt / std::sqrt(double(i)));
            return;
        }
    }
}

void FireDetonator() {
    if (TroubleState(TroubleDetonator) != 1) return;
    SetTroubleState(TroubleDetonator, 0);
    Start(DetonatorSlot);
}

// A flat wheel knocks once per turn, about every 4 m.
void KnockFlatWheel() {
    if (TroubleState(TroubleFlatWheel) != 1 || !(TrainSpeedAbsMs > 0.0)) return;
    // The 0.1 s block sees four ticks of travel.
    FlatWheelTravel += 4.0 * TickDistance;
    if (std::fabs(FlatWheelTravel) < 4.0) return;
    Start(RailJointSlot);
    FlatWheelTravel = 0.0;
    if (TrainSpeedAbsKmh < 80.0) JoltCab(-0.02);
}

bool IsSquealMarker(const std::string& marker) {
    static const char* const curves[] = {"2000", "-2000", "1000", "-1000", "-750", "750", "1+22", "1-22", "-500", "500"};
    for (const char* curve : curves) {
        if (marker == curve) return true;
    }
    return false;
}

int MotionSoundLevel() {
    if (TrainSpeedAbsMs <= 0.5) return 0;
    // A failed speedometer drive is heard as two levels more.
    return RoundInt(TrainSpeedAbsKmh / 20.0) + 1 + 2 * TroubleState(TroubleSpeedometerDrive);
}

}  // namespace

void SetDriverValveSounds(int kind, double gain) {
    std::lock_guard lock(SoundLock);
    if (kind == 0) {
        SetGain(ValveReleaseSlot, gain);
    } else if (kind == 4) {
        SetGain(ValveBrakeSlot, 0.2 * gain);
    } else if (kind == 5) {
        SetGain(ValveBrakeSlot, 0.8 * gain);
    } else {
        SetGain(ValveBrakeSlot, gain);
    }
    if (float(kind) == SoundState[ValveReleaseSlot]) return;
    SoundState[ValveReleaseSlot] = float(kind);
    StartOrStop(ValveReleaseSlot, kind == 0);
    StartOrStop(ValveChargeSlot, kind == 1);
    StartOrStop(ValveBrakeSlot, kind >= 4);
}

void UpdateBrakeSlipSound(double wheelSpeed, double brakeLevel) {
    std::lock_guard lock(SoundLock);
    // 1: braked and rolling, the shoes hiss; 2: nearly stopped, they scrape.
    int state = brakeLevel > 0.25 ? 1 : 0;
    if (state == 1 && std::fabs(wheelSpeed) < 1.0) state = 2;
    if (std::fabs(wheelSpeed) <= 0.1) state = 0;
    SetGain(BrakeHissSlot, brakeLevel / 20.0);
    if (float(state) != SoundState[BrakeHissSlot]) {
        SoundState[BrakeHissSlot] = float(state);
        StartOrStop(BrakeHissSlot, state == 1);
    }
    Fade(BrakeScrapeSlot, 0.1f, state == 2 ? 1.0 : 0.0, false);
}

void UpdateSoundEvents() {
    std::lock_guard lock(SoundLock);
    PlayRadioMessage();
    KnockRailJoints();
    FireDetonator();
    KnockFlatWheel();
}

void UpdateSpeedSounds() {
    std::lock_guard lock(SoundLock);
    const int level = MotionSoundLevel();
    if (float(level) != SoundState[MotionSlot]) {
        SoundState[MotionSlot] = float(level);
        SetGain(MotionSlot, level / 12.0);
        // Without a KLUB the speedometer ticks while the train moves.
        if (level >= 1) {
            if (!KlubIsFitted()) Start(SpeedometerSlot);
            Start(MotionSlot);
        } else {
            if (!KlubIsFitted()) Stop(SpeedometerSlot);
            Stop(MotionSlot);
        }
        // A failed speedometer drive leaves the speedometer silent.
        if (TroubleState(TroubleSpeedometerDrive) == 1 && !KlubIsFitted()) Stop(SpeedometerSlot);
    }

    const std::string marker = CurrentTrackMarker();
    const bool branch = marker == "b";
    if ((branch || IsSquealMarker(marker)) && TrainSpeedAbsKmh > 10.0) {
        // Junctions squeal louder than plain curves.
        SetGain(CurveSlot, branch ? level / 4.0 : level / 10.0);
        if (SoundState[CurveSlot] == 0.0f) Start(CurveSlot);
        SoundState[CurveSlot] = 1.0f;
    } else if (SoundState[CurveSlot] == 1.0f) {
        Stop(CurveSlot);
        SoundState[CurveSlot] = 0.0f;
    }

    if (float(WagonsCoupled) != SoundState[CouplingSlot]) {
        PlayOnce(CouplingSlot, 1.0f);
        SoundState[CouplingSlot] = float(WagonsCoupled);
    }
}
