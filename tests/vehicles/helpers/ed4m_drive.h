// The ED4m driven headless on the direct-current twin of the sample route,
// from the unit as it loads: pantographs up, breaker on, safety devices and
// EPT on, doors closed, reverser forward, the controller up to full
// traction and above 50 km/h, the electric brake, then the train brake with
// EPT to a stop and the release. The drive is the ED4m's row in the run
// table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/ed4m/ed4m.h"

namespace ed4m_drive {

using Keys = std::vector<int32_t>;

inline float Level() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Force() { return WheelsetCount >= 1 ? Wheelsets[1].TractionForce : 0.0f; }

// What the run saw on the way, kept by its EveryTick.
struct Watch {
    double TopVoltage = 0.0;
    float TopLevel = 0.0f;
    bool AllBogiesPulling = false;   // every bogie enabled and forward under traction
    bool ElectricBrakeSeen = false;  // the motors braking on the move
    bool CarsBrakedByEpt = false;    // the cars' cylinders filled with EPT on
};

inline drive::Run Ed4mRun(Watch& watch) {
    drive::Run run;
    run.Name = "ed4m";
    run.Settings = drive::SettingsLines({.Type = 3154, .Number = "163", .RoutePath = "sample_dc",
                                         .WagonsWithCondition = 2, .BrakePressureOn100 = 50, .WheelDiameter = 1050,
                                         .Professional = false});
    run.Seed = 4;
    run.EveryTick = [&watch] {
        watch.TopVoltage = std::max(watch.TopVoltage, Ed4mPantographVoltage);
        watch.TopLevel = std::max(watch.TopLevel, Level());
        if (Level() > 1.0f && BogieCount == 4) {
            bool all = true;
            for (int32_t b = 1; b <= BogieCount; ++b)
                all = all && Bogies[static_cast<std::size_t>(b)].DriveMode == 1 &&
                      Bogies[static_cast<std::size_t>(b)].Direction == 1;
            watch.AllBogiesPulling = watch.AllBogiesPulling || all;
        }
        if (Level() < 0.0f && Force() < -1.0f && TrainSpeedAbsKmh > 5.0) watch.ElectricBrakeSeen = true;
        if (EptPowerOn == 1 && WagonGroupCount >= 1 && WagonGroups[1].BrakeCylinder.Pressure > 1.0f)
            watch.CarsBrakedByEpt = true;
    };
    run.Reflexes = [] { return drive::Watchful(); };
    run.Script = {
        {"settle", {}, 1.0},
        // The traffic train ahead would hold the signals at red-yellow.
        {"traffic train sent away (Ctrl, keypad 6 9)",
         {},
         2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"pantographs up (Shift+O)", {VkShift, 'O'}, 0.2},
        {"line voltage", {}, 5.0, [] { return Ed4mPantographVoltage > 3.0; }},
        {"main breaker on (Shift+P)", {VkShift, 'P'}, 0.2},
        {"safety devices on (Shift+N)", {VkShift, 'N'}, 0.2},
        {"EPT on (Shift+V)", {VkShift, 'V'}, 0.2},
        {"doors closed, left (T)", {'T'}, 0.2},
        {"doors closed, right (Y)", {'Y'}, 0.2},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }},
        {"reverser forward (W)", {'W'}, 0.5, [] { return Bogies[1].Direction == 1; }},
        {"controller up to 5 (A)", {'A'}, 4.0, [] { return Ed4mControllerPosition == 5; }},
        {"run above 50 km/h", {}, 180.0, [] { return TrainSpeedAbsKmh > 52.0; }},
        {"controller to the electric brake, -3 (D)", {'D'}, 4.0, [] { return Ed4mControllerPosition == -3; }},
        {"electric brake", {}, 6.0},
        {"controller back to 0 (A)", {'A'}, 3.0, [] { return Ed4mControllerPosition == 0; }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.8; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
    run.DriveAgainFrom = 12;  // the controller up
    return run;
}

// What the ED4m's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 50.0, "the train never ran above 50 km/h");
    expect(watch.TopVoltage > 3.2, "the line voltage rose only to " + std::to_string(watch.TopVoltage) + " kV");
    expect(watch.TopLevel >= 9.0f, "the traction level rose only to " + std::to_string(watch.TopLevel));
    expect(watch.AllBogiesPulling, "the bogies of both motor cars never pulled together");
    expect(watch.ElectricBrakeSeen, "the electric brake never braked the motors");
    expect(watch.CarsBrakedByEpt, "the cars never braked with EPT");
    return faults;
}

}  // namespace ed4m_drive
