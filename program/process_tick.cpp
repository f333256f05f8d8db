/*
 * Runs one process tick of the simulation under the shared state mutex. The tick handles input,
 * eases the drawn cab values toward their targets, sums brake and grade forces, moves the head
 * section along the route, steps other traffic, tests collisions and finally updates the train
 * speed. Blocks that run every tenth of a second, every second and every five seconds are counted
 * off in ticks. The speed is computed last, so the next tick's movement uses this tick's
 * TickDistance. Overspeed, collisions and rough coupling raise CrashLevel, and ApplyCrashEffects
 * then acts on the crash at the end of each tick.
 */
#include "program/process_tick.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/motor_models.h"
#include "dynamics/reservoirs.h"
#include "dynamics/train_brakes.h"
#include "dynamics/wagon_brake_force.h"
#include "links/network.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "platform/random.h"
#include "program/input.h"
#include "program/program.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "render/cameras.h"
#include "render/wiper.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_entry.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Instructor troubles the tick reads and writes.
constexpr int TroubleNoCode = 21, TroubleCodeRed = 22, TroubleCodeYellow = 23, TroubleCodeGreen = 24;
constexpr int TroubleEptDown = 29;
constexpr int TroubleJoltNz = 36, TroubleJoltVp = 37, TroubleSideJolt = 38;

// A stand-in for section 1 while the vehicle registers none (a type code
// without a unit): the main road's own tick and the route still run.
LocoSection SpareSection;

// Sections are numbered from 1. With no sections registered, SpareSection is returned, so writes
// land there and do no harm.
LocoSection& HeadSection() {
    return SectionCount >= 1 ? LocoSections[1] : SpareSection;
}

// The last registered section; with a single section it is the same as the head.
LocoSection& TailSection() {
    return SectionCount >= 1 ? LocoSections[SectionCount] : SpareSection;
}

// Any nonzero PauseState counts as paused.
bool Paused() { return PauseState.load() != 0; }

// Null when the element is not on the driven track, so callers can fall back to a default.
const TrackElement* DrivenElement(int32_t element) {
    int32_t track = DrivenTrack();
    return IsTrackElement(track, element) ? &TrackArrays[track][element] : nullptr;
}

// The marker of the current element; "0" (plain track) beyond the track.
std::string CurrentMarker() {
    const TrackElement* element = DrivenElement(CurrentTrackElement);
    return element ? element->Marker : std::string("0");
}

// Pads 0 to 9 with a leading zero (7 gives "07"); negative values and values of 10 or more are
// left as they are.
std::string TwoDigits(int32_t value) {
    return value < 10 && value >= 0 ? "0" + std::to_string(value) : std::to_string(value);
}

// While CrashLevel is exactly 1, the heading turns 20 each tick. The jolt troubles are checked in
// priority order NZ, VP, side, and only state 1 acts. The tenth-second block clears them.
void ApplyJolts() {
    LocoSection& head = HeadSection();
    if (CrashLevel == 1.0f) head.SectionHeading -= 20;
    if (TroubleState(TroubleJoltNz) == 1)
        head.SectionPitch += 2.0;
    else if (TroubleState(TroubleJoltVp) == 1)
        head.SectionPitch -= 2.0;
    else if (TroubleState(TroubleSideJolt) == 1)
        head.SectionHeading -= 90;
}

// A heading gap over 179 snaps at once. Otherwise the rate is 0.3 up to 9 km/h, then speed/45, or
// speed/90 on elements whose marker starts with "b". At 45 km/h on plain track the rate is 1, so
// each tick closes 1/TicksPerSecond of the gap.
void SmoothView() {
    const LocoSection& head = HeadSection();
    double target = head.SectionHeading + 180.0 * LocoReversed;
    if (std::fabs(target - CabHeading) > 179) {
        CabHeading = target;
    } else if (target != CabHeading) {
        double rate = 0.3;
        if (TrainSpeedAbsKmh > 9) rate = CurrentMarker().rfind("b", 0) == 0 ? TrainSpeedAbsKmh / 90 : TrainSpeedAbsKmh / 45;
        CabHeading += (target - CabHeading) * rate / TicksPerSecond;
    }
    Approach(CabPitch, LocoReversed == 1 ? -head.SectionPitch : head.SectionPitch, 3);
    Approach(LocoBrakeHandleDrawPos, LocoBrakeHandle, 8);
    // Train brake handle positions 0 and 6 are drawn past the scale, at -1.2 and 7.3.
    double trainHandle = TrainBrakeHandle == 0 ? -1.2 : TrainBrakeHandle == 6 ? 7.3 : TrainBrakeHandle;
    Approach(TrainBrakeHandleDrawPos, trainHandle, 15);
    for (int32_t i = 1; i <= GaugeCount; ++i) {
        Gauge& gauge = Gauges[i];
        Approach(gauge.ShownValue, gauge.Value.Read(), gauge.NeedleRate);
    }
    Approach(HeadlightBrightness, HeadlightLevel, 3);
    Approach(CabAccelPitch, CabAccelPitchTarget, 2);
}

