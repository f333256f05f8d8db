// The 2TE10U driven headless on the sample route from cold (Professional 1)
// as its README section says (the block "te10u_cold"): the hand brakes and
// the end cocks on the plan, the traffic train sent away, both fuel pumps
// on (Shift+O, Shift+P), the reverser forward (W), one tap of each start
// button (J, K) that cranks each diesel until it fires, the traction
// switch, the safety device and the brake valve cut in (Shift+U, Shift+N,
// Shift+L), notches up to 15 to above 40 km/h, then the train brake applied
// to a stop and released. The drive is the 2TE10U's row in the run table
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
#include "tests/vehicles/helpers/readme_steps.h"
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

// The 2TE10U from cold as its README section drives it (the block
// "te10u_cold" of README.md).
inline drive::Run Te10uReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("te10u_cold"), 21).Run;
    run.Name = "te10u_001";  // the row's name in the benchmarks and the screen run's pictures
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
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold A until notch = 10");
    return run;
}

// What a 2TE10U drive must show beyond its swings; the service
// application begins at that step.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch, int service) {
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
        if (sample.Step >= service) lowest = std::min(lowest, sample.BrakePipe);
    if (lowest >= 4.5) faults.push_back("the brake pipe did not fall under the brake: " + std::to_string(lowest));
    if (result.Samples.empty() || result.Samples.back().BrakePipe <= 4.8)
        faults.push_back("the brake pipe did not recover");
    if (watch.FuelUsed <= 0.5f) faults.push_back("the diesels burnt " + std::to_string(watch.FuelUsed) + " kg of fuel");
    return faults;
}

}  // namespace te10u_drive
