// The M62 driven headless on the sample route from cold (Professional 1)
// as its README section says (the block "m62_cold"): the hand brakes, the
// end cocks, the fuel pump primed, the diesel started, the switches on, the
// reverser forward under the red-yellow code with M held, notches up and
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
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/m62/m62.h"

namespace m62_drive {

// The fuel burnt since the start, kg; kept by the run's EveryTick.
struct Watch {
    float FuelUsed = 0.0f;
};

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Notch() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }

// The M62 from cold as its README section drives it (the block "m62_cold"
// of README.md): the round of the plan, the start, 45 km/h and a stop on
// the train brake.
inline drive::Run M62ReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("m62_cold"), 62).Run;
    run.Name = "m62";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] { watch.FuelUsed = SectionCount >= 1 ? LocoSections[1].EnergyTotal : 0.0f; };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold A");
    return run;
}

// What the M62's drive must show beyond its swings; the service
// application begins at that step.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch, int service) {
    std::vector<std::string> faults;
    if (drive::TopSpeed(result) <= 40.0) faults.push_back("the train never ran above 40 km/h");
    // The brake pipe fell under the service application and recovered (it
    // rises from empty at the cold start, so only the samples from the
    // brake on count).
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