// Only pantographs that have a model element (index above 0) are animated.
void SmoothPantographs() {
    for (int32_t i = 1; i <= SectionCount; ++i) {
        LocoSection& section = LocoSections[i];
        if (section.PantographElement1 > 0) Approach(section.PantographHeight1, section.PantographCommand1, 1.0);
        if (section.PantographElement2 > 0) Approach(section.PantographHeight2, section.PantographCommand2, 1.0);
    }
}

// Wheels roll only while the traction step reports ready (1) and the game is not paused.
void RollWheels() {
    if (TractionStepReady.load() != 1 || Paused()) return;
    for (int32_t i = 1; i <= WheelsetCount; ++i) Wheelsets[i].RolledDistance += Wheelsets[i].WheelSpeed / TicksPerSecond;
}

// Rebuilt from zero each tick as the sum over wagon groups 1 to WagonGroupCount.
void SumWagonBrakeForce() {
    WagonsBrakeForce = 0.0;
    for (int32_t i = 1; i <= WagonGroupCount; ++i) {
        const BrakeUnit& group = WagonGroups[i];
        WagonsBrakeForce += CalcWagonBrakeForce(group.BrakeRating, group.BrakeCylinder.Pressure, TrainSpeedAbsKmh,
                                                CastIronShoeShare, CompoundPercent);
    }
}

// These override the computed forces while the train moves faster than 0.1 m/s. With 3 wagons, the
// loco force becomes 1600 and the wagon force 200.
void ApplyCrashBraking() {
    if (CrashLevel == 1.0f && TrainSpeedAbsMs > 0.1) LocoBrakeForce = (WagonsAmount + 1) * 400.0;
    if (LastWagonDerailed && TrainSpeedAbsMs > 0.1) WagonsBrakeForce = (WagonsAmount + 1) * 50.0;
}

// Direction is +1 forward and -1 reversed. Only the head's pitch counts unless there are exactly
// two sections.
void SumLocoGradeForce() {
    double direction = 1 - 2 * LocoReversed;
    LocoGradeForce = -std::sin(HeadSection().SectionPitch) * SectionMass * direction * 9.8;
    if (SectionCount == 2) LocoGradeForce += -std::sin(LocoSections[2].SectionPitch) * SectionMass * direction * 9.8;
}

// The head advances by the tick distance, signed by route direction and reversal; this step is
// skipped while paused.
void MoveTrain() {
    LocoSection& head = HeadSection();
    if (!Paused()) {
        MoveAlongTrack(head.PosX, head.PosY, head.PosZ, Route, CurrentTrackElement, head.SectionPitch,
                       head.SectionHeading, RouteDirection * TickDistance * (1 - 2 * LocoReversed));
    }
    // This zero-distance call runs every tick, paused or not, with the head where it stands.
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, Route, CurrentTrackElement, head.SectionPitch,
                   head.SectionHeading, 0.0);
}

// Uncoupled wagons count as zero. With the EPT trouble at 1 the count collapses to 1 (10 wagons
// give 10 - 9 = 1).
void FollowEptCurrent() {
    int32_t wagons = WagonsAmount * WagonsCoupled;
    double target = FifthOfProduct(wagons - (wagons - 1) * TroubleState(TroubleEptDown), EptCommand * EptPowerOn);
    Approach(EptCurrent, target, 3);
}

// Later checks win, so green beats yellow, yellow beats red and red beats no code. A reversed cab
// gets no code unless a code trouble forces one.
void ApplyCabSignalTroubles() {
    if (TroubleState(TroubleNoCode) == 1 || LocoReversed == 1) AlsnTrackCode = 0;
    if (TroubleState(TroubleCodeRed) == 1) AlsnTrackCode = 1;
    if (TroubleState(TroubleCodeYellow) == 1) AlsnTrackCode = 2;
    if (TroubleState(TroubleCodeGreen) == 1) AlsnTrackCode = 3;
}

