// The ChS7 driven headless on the direct-current twin of the sample route
// from cold (Professional 1) as its README section says (the block
// "chs7_cold"), number 001 with the KLUB: the hand brakes and end cocks on
// the plan, the brake valve and the EPK cut in, pantograph 1 raised through
// its raise position, the breaker in, fans and compressors on, the traffic
// train sent away, the reverser forward under green, the tap changer up
// while the ammeters allow to above 45 km/h, run down to 0, the train brake
// to a stop and released. The drive is the ChS7's row in the run table
// (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/chs7/chs7.h"

namespace chs7_drive {

inline float Position() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline double LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }

// Kept by the run's EveryTick.
struct Watch {
    bool BreakerClosed = false;  // the breaker closed once
    bool BreakerOpened = false;  // and opened again afterwards
    float TopPosition = 0.0f;
    float TopCurrent = 0.0f;
    double TopLineVoltage = 0.0;
};

// The ChS7 from cold as its README section drives it (the block
// "chs7_cold" of README.md).
inline drive::Run Chs7ReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("chs7_cold"), 7).Run;
    run.Name = "chs7";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] {
        if (Chs7BreakerOn == 1) watch.BreakerClosed = true;
        if (watch.BreakerClosed && Chs7BreakerOn == 0) watch.BreakerOpened = true;
        watch.TopPosition = std::max(watch.TopPosition, Position());
        watch.TopCurrent = std::max(watch.TopCurrent, Current());
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
    };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Q");
    return run;
}

// What the ChS7's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 45.0, "the train never ran above 45 km/h");
    expect(watch.BreakerClosed, "the main breaker never closed");
    expect(!watch.BreakerOpened, "the main breaker opened on the way (current up to " +
                                     std::to_string(watch.TopCurrent) + " A)");
    // Past the series grouping into series-parallel.
    expect(watch.TopPosition > 20.0f, "the tap changer rose only to " + std::to_string(watch.TopPosition));
    expect(watch.TopLineVoltage > 2.5, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    return faults;
}

}  // namespace chs7_drive
