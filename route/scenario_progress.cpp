// Stand-in: the scenario progress and random events unit replaces this empty procedure.
#include "route/scenario_progress.h"

#include <algorithm>
#include <cstdlib>

#include "platform/random.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Instructor troubles the progress switches.
constexpr int TroubleRail1500 = 3;        // "rail_1500"
constexpr int TroubleRail750 = 4;         // "rail_750"
constexpr int TroubleVoltageDown = 5;     // "V_KS_down"
constexpr int TroubleVoltageUp = 6;       // "V_KS_up"
constexpr int TroubleTrackWorker = 9;     // "puteec"
constexpr int TroubleNoCode = 21;         // "no_code"
constexpr int TroubleQuickDrop = 27;      // "kran_quick_down_p"
constexpr int TroubleEptDown = 29;        // "ept_down"
constexpr int TroubleRearCock = 31;       // "konc_kran"
constexpr int TroubleLowPressure = 32;    // "low_brake_pressure"
constexpr int TroubleAdhesion = 35;       // "adhesion"
constexpr int TroubleOncoming = 43;       // "mvps_navstrechu"
constexpr int TroubleRadioMessage = 54;   // "ugol_ogr"
constexpr int TroubleCoal = 55;           // "ugol"
constexpr int TroubleEntryClosed = 57;    // "enter_signal"
constexpr int TroubleExitClosed = 58;     // "exit_signal"
constexpr int TroublePantograph2 = 64;    // "tp2 propyl"

// A scheduled event level fires while it is above its threshold.
constexpr int32_t EventThresholds[11] = {0, 10000, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};

// These wrappers write and read only the states 1 and 0; FireSceneryTrouble writes other values
// straight through SetTroubleState.
void TroubleOn(int number) { SetTroubleState(number, 1); }
void TroubleOff(int number) { SetTroubleState(number, 0); }
bool IsOff(int number) { return TroubleState(number) == 0; }

// On track 2 the element numbers fall as the train runs, so every "beyond" and "reached" test
// below flips its comparison when this is true.
bool OnTrack2() { return DrivenTrack() == 2; }

// The clock's hour and minute as a fraction of a day.
double Now() { return (Hour * 3600.0 + Minute * 60.0) / 86400.0; }

// Absolute speed in km/h, so the thresholds below (3, 20, 40 and so on) hold in either running
// direction.
double Speed() { return TrainSpeedAbsKmh; }

// Null when NextStop is 0, past TimetableCount or past the vector, so callers can use the stop
// without further bounds checks.
TimetableStop* StopAhead() {
    if (NextStop < 1 || NextStop > TimetableCount || NextStop >= static_cast<int32_t>(Timetable.size()))
        return nullptr;
    return &Timetable[NextStop];
}

// NextStop never passes TimetableCount, so once reached the last stop remains the stop ahead.
void AdvanceNextStop() {
    if (NextStop < TimetableCount) ++NextStop;
}

// Counts a timer down; true in the step it reaches 0.
bool TimerRunsOut(int timer) {
    int16_t& value = ScenarioTimers[timer];
    // A timer at 0 or below stays idle, and one that reaches 0 idles there afterwards. Example:
    // set to 3, it answers false, false, true over three steps.
    if (value <= 0) return false;
    return --value == 0;
}

void SetTimer(int timer, int32_t seconds) { ScenarioTimers[timer] = static_cast<int16_t>(seconds); }

// A fault on a random candidate; with several candidates the last one is
// never drawn.
void RandomLocomotiveFault() {
    if (FaultCandidateCount <= 0) return;
    // Example: with 4 candidates, Random(3) gives 0..2, so k is 1..3.
    int32_t k = Random(FaultCandidateCount - 1) + 1;
    // Guards against a count larger than the candidate vector.
    if (k >= static_cast<int32_t>(FaultCandidates.size())) return;
    const FaultCandidate& candidate = FaultCandidates[k];
    AddLocTrouble(candidate.ElementId, candidate.FaultKind, Random(2000));
}