// Plain track leaves Perestuk and RailLength unchanged. Markers ±2000 set Perestuk to 0 and any
// other marker sets it to 1. The listed markers set 50 m rails; all others set 25 m.
void FollowRailJoints() {
    std::string marker = CurrentMarker();
    if (marker == "0") return;
    Perestuk = (marker == "2000" || marker == "-2000") ? 0 : 1;
    static const char* const LongRails[] = {"1000", "-1000", "-750", "750", "1+22", "1-22", "-500", "500"};
    RailLength = 25;
    for (const char* longRail : LongRails)
        if (marker == longRail) RailLength = 50;
}

// Called once per tenth second, so each call adds 0.1 s of game time. A console hour request of 7
// sets the clock to 25200 s.
void AdvanceClock() {
    if (!Paused()) GameClockSeconds += 0.1;
    if (console::hour > 0) {
        GameClockSeconds = console::hour * 3600.0;
        console::hour = 0;
    }
    // For example, 3725.3 s gives 01:02:05. The wrap check comes after this breakdown, so the
    // first value past 86400 shows as hour 24 once.
    Hour = static_cast<int32_t>(std::trunc(GameClockSeconds / 3600));
    Minute = static_cast<int32_t>(std::trunc(GameClockSeconds / 60)) - 60 * Hour;
    Second = static_cast<int32_t>(std::trunc(GameClockSeconds)) - 3600 * Hour - 60 * Minute;
    // Past midnight the clock starts again at one second, not at zero.
    if (GameClockSeconds > 86400) GameClockSeconds = 1.0;
    HourText = TwoDigits(Hour);
    MinuteText = TwoDigits(Minute);
    SecondText = TwoDigits(Second);
}

// HornRange counts down one per call. The whistle raises it to at least 300 and the horn sets it
// to 500, so the sound lasts that many calls after the button is released.
void SoundHorn() {
    if (WhistleOn == 1 && HornRange < 300) HornRange = 300;
    if (HornOn == 1) HornRange = 500;
    if (HornRange > 0) HornRange -= 1;
}

// Setting console::d to 1 disables the test. There is a 10 km/h margin: with a limit of 60, any
// speed over 70 raises CrashLevel by 0.1 per call (once a second), reaching 1 after ten calls. A
// limit of 0 or a missing element means no limit. The tail is checked only when the head is within
// its limit and the wagons are coupled.
void TestOverspeed() {
    bool overspeed = false;
    if (console::d != 1) {
        const TrackElement* head = DrivenElement(CurrentTrackElement);
        const TrackElement* tail = DrivenElement(TailTrackElement);
        int16_t limit = head ? head->SpeedLimit : 0;
        int16_t tailLimit = tail ? tail->SpeedLimit : 0;
        if (limit > 0 && TrainSpeedAbsKmh - 10 > limit) {
            CrashLevel = std::min(1.0f, CrashLevel + 0.1f);
            overspeed = true;
        } else if (tailLimit > 0 && TrainSpeedAbsKmh - 10 > tailLimit && WagonsCoupled == 1) {
            LastWagonDerailed = 1;
            overspeed = true;
        }
    }
    // Slowing down before the level reaches 1 forgives the overspeed.
    if (!overspeed && CrashLevel < 1) CrashLevel = 0;
}

// The console id is mapped through CircuitElementIndex, where slot 0 means unknown. The request is
// cleared whether or not the element was found.
void ReportConsoleElement() {
    if (console::elem <= 0) return;
    int32_t slot = CircuitElementIndex[console::elem];
    if (slot == 0 || slot >= static_cast<int32_t>(CircuitElements.size())) {
        qb::AddStringToConsole("Element Not found");
    } else {
        const CircuitElement& e = CircuitElements[slot];
        std::string line = "Opened=" + std::to_string(e.Closed) + ", Prev=" + std::to_string(e.FeedingId) +
                           " R=" + std::to_string(e.Load) + " DependZ=" + std::to_string(e.MakeCoilId) +
                           " DependO=" + std::to_string(e.BreakCoilId) + " Sw=" + std::to_string(e.ControlId) +
                           " U=" + std::to_string(static_cast<int>(e.SupplyMark)) +
                           " I=" + std::to_string(static_cast<int>(e.ReturnMark));
        qb::AddStringToConsole(line.c_str());
    }
    console::elem = 0;
}

