// The ChS8 driven from the keyboard on the sample route: from the running
// order it is left in, both pantographs up and both main breakers closed,
// notching both sections together above 60 km/h watching the ammeter, the
// rheostatic brake and then the train brake to a stop, released again. The
// drive is the ChS8's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/chs8/logic.h"

namespace chs8_drive {

using Keys = std::vector<int32_t>;
constexpr int32_t KeyPeriod = 190;

inline bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
inline float Tap(int s) { return SectionCount >= s ? LocoSections[static_cast<std::size_t>(s)].TapPosition : 0.0f; }
inline float MotorCurrent() { return RecordOrEmpty(Wheelsets, 1).ArmatureCurrent; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline bool ElectricBraking() {
    for (int b = 1; b <= BogieCount; ++b)
        if (Bogies[static_cast<std::size_t>(b)].ElectricBrake != 1) return false;
    return BogieCount == 4;
}

// What the drive saw tick by tick.
struct Watch {
    float TopTap = 0.0f;
    float WidestTapGap = 0.0f;  // between the two sections' tap changers
    bool BothBreakersClosed = false;
    bool FirstBreakerDropped = false;
    bool ElectricBrakeSeen = false;
    double SpeedWhenBraking = 0.0, SpeedAfterElectricBrake = 0.0;
};

inline drive::Run Chs8Run(Watch& watch) {
    drive::Run run;
    run.Name = "chs8";
    run.Settings = drive::SettingsLines({.Type = 812, .Wagons = 12, .WheelDiameter = 1200, .Professional = false});
    run.Seed = 3;
    run.EveryTick = [&watch] {
        watch.TopTap = std::max(watch.TopTap, Tap(1));
        watch.WidestTapGap = std::max(watch.WidestTapGap, std::fabs(Tap(1) - Tap(2)));
        if (Closed(chs8::MainBreaker1) && Closed(chs8::MainBreaker2)) watch.BothBreakersClosed = true;
        if (watch.BothBreakersClosed && !Closed(chs8::MainBreaker1)) watch.FirstBreakerDropped = true;
        if (ElectricBraking()) watch.ElectricBrakeSeen = true;
    };
    run.Reflexes = [] { return drive::Vigilant(); };
    run.Script = {
        {"settle", {}, 1.0},
        {"traffic train sent away (Ctrl, keypad 6 9)",
         {},
         2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"EPK key in (Shift+N)", {VkShift, 'N'}, 0.2},
        {"train brake to running position (')", {VkQuote}, 0.1},
        {"compressors of section 1 (Shift+R)", {VkShift, 'R'}, 0.2},
        {"compressors of section 2 (Shift+C)", {VkShift, 'C'}, 0.2},
        {"pantograph (Shift+O)", {VkShift, 'O'}, 0.2},
        {"pantograph (Shift+I)", {VkShift, 'I'}, 0.2},
        {"pantographs on the wire", {}, 15, [] { return Closed(11) && Closed(12); }},
        {"main breakers' switch (Shift+P)", {VkShift, 'P'}, 0.2},
        {"wait", {}, 1},
        {"main breakers on (K)", {'K'}, 5, [] { return Closed(chs8::MainBreaker1) && Closed(chs8::MainBreaker2); }},
        {"auxiliaries running", {}, 5},
        {"reverser forward (W)", {'W'}, 0.2},
        {"notch up watching the ammeter (Q)",
         {},
         120,
         [] { return TrainSpeedAbsKmh > 65.0; },
         [] { return Tap(1) < 32.0f && MotorCurrent() < 1100.0f ? Keys{'Q'} : Keys{}; }},
        {"tap changers settle on a position",
         {},
         5,
         [] { return chs8::Chs8TapMotorPhase1 == 10 || chs8::Chs8TapMotorPhase1 == 30; }},
        {"tap changers to zero (E)", {'E'}, 40, [] { return Tap(1) == 0.0f && Tap(2) == 0.0f; }},
        {"controller back", {}, 1},
        {"rheostatic brake (period held)",
         {},
         30,
         [&watch] {
             if (watch.SpeedWhenBraking == 0.0) watch.SpeedWhenBraking = TrainSpeedAbsKmh;
             return TrainSpeedAbsKmh < 50.0;
         },
         [] { return Keys{KeyPeriod}; }},
        {"handle back", {}, 1, [&watch] {
             watch.SpeedAfterElectricBrake = TrainSpeedAbsKmh;
             return true;
         }},
        {"service brake (' to notch 5)", {}, 3, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 60, [] { return BrakePipe() < 3.6; }},
        {"lap (;)", {}, 2, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 240, [] { return TrainSpeedAbsKmh < 0.1; }},
        {"release (; to notch 1)", {}, 3, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120, [] { return BrakePipe() > 4.9; }},
    };
    run.DriveAgainFrom = static_cast<std::size_t>(
        std::find_if(run.Script.begin(), run.Script.end(),
                     [](const drive::Step& step) { return std::string(step.What).starts_with("notch up"); }) -
        run.Script.begin());
    return run;
}

// What the ChS8's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(watch.BothBreakersClosed, "the main breakers never closed together");
    expect(!watch.FirstBreakerDropped, "section 1's main breaker opened on the way");
    expect(watch.TopTap >= 20.0f, "the tap changers rose only to " + std::to_string(watch.TopTap));
    expect(watch.WidestTapGap <= 0.5f, "the two tap changers drifted " + std::to_string(watch.WidestTapGap) + " apart");
    expect(watch.ElectricBrakeSeen, "the rheostatic brake never took all four bogies");
    expect(watch.SpeedAfterElectricBrake < watch.SpeedWhenBraking - 10.0, "the rheostatic brake did not slow the train");
    return faults;
}

}  // namespace chs8_drive
