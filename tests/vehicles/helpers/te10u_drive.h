// The 2TE10U driven headless on the sample route from cold (Professional 1):
// the hand brakes off and the front end cock shut, both fuel pumps on
// (Shift+O, Shift+P), the reverser forward (W), one tap of each start button
// (J, K) that cranks each diesel until it fires, the traction switch, the
// safety device and the brake valve cut in (Shift+U, Shift+N, Shift+L),
// notches up to 15 to above 40 km/h, then the train brake applied to a stop
// and released. The drive is the 2TE10U's row in the run table
// (vehicle_runs.h).
#pragma once

#include <algorithm>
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
#include "vehicles/te10u/te10u.h"

namespace te10u_drive {

// Kept by the run's EveryTick.
struct Watch {
    bool BothRan = false;    // both diesels fully running at once
    float FuelUsed = 0.0f;   // kg burnt by both sections since the start
    int CrankTicks1 = 0;     // ticks from section 1's tap to its firing
    bool Cranking1 = false;
    bool EpkDroppedMoving = false;
};

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Notch() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }

// The driver answers the vigilance device and the EPK's whistle, and leaves
// under a red-yellow code with its button.
inline std::vector<int32_t> Watchful(std::vector<int32_t> keys) {
    if (VigilanceAlarm == 1 || EpkHeld == 0) keys.push_back(VkZ);
    if (LocoSignalLamp == LampRedYellow) keys.push_back(VkM);
    return keys;
}

// The train brake to service: the brake's samples start there.
constexpr int FirstBrakeStep = 16;

inline drive::Run Te10uRun(Watch& watch) {
    using Keys = std::vector<int32_t>;
    drive::Run run;
    run.Name = "te10u_001";
    run.Seed = 21;
    run.Settings = {"LocomotiveType=21014", "LocNum=001", "Route=1",           "RoutePath=sample",
                    "Lang=Russian.lng",    "Hour=10",          "Minute=0",          "StartMeter=5",
                    "WagonsAmount=5",      "WagsName=pass",    "Freight=0",         "BrakePressureOn100=33",
                    "ChargingPressure=5.0", "TMPressure=5.0",  "TMdensity=1.0",     "Adhesion=0.25",
                    "CompoundPercent=0.5", "WheelDiametr=1050", "SpeedometerWearFactor=1", "Professional=1",
                    "NoAir=0",             "scenery=0",        "IsWriteStrip=1",    "student=test"};
    run.EveryTick = [&watch] {
        watch.BothRan = watch.BothRan || (Te10uDieselState[1] == 1.0f && Te10uDieselState[2] == 1.0f);
        float fuel = 0.0f;
        for (int32_t s = 1; s <= SectionCount; ++s) fuel += LocoSections[static_cast<std::size_t>(s)].EnergyTotal;
        watch.FuelUsed = fuel;
        if (Te10uStartCounter[1] > 0 && Te10uDieselState[1] == 0.0f) watch.Cranking1 = true;
        if (watch.Cranking1 && Te10uDieselState[1] == 0.0f) ++watch.CrankTicks1;
        if (Te10uDieselState[1] > 0.0f) watch.Cranking1 = false;
        watch.EpkDroppedMoving = watch.EpkDroppedMoving || (EpkHeld == 0 && TrainSpeedAbsKmh > 5.0);
    };
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return Keys{};
         }},
        // In free driving a traffic train runs ahead and holds the signals
        // at red: the instructor sends it away (Ctrl, keypad 6 9).
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"fuel pump 1 on (Shift+O)", {VkShift, 'O'}, 0.3},
        {"fuel pump 2 on (Shift+P)", {VkShift, 'P'}, 0.3},
        {"reverser forward (W)", {'W'}, 0.3, [] { return Bogies[1].Direction == 1; }},
        {"start button 1 tapped (J)", {'J'}, 0.15},
        {"start button 2 tapped (K)", {'K'}, 0.15},
        {"both diesels crank, fire and run up", {}, 25.0,
         [] { return Te10uDieselState[1] == 1.0f && Te10uDieselState[2] == 1.0f; }},
        {"traction switch on (Shift+U)", {VkShift, 'U'}, 0.3},
        {"safety device on (Shift+N)", {VkShift, 'N'}, 0.3},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }, [] { return Watchful({}); }},
        {"notch up to 15 (Q)", {}, 2.0, [] { return Notch() == 15.0f; }, [] { return Watchful({'Q'}); }},
        {"run above 40 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 42.0; }, [] { return Watchful({}); }},
        {"notch back to 0 (E)", {}, 2.0, [] { return Notch() == 0.0f; }, [] { return Watchful({'E'}); }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; },
         [] { return Watchful({VkQuote}); }},
        {"stopping", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }, [] { return Watchful({}); }},
        {"brake released (;)", {}, 120.0, [] { return TrainBrakeHandle == 1 && BrakePipe() > 4.8; },
         [] { return Watchful(TrainBrakeHandle > 1 ? Keys{VkSemicolon} : Keys{}); }},
    };
    run.DriveAgainFrom = 13;  // the notch up
    return run;
}

// What a 2TE10U drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    if (!watch.BothRan) faults.push_back("the two diesels never ran together");
    // The tap starts the counter; it passes 90 after nine seconds and the
    // next 1 Hz step fires the diesel.
    if (watch.CrankTicks1 < 9 * 40 || watch.CrankTicks1 > 11 * 40)
        faults.push_back("diesel 1 cranked for " + std::to_string(watch.CrankTicks1) + " ticks");
    if (drive::TopSpeed(result) <= 40.0) faults.push_back("the train never ran above 40 km/h");
    if (watch.EpkDroppedMoving) faults.push_back("the EPK dropped while the train was moving");
    double lowest = 10.0;
    for (const drive::Sample& sample : result.Samples)
        if (sample.Step >= FirstBrakeStep) lowest = std::min(lowest, sample.BrakePipe);
    if (lowest >= 4.5) faults.push_back("the brake pipe did not fall under the brake: " + std::to_string(lowest));
    if (result.Samples.empty() || result.Samples.back().BrakePipe <= 4.8)
        faults.push_back("the brake pipe did not recover");
    if (watch.FuelUsed <= 0.5f) faults.push_back("the diesels burnt " + std::to_string(watch.FuelUsed) + " kg of fuel");
    return faults;
}

}  // namespace te10u_drive