// Movement is detected by a change in x+y. The cursor is then fully shown at 250 and fades by 5
// per call (once a second) down to 10.
void FollowMouse() {
    QbPoint mouse = qb::GetMousePos();
    int16_t sum = static_cast<int16_t>(mouse.x + mouse.y);
    if (sum != MouseCoordinateSum) {
        MouseCoordinateSum = sum;
        CursorAlpha = 250;
    } else if (CursorAlpha > 10) {
        CursorAlpha -= 5;
    }
}

}  // namespace

// The jolt troubles are cleared here, so one lasts until the next tenth-second block.
void RunTenthSecondBlock() {
    ShiftTrackPoints();
    for (int jolt : {TroubleJoltNz, TroubleJoltVp, TroubleSideJolt})
        if (TroubleState(jolt) > 0) SetTroubleState(jolt, 0);
    // The model animation frame cycles through 0 to 8.
    ModelAnimationFrame = ModelAnimationFrame < 8 ? ModelAnimationFrame + 1 : 0;
    if (LptPanelActive > 0) ScanPanel();
    AdvanceClock();
    if (IsWriteStrip) WriteJournal();
    UpdateSoundEvents();
    RequestStep(StepRequestB);
    FollowRailJoints();
    if (RainIntensity < RainTarget) ++RainIntensity;
    if (RainIntensity > RainTarget) --RainIntensity;
    ScreenMessageAlpha = ScreenMessageAlpha >= 0 ? static_cast<int16_t>(ScreenMessageAlpha - 2) : int16_t{0};
    SoundHorn();
    UpdateWiperAndRain();
    ExchangeWithReceiver();
    // Cars are placed only in view mode 0, with the eye shift between -1 and 2.2.
    if (CabEyeLateralShift > -1 && CabEyeLateralShift < 2.2 && ViewMode == 0) PlaceTrainCars(0);
    // A flat battery loses the cab signal's code.
    const LocoSection& head = HeadSection();
    if (Random(10) + head.BatteryVoltage < 31 && head.BatteryCurrent < 0) AlsnTrackCode = 0;
}

void RunSecondBlock() {
    if (MultiPlayer) NetSendPosition();
    RequestStep(StepRequestA);
    FindSignalAhead();
    FramesPerSecond = qb::GetFPS();
    TestOverspeed();
    ReportConsoleElement();
    FollowMouse();
}

// Perestuk is reset every five seconds; FollowRailJoints sets it again on marked elements.
void RunFiveSecondBlock() {
    Perestuk = 0;
    if (MultiPlayer)
        UpdateSignalAhead();
    else
        UpdateSignalAspects();
    // Cab animations step by frames: fewer frames a second, larger steps.
    if (OpenCabView == 0) AnimationFrameFactor = 850.0f / static_cast<float>(std::max(FramesPerSecond, 0) + 1);
}

