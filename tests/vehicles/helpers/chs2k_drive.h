// The ChS2K driven headless on the direct-current twin of the sample route
// from cold (Professional 1) as its README section says (the block
// "chs2k_cold"), with the KLUB it always carries: the end cocks on the plan,
// the traffic train sent away, pantograph 1 raised, the breaker closed at
// position 0 through its spring position, fans and compressors on, the
// safety devices and the brake valve cut in, the reverser forward; then the
// automatic notching (Q) under the current setpoint to series and on into
// series-parallel, above 50 km/h, and a stop on the train brake. The drive
// is the ChS2K's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/chs2k/chs2k.h"

namespace chs2k_drive {

inline float Position() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline double LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }

// Kept by the run's EveryTick.
struct Watch {
    bool BreakerClosed = false;  // the breaker closed once
    bool BreakerOpened = false;  // and opened again afterwards
    int8_t LastAutoMode = 0;
    std::vector<float> AutomaticStops;  // where the automatic notching ended by itself
    float TopPosition = 0.0f;
    float TopCurrent = 0.0f;
    double TopLineVoltage = 0.0;
};

// The ChS2K from cold as its README section drives it (the block
// "chs2k_cold" of README.md).
inline drive::Run Chs2kReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("chs2k_cold"), 7).Run;
    run.Name = "chs2k";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] {
        if (Chs2kBreakerOn == 1) watch.BreakerClosed = true;
        if (watch.BreakerClosed && Chs2kBreakerOn == 0) watch.BreakerOpened = true;
        watch.TopPosition = std::max(watch.TopPosition, Position());
        if (watch.LastAutoMode == 1 && Chs2kAutoMode == 0) watch.AutomaticStops.push_back(Position());
        watch.LastAutoMode = Chs2kAutoMode;
        watch.TopCurrent = std::max(watch.TopCurrent, Current());
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
    };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "press Q");
    return run;
}

// What the ChS2K's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 50.0, "the train never ran above 50 km/h");
    expect(watch.BreakerClosed, "the main breaker never closed");
    expect(!watch.BreakerOpened, "the main breaker opened on the way (current up to " +
                                     std::to_string(watch.TopCurrent) + " A)");
    // The automatic notching passes the first running position into
    // series-parallel.
    expect(watch.TopPosition > 20.0f, "the automatic notching rose only to " + std::to_string(watch.TopPosition));
    // The automatic notching ends only at a running position.
    expect(!watch.AutomaticStops.empty(), "the automatic notching never ended by itself");
    for (float stop : watch.AutomaticStops)
        expect(stop == 20.0f || stop == 34.0f || stop == 46.0f,
               "the automatic notching ended at " + std::to_string(stop));
    expect(watch.TopLineVoltage > 2.5, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    return faults;
}

}  // namespace chs2k_drive