bool TracksCoincideAt(int32_t element) {
    // True when either track lacks the element, so RandomEvents raises no oncoming trouble where
    // the second track cannot be compared.
    if (!IsTrackElement(1, element) || !IsTrackElement(2, element)) return true;
    return TracksCoincide(TrackArrays[1][element], TrackArrays[2][element]);
}

// --- free driving ------------------------------------------------------------------

void PassStops() {
    TimetableStop* stop = StopAhead();
    if (!stop) return;
    // In free driving a stop counts as passed once the train is beyond its element above 3 km/h.
    // Only the departure is stamped, as a fraction of the day; no arrival is recorded.
    bool beyond = OnTrack2() ? stop->Element > CurrentTrackElement : stop->Element < CurrentTrackElement;
    if (beyond && Speed() > 3) {
        stop->ActualDeparture = Now();
        AdvanceNextStop();
    }
}

void VaryTrafficSpeed() {
    // km/h of the traffic train by mode: slow, normal.
    static constexpr double SlowSpeed[4] = {0, 40, 70, 95};
    static constexpr double NormalSpeed[4] = {0, 70, 100, 125};
    // Keeps the table index within 1..3. Dividing by 3.6 turns km/h into m/s.
    int mode = std::clamp<int>(scenery, 1, 3);
    int16_t& slowTimer = ScenarioTimers[SlowTrafficTimer];
    // About one step in 500, while no slow spell runs, the traffic train drops to the slow speed
    // of the mode for up to 300 s.
    if (Random(500) == 10 && slowTimer == 0) {
        TrafficTrain.Speed = SlowSpeed[mode] / 3.6;
        SetTimer(SlowTrafficTimer, Random(300));
    }
    if (slowTimer > 0) {
        --slowTimer;
    } else {
        // Once the slow timer is 0, the normal speed returns, or 20 km/h while the driven train is
        // at 10 km/h or less.
        TrafficTrain.Speed = (Speed() > 10 ? NormalSpeed[mode] : 20.0) / 3.6;
    }
}

void FollowCatenaryCode() {
    // Only while Perestuk is 1. The code is read from track 1's element even when track 2 is
    // driven, and any other code leaves the voltage as it was.
    if (Perestuk != 1 || !IsTrackElement(1, CurrentTrackElement)) return;
    uint8_t code = TrackArrays[1][CurrentTrackElement].Electrification;
    if (code == 1 || code == 25) CatenaryVoltage = 27.5;
    if (code == 3) CatenaryVoltage = 3.3;
}

void StartRain() {
    RainTarget = 180;
    FogTargetDistance = 1000;
}