// s is +1 unless TickDistance is below -0.0001, so a standing train counts as moving forward.
// Resistances and brakes always act against s.
void StepLongitudinalDynamics() {
    const double v = TrainSpeedAbsKmh;
    const double q = WagonMass;
    const int32_t n = WagonsAmount;
    const double c = WagonsCoupled ? 1.0 : 0.0;
    const double s = (TickDistance + 0.0001) / std::fabs(TickDistance + 0.0001);

    // At 100 km/h the factor is 1.9+0.8+2.5 = 5.2. Two sections of 100 t then give 5.2·200·0.0098
    // ≈ 10.2 kN.
    LocoResistanceForce = (1.9 + 0.008 * v + 0.00025 * v * v) * SectionMass * SectionCount * 0.0098;

    // Running resistance per ton of the wagons; nothing to resist without
    // wagons or without their mass.
    WagonsResistanceForce = 0.0;
    if (n > 0 && q > 0) {
        double w;
        if (Freight == 1) {
            // q/4 is the load per axle. For freight at 80 km/h with q = 80: w = 0.7 + 23/20 =
            // 1.85, so 50 wagons resist with 50·1.85·80·0.0098 ≈ 72.5 kN.
            w = 0.7 + (3.0 + 0.09 * v + 0.002 * v * v) / (q / 4);
        } else {
            w = 0.7 + (8.0 + 0.16 * v + 0.0023 * v * v) / (q / 4);
            // Air-conditioned coaches draw power through the train line.
            if (v > 30 && LocomotiveType != 3154 && LocomotiveType != 3159 && !Winter && !NightFlag) {
                ConditionedWagonShare = 2.0 * WagonsWithCondition / (n + 1);
                w += 136 * ConditionedWagonShare / (q * v / 4);
            }
        }
        WagonsResistanceForce = n * w * q * 0.0098;
    }

    double drivingForce = std::fabs(c * WagonsGradeForce + LocoGradeForce + LocoTractionForce);
    double holdingForce = c * WagonsResistanceForce + LocoResistanceForce + LocoBrakeForce + c * WagonsBrakeForce;
    // At a standstill (below 0.02 m/s), if the driving forces cannot overcome the holding forces,
    // all net forces and the speed are pinned to zero.
    if (TrainSpeedAbsMs < 0.02 && drivingForce < holdingForce) {
        LocoNetForce = 0.0;
        WagonsNetForce = 0.0;
        TrainSpeedMs = 0.0;
    } else {
        LocoNetForce = LocoTractionForce + LocoGradeForce - (LocoResistanceForce + LocoBrakeForce) * s;
        WagonsNetForce = c * (WagonsGradeForce - (WagonsResistanceForce + WagonsBrakeForce) * s);
    }

    // The couplers stretch while the locomotive pulls and close up while the
    // cars push, by the previous tick's acceleration.
    if (n * c > 0) {
        // Slack moves by a tenth of the previous acceleration and stays within 0 to
        // CouplerSlackMax.
        float step = static_cast<float>(std::fabs(Acceleration) / 10);
        if (WagonsNetForce > LocoNetForce) {
            if (CouplerSlack > 0) CouplerSlack = std::max(0.0f, CouplerSlack - step);
        } else if (WagonsNetForce < LocoNetForce) {
            if (CouplerSlack < CouplerSlackMax) CouplerSlack = std::min(CouplerSlackMax, CouplerSlack + step);
        }
    }

    // kN / t = m/s2. A train of no mass does not accelerate.
    double mass = c * weight + static_cast<double>(SectionMass) * SectionCount;
    Acceleration = mass > 0 ? (c * WagonsNetForce + LocoNetForce) / mass : 0.0;
    if (!Paused()) TrainSpeedMs += Acceleration / TicksPerSecond;

    // Running into the uncoupled cars: gently couples them, too fast crashes.
    if (n > 0) {
        const LocoSection& last = TailSection();
        // This is the plan distance from the tail section to the first wagon.
        CouplingDistance = static_cast<float>(std::hypot(last.PosX - Wagons[1].X, last.PosY - Wagons[1].Y));
        // Coupling happens when the tail is within half a section plus half a wagon and moving
        // toward the wagons. The speed tested is the previous tick's. Above 7 km/h the train
        // crashes, otherwise it couples; the speed is zeroed either way.
        if (WagonsCoupled == 0 && CouplingDistance < (SectionLength + WagonLength) * 0.5f &&
            (1 - 2 * LocoReversed) * TickDistance < 0) {
            if (TrainSpeedAbsKmh > 7)
                CrashLevel = 1.0f;
            else
                WagonsCoupled = 1;
            TrainSpeedMs = 0.0;
        }
    }

    if (console::speed != 0) {
        // The console sets the speed in km/h; 36 gives 10 m/s.
        TrainSpeedMs = console::speed / 3.6;
        console::speed = 0;
    }

    // These derived values feed the next tick's MoveTrain and the tests that follow.
    TickDistance = TrainSpeedMs / TicksPerSecond;
    TrainSpeedAbsMs = std::fabs(TrainSpeedMs);
    TrainSpeedKmh = 3.6 * TrainSpeedMs;
    TrainSpeedAbsKmh = std::fabs(TrainSpeedKmh);
    if (!Paused()) Odometer += TickDistance;
}

void TestCollisions() {
    const LocoSection& head = HeadSection();
    if (console::d != 1) {
        // The obstacle catch zone grows with speed: at 20 m/s it is 7 m per axis. An obstacle with
        // either coordinate at 0 is ignored.
        double bound = TrainSpeedAbsMs / 10 + 5;
        if (std::fabs(head.PosX - ObstacleX) < bound && std::fabs(head.PosY - ObstacleY) < bound && ObstacleX != 0 &&
            ObstacleY != 0)
            CrashLevel = 1.0f;
        if (TrafficTrain.CarCount >= 1 && TrafficTrain.CarCount <= MaxOtherTrainCars) {
            const Wagon& lastCar = TrafficTrain.Cars[TrafficTrain.CarCount];
            if (std::fabs(head.PosX - lastCar.X) < 3 && std::fabs(head.PosY - lastCar.Y) < 3) CrashLevel = 1.0f;
        }
    }
    // The kink applies even when console::d is 1. Each tick it turns the heading by the speed in
    // m/s, and above 60 km/h a random draw equal to 13 crashes the train.
    if (std::fabs(head.PosX - TrackKinkX) < 5 && std::fabs(head.PosY - TrackKinkY) < 5 && TrackKinkX != 0 &&
        TrackKinkY != 0) {
        HeadSection().SectionHeading -= TrainSpeedAbsMs;
        if (TrainSpeedAbsKmh > 60 && Random(750) == 13) CrashLevel = 1.0f;
    }
}

