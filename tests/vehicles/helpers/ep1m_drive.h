// The EP1M driven headless on the sample route from cold (Professional 1)
// as its README section says (the block "ep1m_cold"), number 001 with the
// KLUB: the train brake handle to running, the hand brake off and the end
// cocks set on the plan, the traffic train sent away, the safety device,
// brake valve, display, fans, compressor and traction switches on,
// pantograph 1 up, the main switch held and closed with K, the automatic
// regulation (on from the load), the reverser forward under green, the
// setpoint to 50 km/h and the controller up, so that the regulation takes
// the train above 45 km/h; then the setpoint to 0 and the controller into
// its braking side, where the motors regenerate, and the train brake to a
// stop and released. The drive is the EP1M's row in the run table
// (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/ep1m/ep1m.h"

namespace ep1m_drive {

inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline bool Regenerating() { return BogieCount >= 1 && Bogies[1].ElectricBrake == 1; }
inline float LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0f; }
inline int8_t Position(int32_t control) {
    const CabControl* found = FindCabControl(control);
    return found ? found->Position : 0;
}

// Kept by the run's EveryTick.
struct Watch {
    bool MainSwitchClosed = false;
    bool MainSwitchOpened = false;  // after it had closed
    float TopLineVoltage = 0.0f;
    float TopCurrent = 0.0f;
    bool Regulated = false;  // the automatic regulation on under way
    float TopRegenCurrent = 0.0f;
    float LowestTractionPower = 0.0f;  // kW, negative while regenerating
    double SpeedWhenRegenerating = 0.0;
    double LowestSpeedRegenerating = 1e9;
};

// The setpoint the README's block sets.
constexpr int16_t RunSetpoint = 50;

// The EP1M from cold as its README section drives it (the block
// "ep1m_cold" of README.md).
inline drive::Run Ep1mReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("ep1m_cold")).Run;
    run.Name = "ep1m";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] {
        if (Ep1mMainSwitch == 1) watch.MainSwitchClosed = true;
        if (watch.MainSwitchClosed && Ep1mMainSwitch == 0) watch.MainSwitchOpened = true;
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
        if (Regenerating()) {
            watch.TopRegenCurrent = std::max(watch.TopRegenCurrent, Current());
            if (Current() > 100.0f) {
                if (watch.SpeedWhenRegenerating == 0.0) watch.SpeedWhenRegenerating = TrainSpeedAbsKmh;
                watch.LowestSpeedRegenerating = std::min(watch.LowestSpeedRegenerating, TrainSpeedAbsKmh);
            }
        } else {
            watch.TopCurrent = std::max(watch.TopCurrent, Current());
        }
        watch.LowestTractionPower = std::min(watch.LowestTractionPower, Ep1mTractionPower);
        if (Position(12) == 1 && Ep1mController > 4.0f && TrainSpeedAbsKmh > 10.0) watch.Regulated = true;
    };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Shift+Q until setpoint >= 50");
    return run;
}

// What the EP1M's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 45.0, "the train never ran above 45 km/h");
    expect(drive::TopSpeed(result) < RunSetpoint + 5.0,
           "the regulation let the train run to " + std::to_string(drive::TopSpeed(result)) + " km/h");
    expect(watch.MainSwitchClosed, "the main switch never closed");
    expect(!watch.MainSwitchOpened,
           "the main switch opened on the way (current up to " + std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopLineVoltage > 20.0f, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    expect(watch.Regulated, "the automatic regulation never pulled under way");
    expect(watch.TopRegenCurrent > 300.0f,
           "the regenerating motors carried only " + std::to_string(watch.TopRegenCurrent) + " A");
    expect(watch.LowestTractionPower < -500.0f,
           "the regeneration fed back only " + std::to_string(-watch.LowestTractionPower) + " kW");
    expect(watch.SpeedWhenRegenerating - watch.LowestSpeedRegenerating > 10.0,
           "regeneration slowed the train only from " + std::to_string(watch.SpeedWhenRegenerating) + " to " +
               std::to_string(watch.LowestSpeedRegenerating) + " km/h");
    return faults;
}

}  // namespace ep1m_drive