void RandomEvent() {
    const double v = Speed();
    // Each case fires with a chance of about 1 in scenery×1500 per step, so mode 3 (1 in 4500)
    // sees each event less often than mode 1 (1 in 1500). No case handles 23.
    switch (Random(scenery * 1500)) {
        case 13: RandomLocomotiveFault(); break;
        case 14:
            if (v > 20) TroubleOn(TroubleVoltageDown);
            break;
        case 15:
            if (CatenaryVoltage < 30) TroubleOn(TroubleVoltageUp);
            break;
        case 16:
            if (v > 20) TroubleOn(TroubleTrackWorker);
            break;
        case 17:
            if (v > 20 && Random(2) > 0) {
                TroubleOn(TroubleNoCode);
                SetTimer(NoCodeTimer, Random(60));
            }
            break;
        case 18:
            if (v > 40 && Random(4) == 0) {
                TroubleOn(TroubleEptDown);
                SetTimer(EptDownTimer, Random(1800));
            }
            break;
        case 19:
            StartRain();
            if (Random(2) > 0) TroubleOn(TroubleAdhesion);
            SetTimer(RainTimer, Random(360));
            break;
        case 20:
            TroubleOn(TroubleLowPressure);
            SetTimer(LowPressureTimer, Random(60));
            break;
        case 21:
            if (Random(2) == 0) {
                TroubleOn(TroubleEntryClosed);
                SetTimer(EntrySignalTimer, Random(120));
            } else {
                TroubleOn(TroubleExitClosed);
                SetTimer(ExitSignalTimer, Random(120));
            }
            break;
        case 22:
            // Only at crawling speed between 1 and 15 km/h.
            if (v > 1 && v < 15) {
                TroubleOn(TroubleQuickDrop);
                SetTimer(QuickDropTimer, Random(30));
            }
            break;
        case 24:
            FogTargetDistance = 100;
            SetTimer(FogTimer, Random(300));
            break;
        case 25:
            if (Random(2) > 0 && v < 0.2) TroubleOn(TroubleRearCock);
            break;
        case 26:
            if (Random(3) == 1 && v > 25) TroubleOn(TroubleCoal);
            break;
        case 27:
            if (Random(10) == 1 && v > 25) TroubleOn(TroublePantograph2);
            break;
        case 28:
            if (v > 25) {
                // Two separate draws: rail 1500 about 1 in 20, otherwise rail 750 about 1 in 20 of
                // the rest.
                if (Random(20) == 1) {
                    TroubleOn(TroubleRail1500);
                } else if (Random(20) == 2) {
                    TroubleOn(TroubleRail750);
                }
            }
            break;
        default: break;
    }
}

// The weather and trouble timers; each takes effect in the step it runs out.
void StepNoCodeTimer() {
    if (TimerRunsOut(NoCodeTimer)) TroubleOff(TroubleNoCode);
}
void StepEptDownTimer() {
    // The trouble clears only if the train is above 40 km/h in the very step the timer runs out;
    // the timer then idles at 0.
    if (TimerRunsOut(EptDownTimer) && Speed() > 40) TroubleOff(TroubleEptDown);
}
void StepRainTimer() {
    if (!TimerRunsOut(RainTimer)) return;
    // The fog is lifted only if it is still at the rain's 1000 m. A thick fog of 100 m set
    // meanwhile is left for the fog timer.
    if (FogTargetDistance == 1000) FogTargetDistance = 2000;
    TroubleOff(TroubleAdhesion);
    RainTarget = 0;
}
void StepQuickDropTimer() {
    if (TimerRunsOut(QuickDropTimer)) TroubleOff(TroubleQuickDrop);
}
void StepFogTimer() {
    if (TimerRunsOut(FogTimer) && FogTargetDistance == 100) FogTargetDistance = 2000;
}

void RandomEvents() {
    // About one step in 400, an oncoming train is raised, but only while none is on and the two
    // tracks differ at the locomotive's element.
    if (Random(400) == 10 && IsOff(TroubleOncoming) && !TracksCoincideAt(CurrentTrackElement))
        TroubleOn(TroubleOncoming);
    VaryTrafficSpeed();
    FollowCatenaryCode();
    RandomEvent();
    StepNoCodeTimer();
    StepEptDownTimer();
    StepRainTimer();
    if (TimerRunsOut(LowPressureTimer)) TroubleOff(TroubleLowPressure);
    if (TimerRunsOut(EntrySignalTimer)) TroubleOff(TroubleEntryClosed);
    if (TimerRunsOut(ExitSignalTimer)) TroubleOff(TroubleExitClosed);
    StepQuickDropTimer();
    StepFogTimer();
}

// --- scenario ----------------------------------------------------------------------