// Runs every tick while crashed or while the tail is derailed, so voltages and the code stay at
// zero. The pipe of the last wagon group is vented, but only when that index is valid.
void ApplyCrashEffects() {
    if (CrashLevel != 1.0f && !LastWagonDerailed) return;
    // The train pipe parts at the tail; a train without wagons has no tail
    // pipe to vent.
    if (WagonGroupCount >= 1 && WagonGroupCount < static_cast<int32_t>(WagonGroups.size()))
        ReservoirVent(WagonGroups[WagonGroupCount].BrakePipe, 25.0);
    HeadSection().LineVoltage = 0.0f;
    TailSection().LineVoltage = 0.0f;
    CatenaryVoltage = 0.0;
    AlsnTrackCode = 0;
}

// Holds a console jump target within 0 to TrackElementCount.
void ClampPendingJump() {
    if (console::goto_ < 0) console::goto_ = 0;
    if (console::goto_ > TrackElementCount) console::goto_ = TrackElementCount;
}

void RunProcessTick() {
    WagonsUncoupled = (WagonsCoupled == 0 && WagonsAmount > 0) ? 1 : 0;
    HandleInput();
    // TickInSecond runs from 0 to TicksPerSecond.
    TickInSecond = TickInSecond < TicksPerSecond ? TickInSecond + 1 : 0;
    AnimationPhase = AnimationPhase < TicksPerSecond ? AnimationPhase + 0.25f : 0.0f;
    ApplyJolts();
    SmoothView();

    TenthTickCounter += 1;
    // With 100 ticks per second, the tenth-second block runs every 10 ticks.
    if (TenthTickCounter == TicksPerSecond / 10) {
        RunTenthSecondBlock();
        TenthTickCounter = 0;
    }
    SmoothPantographs();
    RollWheels();
    RequestStep(StepRequestC);
    SumWagonBrakeForce();
    ApplyCrashBraking();
    SumLocoGradeForce();
    MoveTrain();
    if (MultiPlayer)
        StepPartnerTrain();
    else
        StepTraffic();
    TestCollisions();

    // This counter runs from 0 to TicksPerSecond, so the block runs once every TicksPerSecond+1
    // ticks; the five-second block likewise runs every 5·TicksPerSecond+1 ticks.
    if (SecondTickCounter == TicksPerSecond) {
        RunSecondBlock();
        SecondTickCounter = 0;
    } else {
        SecondTickCounter += 1;
    }
    if (FiveSecondTickCounter == 5 * TicksPerSecond) {
        RunFiveSecondBlock();
        FiveSecondTickCounter = 0;
    } else {
        FiveSecondTickCounter += 1;
    }

    StepLongitudinalDynamics();
    FollowEptCurrent();
    // The control voltage follows 1.15 times the head battery voltage times BatteryCharging, less
    // 2 × EptCurrent.
    Approach(ControlVoltage, 1.15 * HeadSection().BatteryVoltage * BatteryCharging - 2 * EptCurrent, 3);
    qb::ProcessConsole();
    // The jump itself is made by the circuit step under the state mutex;
    // here a target beyond the track is held at its last element.
    ClampPendingJump();
    ApplyCabSignalTroubles();
    if (!Paused()) HandleTroubleEntry();
    // Any change in crash level, whether a rise or the reset to 0, sets the VP jolt trouble to 2.
    // ApplyJolts acts only on state 1, and the tenth-second block clears it.
    if (CrashLevel != LastCrashLevel) {
        LastCrashLevel = CrashLevel;
        SetTroubleState(TroubleJoltVp, 2);
    }
    ApplyCrashEffects();
}

void ResetProcessTick() {
    // Clears anything written to the spare section, so it does not carry over into a new run.
    SpareSection = LocoSection();
}

void OnEngineProcess() {
    // The whole tick holds StateMutex, so other holders of the mutex never see a half-finished
    // tick.
    std::lock_guard lock(StateMutex);
    RunProcessTick();
}
