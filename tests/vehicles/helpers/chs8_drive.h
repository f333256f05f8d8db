// The ChS8 driven headless on the sample route from cold (Professional 1) as
// its README section says (the block "chs8_cold"): the hand brakes, cocks,
// breakers, switches, doors and brake-switch drums of both sections set on
// the plan and its panels, the brake valve and the EPK cut in, the
// compressors on, both pantographs up and both main breakers closed, both
// sections notched together above 45 km/h watching the ammeter, run down to
// 0, the rheostatic brake and then the train brake to a stop, released
// again. The drive is the ChS8's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/chs8/logic.h"

namespace chs8_drive {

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

// The ChS8 from cold as its README section drives it (the block "chs8_cold"
// of README.md).
inline drive::Run Chs8ReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("chs8_cold"), 3).Run;
    run.Name = "chs8";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] {
        watch.TopTap = std::max(watch.TopTap, Tap(1));
        watch.WidestTapGap = std::max(watch.WidestTapGap, std::fabs(Tap(1) - Tap(2)));
        if (Closed(chs8::MainBreaker1) && Closed(chs8::MainBreaker2)) watch.BothBreakersClosed = true;
        if (watch.BothBreakersClosed && !Closed(chs8::MainBreaker1)) watch.FirstBreakerDropped = true;
        // The speed when all four bogies first brake electrically, and the
        // lowest while they do.
        if (ElectricBraking()) {
            if (!watch.ElectricBrakeSeen) watch.SpeedWhenBraking = watch.SpeedAfterElectricBrake = TrainSpeedAbsKmh;
            watch.ElectricBrakeSeen = true;
            watch.SpeedAfterElectricBrake = std::min(watch.SpeedAfterElectricBrake, TrainSpeedAbsKmh);
        }
    };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Q");
    return run;
}

// What the ChS8's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 45.0, "the train never ran above 45 km/h");
    expect(watch.BothBreakersClosed, "the main breakers never closed together");
    expect(!watch.FirstBreakerDropped, "section 1's main breaker opened on the way");
    expect(watch.TopTap >= 15.0f, "the tap changers rose only to " + std::to_string(watch.TopTap));
    expect(watch.WidestTapGap <= 0.5f, "the two tap changers drifted " + std::to_string(watch.WidestTapGap) + " apart");
    expect(watch.ElectricBrakeSeen, "the rheostatic brake never took all four bogies");
    expect(watch.SpeedAfterElectricBrake < watch.SpeedWhenBraking - 10.0, "the rheostatic brake did not slow the train");
    return faults;
}

}  // namespace chs8_drive