void StationStop() {
    TimetableStop* stop = StopAhead();
    if (!stop) return;
    // The stop is handled only within 3 elements of the locomotive, and only with the wagons
    // coupled or no wagons at all.
    if (std::llabs(static_cast<int64_t>(stop->Element) - CurrentTrackElement) >= 3) return;
    if (WagonsCoupled != 1 && WagonsAmount != 0) return;
    if (Speed() > 3) {
        // Departure is stamped only after a recorded arrival, or at a stop with no planned
        // arrival. At exactly 3 km/h neither branch runs.
        if (stop->ActualArrival > 0 || stop->PlannedArrival == 0) {
            stop->ActualDeparture = Now();
            AdvanceNextStop();
        }
    } else if (Speed() < 3) {
        // The arrival is stamped once, when the train stands with either doors-closed flag at 0.
        if (stop->ActualArrival == 0 && (DoorsClosedSide1 == 0 || DoorsClosedSide2 == 0))
            stop->ActualArrival = Now();
    }
}

// Puts the traffic train's first car on the start of an element of the copy
// track.
void PutTrafficTrainAt(int32_t element) {
    // The element is set even when track 3 lacks it; in that case the first car keeps its old
    // point.
    TrafficTrain.Element = element;
    if (!IsTrackElement(3, element)) return;
    const TrackElement& start = TrackArrays[3][element];
    TrafficTrain.Cars[1].X = start.X1;
    TrafficTrain.Cars[1].Y = start.Y1;
    TrafficTrain.Cars[1].Z = start.Z1;
}

// Clears the cars of a train and gives it those of a scenario entry.
void GiveCars(OtherTrain& train, const TSceneryTraffic& cars) {
    for (int k = 1; k <= MaxOtherTrainCars; ++k) train.Cars[k] = Wagon();
    // A negative count becomes 0, and at most 49 cars are copied, so car 50 of an entry is never
    // used.
    train.CarCount = static_cast<uint8_t>(std::clamp<int>(cars.WagonCount, 0, MaxUsedTrafficCars));
    for (int k = 1; k <= train.CarCount; ++k) {
        train.Cars[k].Name = cars.WagonNames[k];
        train.Cars[k].Length = cars.WagonLengths[k];
    }
}

void StepRemovalConsist() {
    const int32_t leg = RemovalLegIndex;
    if (leg <= 0 || leg > RemovalLegCount || leg >= static_cast<int32_t>(RemovalTraffic.size())) return;
    int16_t& rule = RemovalTrafficSpeeds[leg];
    // A negative rule counts up by one each step and, on reaching 0, becomes the slow start.
    // Example: −30 gives 30 steps of standing. A positive rule is km/h: 72 gives 20 m/s. A slow
    // start adds 0.1 m/s each step below 11 m/s.
    if (rule < 0) {
        ++rule;  // standing: the seconds count up to 0
    } else if (rule > 0) {
        TrafficTrain.Speed = rule / 3.6;
    } else if (TrafficTrain.Speed < 11.0) {
        TrafficTrain.Speed += 0.1;
    } else {
        TrafficTrain.Speed = 0.0;
    }
    // A car count of 0 marks the rebuild asked for when the leg changes. The old first car's point
    // and angles are kept, so the new cars appear where it stood.
    if (TrafficTrain.CarCount == 0) {
        // The consist is rebuilt where its first car stands.
        Wagon head = TrafficTrain.Cars[1];
        GiveCars(TrafficTrain, RemovalTraffic[leg]);
        Wagon& first = TrafficTrain.Cars[1];
        first.X = head.X;
        first.Y = head.Y;
        first.Z = head.Z;
        first.AngleX = head.AngleX;
        first.AngleZ = head.AngleZ;
    }
    // The last leg has no next element and keeps its speed rule for the rest of the trip.
    if (leg >= RemovalLegCount) return;
    const int32_t target = RemovalTrafficElements[leg + 1];
    // The sign of the next leg's element chooses how the consist moves on; the magnitude is the
    // element it must reach in the running direction.
    const int32_t reach = std::abs(target);
    bool reached = OnTrack2() ? TrafficTrain.Element <= reach : TrafficTrain.Element >= reach;
    if (!reached) return;
    const int32_t start = RemovalTrafficElements[leg];
    // A positive target lying behind the leg's start is a jump back to that element.
    if (target > 0 && (OnTrack2() ? target > start : target < start)) {
        // The consist starts over from an element behind: its first car goes
        // there too, so that its point and its element agree.
        PutTrafficTrainAt(target);
    } else if (target < 0) {
        // A negative target puts the consist ten elements from TailTrackElement against the
        // running direction, clamped to 1..TrackElementCount. Only X and Y of the first car are
        // moved.
        int32_t element = OnTrack2() ? std::min(TailTrackElement + 10, TrackElementCount)
                                     : std::max(TailTrackElement - 10, 1);
        TrafficTrain.Element = element;
        if (TrafficTrain.CarCount > 0 && IsTrackElement(3, element)) {
            TrafficTrain.Cars[1].X = TrackArrays[3][element].X1;
            TrafficTrain.Cars[1].Y = TrackArrays[3][element].Y1;
        }
    }
    RemovalLegIndex = static_cast<int16_t>(leg + 1);
    // A leg with its own cars asks for a rebuild next step; a leg with none keeps the current
    // cars.
    if (RemovalTraffic[leg + 1].WagonCount > 0) TrafficTrain.CarCount = 0;
}

