// The ChS4 driven from the keyboard on the sample route, from the running
// order it is left in to a run above 60 km/h and a stop with the train
// brake: every control moved by its key, the driver watching the ammeter
// and the brake pipe as a person would. The drive and the checks over it are
// shared by the inline run and the run with the real simulation thread.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "state/input_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive.h"
#include "vehicles/chs4/chs4.h"
#include "dynamics/safety_epk.h"
#include "dynamics/safety_alsn.h"

namespace chs4_drive {

// Whether the main switch has opened at any tick since the first time it
// closed, and the bounds of the brake pipe; kept by the run's EveryTick.
struct Watch {
    bool MainSwitchClosed = false;
    bool MainSwitchDropped = false;
    double LowestPipe = 10.0;
};

inline bool MainSwitchClosed() { return CircuitElementById(6).Closed == 1; }
inline float MotorCurrent() {
    return std::max(RecordOrEmpty(Wheelsets, 1).ArmatureCurrent, RecordOrEmpty(Wheelsets, 6).ArmatureCurrent);
}
inline float TapPosition() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }

inline drive::Run Chs4Run(Watch& watch) {
    using Keys = std::vector<int32_t>;
    drive::Run run;
    run.Name = "chs4";
    run.Settings = {"LocomotiveType=523", "LocNum=001",       "Route=1",          "RoutePath=sample",
                    "Lang=Russian.lng",   "StartMeter=5",     "WagonsAmount=12",  "WagsName=pass",
                    "BrakePressureOn100=33", "ChargingPressure=5.0", "TMPressure=5.0", "TMdensity=1.0",
                    "Adhesion=0.25",      "CompoundPercent=0.5", "WheelDiametr=1250", "SpeedometerWearFactor=1",
                    "IsWriteStrip=1",     "Hour=10",          "Professional=0",   "student=test"};
    // Seeded so that the high-voltage chamber's grid contact, which opens
    // at random above 60 km/h and drops the main switch, stays shut.
    run.Seed = 3;
    run.EveryTick = [&watch] {
        if (MainSwitchClosed()) watch.MainSwitchClosed = true;
        if (watch.MainSwitchClosed && !MainSwitchClosed()) watch.MainSwitchDropped = true;
        watch.LowestPipe = std::min(watch.LowestPipe, BrakePipe());
    };
    // The vigilance alarm and the EPK's whistle (a new cab signal code to
    // acknowledge) are answered at once with the vigilance button.
    run.Reflexes = [] { return VigilanceAlarm != 0 || EpkHeld == 0 ? Keys{VkZ} : Keys{}; };
    run.Script = {
        {"settle", {}, 1.0},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"EPK key in (Shift+N)", {VkShift, 'N'}, 0.2},
        {"train brake to running position (')", {VkQuote}, 0.1},
        {"compressor 1 automatic (Shift+R)", {VkShift, 'R'}, 0.2},
        {"compressor 2 automatic (Shift+C)", {VkShift, 'C'}, 0.2},
        {"pantograph 2 up (Shift+O)", {VkShift, 'O'}, 0.2},
        {"fans on (Shift+F)", {VkShift, 'F'}, 0.2},
        {"pantograph on the wire", {}, 10, [] { return CircuitElementById(2).Closed == 1; }},
        {"control switch on (Shift+P)", {VkShift, 'P'}, 0.1},
        {"wait", {}, 0.5},
        {"main switch closing (Shift+P held)", {VkShift, 'P'}, 5, MainSwitchClosed},
        {"handle back", {}, 1.0},
        {"reverser forward (W)", {'W'}, 0.2},
        // Leaving under a restrictive cab signal takes the second button.
        {"vigilance before leaving (M)", {VkM}, 0.2},
        {"notch up watching the ammeter (Q)",
         {},
         150,
         [] { return TrainSpeedAbsKmh > 65.0; },
         [] { return TapPosition() < 32.0f && MotorCurrent() < 1100.0f ? Keys{'Q'} : Keys{}; }},
        // Released, the controller holds while the air motor finishes its
        // step; a reset started between positions stalls the motor, and its
        // slow-turning protection opens the main switch.
        {"tap changer settles on a position",
         {},
         5,
         [] { return chs4::TapDrivePhase == 10 || chs4::TapDrivePhase == 30; }},
        {"a moment on the position", {}, 1.0},
        // The brake-pipe relay cuts traction under a brake; with the tap
        // changer at zero the main switch stays closed.
        {"tap changer to zero (E)", {'E'}, 40, [] { return TapPosition() == 0.0f; }},
        {"controller back", {}, 0.5},
        {"service brake (' to notch 5)",
         {},
         3,
         [] { return TrainBrakeHandle == 5; },
         [] { return Keys{VkQuote}; }},
        {"pipe reduced by about 1.4 atm", {}, 60, [] { return BrakePipe() < 3.6; }},
        {"lap (;)", {}, 2, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 240, [] { return TrainSpeedAbsKmh < 0.1; }},
        {"release (; to notch 1)", {}, 3, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120, [] { return BrakePipe() > 4.9; }},
    };
    return run;
}

// What every drive of the ChS4 must show.
inline void ExpectDrivenAndStopped(const drive::Result& result, const Watch& watch) {
    EXPECT_EQ(result.FailedStep, "") << "the step that never reached its end";
    EXPECT_GT(drive::TopSpeed(result), 60.0) << "the train ran above 60 km/h";
    ASSERT_FALSE(result.Samples.empty());
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1) << "and stopped again";
    EXPECT_TRUE(watch.MainSwitchClosed);
    EXPECT_FALSE(watch.MainSwitchDropped) << "the main switch stayed closed";
    EXPECT_LT(watch.LowestPipe, 3.7) << "the brake pipe fell under the brake";
    EXPECT_GT(result.Samples.back().BrakePipe, 4.9) << "and recovered";
    EXPECT_EQ(result.BurntElements, 0);
    // The trip recording holds the run: speeds up to the top and a distance.
    std::vector<drive::RecordedLine> lines = drive::RecordedLines(result.Recording);
    ASSERT_FALSE(lines.empty()) << "no data lines in the trip recording";
    int topRecorded = 0;
    for (const drive::RecordedLine& line : lines) topRecorded = std::max(topRecorded, line.Speed);
    EXPECT_GT(topRecorded, 60);
    EXPECT_GT(lines.back().Distance, 300.0);
}

}  // namespace chs4_drive
