// The M62 driven headless on the sample route from cold (Professional 1),
// as a driver who finds it as it stood and follows the hint line: the hand
// brakes off and the front end cock shut, the fuel pump primed, the diesel
// started, the switches on, the reverser forward, up to the top notch and
// above 40 km/h, then the train brake applied to a stop and released. The
// drive is the M62's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/m62/m62.h"

namespace m62_drive {

// The fuel burnt since the start, kg; kept by the run's EveryTick.
struct Watch {
    float FuelUsed = 0.0f;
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

inline std::vector<std::string> M62Settings() {
    return {"LocomotiveType=1462", "LocNum=001",        "Route=1",           "RoutePath=sample",
            "Lang=Russian.lng",    "Hour=10",           "Minute=0",          "StartMeter=5",
            "WagonsAmount=5",      "WagsName=pass",     "Freight=0",         "BrakePressureOn100=33",
            "ChargingPressure=5.0", "TMPressure=5.0",   "TMdensity=1.0",     "Adhesion=0.25",
            "CompoundPercent=0.5", "WheelDiametr=1050", "SpeedometerWearFactor=1", "Professional=1",
            "NoAir=0",             "scenery=0",         "IsWriteStrip=1",    "student=test"};
}

inline drive::Run M62Run(Watch& watch) {
    using Keys = std::vector<int32_t>;
    drive::Run run;
    run.Name = "m62";
    run.Seed = 62;
    run.Settings = M62Settings();
    run.EveryTick = [&watch] { watch.FuelUsed = SectionCount >= 1 ? LocoSections[1].EnergyTotal : 0.0f; };
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return Keys{};
         }},
        {"fuel pump on (Shift+P)", {VkShift, 'P'}, 0.3},
        {"priming", {}, 15.0, [] { return M62FuelPrime > 9.0f; }},
        {"start button held until the diesel runs (K)", {'K'}, 8.0, [] { return M62DieselState == 1.0f; }},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"traction switch on (Shift+U)", {VkShift, 'U'}, 0.3},
        {"safety device on (Shift+N)", {VkShift, 'N'}, 0.3},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {'W'}, 0.3, [] { return Bogies[1].Direction == 1; }},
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
    run.DriveAgainFrom = 10;  // the notch up
    return run;
}

// What the M62's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    if (drive::TopSpeed(result) <= 40.0) faults.push_back("the train never ran above 40 km/h");
    // The brake pipe fell under the service application and recovered (it
    // rises from empty at the cold start, so only the samples from the
    // brake on count).
    const int service = 13;  // "train brake to service"
    double lowest = 10.0;
    for (const drive::Sample& sample : result.Samples)
        if (sample.Step >= service) lowest = std::min(lowest, sample.BrakePipe);
    if (lowest >= 4.5) faults.push_back("the brake pipe did not fall under the brake: " + std::to_string(lowest));
    if (result.Samples.empty() || result.Samples.back().BrakePipe <= 4.8)
        faults.push_back("the brake pipe did not recover");
    if (watch.FuelUsed <= 0.5f) faults.push_back("the diesel burnt " + std::to_string(watch.FuelUsed) + " kg of fuel");
    int fastest = 0;
    for (const drive::RecordedLine& line : drive::RecordedLines(result.Recording)) fastest = std::max(fastest, line.Speed);
    if (fastest < 40) faults.push_back("the trip recording's top speed is " + std::to_string(fastest) + " km/h");
    return faults;
}

}  // namespace m62_drive