void StartOncomingTrain() {
    const int32_t index = OncomingTrafficIndex;
    if (index <= 0 || index > OncomingTrafficCount || index >= static_cast<int32_t>(OncomingTraffic.size())) return;
    TSceneryTraffic& train = OncomingTraffic[index];
    train.Elapsed = GameClockSeconds - train.StartTime;
    // Started once the two trains would have met.
    if (train.Elapsed <= 0 || train.Elapsed * train.Speed + Odometer <= train.Distance) return;
    // While an oncoming trouble is on, the index stays where it is, so the same train is tried
    // again next step.
    if (!IsOff(TroubleOncoming)) return;
    GiveCars(PartnerTrain, train);
    PartnerTrain.Speed = train.Speed;
    TroubleOn(TroubleOncoming);
    // After the last train the index becomes 0 and no more trains start.
    OncomingTrafficIndex = static_cast<int8_t>(index < OncomingTrafficCount ? index + 1 : 0);
}

void OpenExitSignalAtDeparture() {
    // Once the clock is past the departure time and the locomotive is within 3 elements of
    // StartMeter, the closed exit signal is cleared. This repeats every step.
    if (GameClockSeconds > ScenarioDepartureTime &&
        std::llabs(static_cast<int64_t>(StartMeter) - CurrentTrackElement) <= 3)
        TroubleOff(TroubleExitClosed);
}

// Example: level 1 fires above 10000, level 5 above 4000. The levels are only read in this file.
bool LevelFires(int k) { return ScenarioEventLevels[k] > EventThresholds[k]; }
bool LevelSet(int k) { return ScenarioEventLevels[k] > 0; }

void StepEventLevels() {
    Randomize();
    const double v = Speed();
    if (LevelFires(1)) RandomLocomotiveFault();
    if (LevelFires(2)) {
        if (Random(2) == 1) {
            // Voltage down also needs more than 20 on the catenary; the other draw raises the
            // voltage if it is below 30.
            if (v > 20 && CatenaryVoltage > 20) TroubleOn(TroubleVoltageDown);
        } else if (CatenaryVoltage < 30) {
            TroubleOn(TroubleVoltageUp);
        }
    }
    if (LevelFires(3) && v > 20) TroubleOn(TroubleTrackWorker);
    if (LevelFires(4)) {
        if (v > 20) TroubleOn(TroubleNoCode);
        // The timer is set even when the speed keeps the trouble off. While a level fires, its
        // timer is reset every step and so cannot run out.
        SetTimer(NoCodeTimer, Random(60));
    }
    if (LevelFires(5)) {
        if (v > 40) TroubleOn(TroubleEptDown);
        SetTimer(EptDownTimer, Random(1800));
    }
    if (LevelFires(6)) {
        StartRain();
        if (Random(2) > 0) TroubleOn(TroubleAdhesion);
        SetTimer(RainTimer, Random(360));
    }
    if (LevelFires(7)) {
        // Also needs a positive acceleration.
        if (v > 1 && v < 15 && Acceleration > 0) TroubleOn(TroubleQuickDrop);
        SetTimer(QuickDropTimer, Random(30));
    }
    if (LevelFires(8)) {
        FogTargetDistance = 100;
        SetTimer(FogTimer, Random(300));
    }
    if (LevelFires(9) && v < 0.2) TroubleOn(TroubleRearCock);
    if (LevelFires(10) && v > 25) TroubleOn(TroublePantograph2);
    // A level's timer runs only while the level is set.
    if (LevelSet(4)) StepNoCodeTimer();
    if (LevelSet(5)) StepEptDownTimer();
    if (LevelSet(6)) StepRainTimer();
    if (LevelSet(7)) StepQuickDropTimer();
    if (LevelSet(8)) StepFogTimer();
}

void FireSceneryTrouble(TSceneryTrouble& trouble, bool radioRule) {
    // The cast makes 255 the state −1.
    SetTroubleState(trouble.TroubleNumber, static_cast<int8_t>(trouble.Value));
    if (!trouble.Text.empty()) {
        ScreenMessage = trouble.Text;
        ScreenMessageAlpha = 255;
    }
    // Marking the trouble done makes it fire only once.
    trouble.Done = 1;
    // A radio message names its sound file in place of a text.
    if (radioRule && trouble.TroubleNumber == TroubleRadioMessage && trouble.Value == 255) {
        RadioMessageFile = trouble.Text;
        ScreenMessage.clear();
    }
}

void StepSceneryTroubles() {
    // Holding Ctrl and Up counts the delays down twice as fast.
    const bool hurry = qb::IsKeyPressed(VkControl) != 0 && qb::IsKeyPressed(VkUp) != 0;
    const bool uncoupled = WagonsUncoupled != 0;
    // The count is also bounded by the vector, so a count larger than the list cannot overrun it.
    int32_t count = std::min<int32_t>(SceneryTroubleCount, static_cast<int32_t>(SceneryTroubles.size()) - 1);
    for (int32_t i = 1; i <= count; ++i) {
        TSceneryTrouble& trouble = SceneryTroubles[i];
        if (trouble.Done) continue;
        bool reached;
        // Uncoupled, only negative entries fire, and only while the locomotive stands on exactly
        // that element. Coupled, positive entries fire once it is at or past the element, so their
        // delay keeps running after the element is passed.
        if (uncoupled) {
            reached = trouble.Element < 0 && -trouble.Element == CurrentTrackElement;
        } else {
            reached = trouble.Element > 0 &&
                      (OnTrack2() ? trouble.Element >= CurrentTrackElement : trouble.Element <= CurrentTrackElement);
        }
        if (!reached) continue;
        // Example: Delay 2 counts 1, then 0, and fires in the third step. With Ctrl and Up held it
        // reaches 0 in the first step and fires in the second.
        if (trouble.Delay > 0) {
            --trouble.Delay;
        } else {
            FireSceneryTrouble(trouble, !uncoupled);
        }
        if (trouble.Delay > 0 && hurry) --trouble.Delay;
    }
}

}  // namespace

void StepScenario() {
    // Modes 0 to 3 are free driving; mode 0 only passes the stops.
    if (scenery <= 3) {
        PassStops();
        if (scenery >= 1) RandomEvents();
        return;
    }
    // StationStop reads the stop before the consist, trains, signals and troubles move on in this
    // order.
    StationStop();
    StepRemovalConsist();
    StartOncomingTrain();
    OpenExitSignalAtDeparture();
    StepEventLevels();
    StepSceneryTroubles();
}

void ResetScenarioProgress() {
    // Only the timers are cleared; the scenario data and the trouble states are left as they are.
    ScenarioTimers = {};
}
