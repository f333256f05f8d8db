// The ED9m driven headless on the sample route's 25 kV line, from the unit
// as it loads: pantographs up, breaker on, safety devices and EPT on, doors
// closed, reverser forward, the controller up to 2 and above 50 km/h, the
// electric brake, then the train brake with EPT to a stop and the release.
// The drive is the ED9m's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/multiple_unit_drive.h"
#include "vehicles/ed9m/ed9m.h"

namespace ed9m_drive {

// What the run saw on the way, kept by its EveryTick: the multiple units'
// watch, and the ED9m's controller and compressor.
struct Watch : multiple_unit_drive::Watch {
    int8_t TopController = 0;
    bool CompressorRan = false;  // the compressor filled the main reservoir on the 25 kV line
};

inline drive::Run Ed9mRun(Watch& watch) {
    drive::Run run;
    run.Name = "ed9m";
    run.Settings = drive::SettingsLines({.Type = 3159, .WagonsWithCondition = 2, .BrakePressureOn100 = 50,
                                         .WheelDiameter = 1050, .Professional = false});
    run.Seed = 4;
    run.EveryTick = [&watch] {
        multiple_unit_drive::Observe(watch, Ed9mPantographVoltage);
        watch.TopController = std::max(watch.TopController, Ed9mControllerPosition);
        if (Ed9mCompressorCommand == 1 && Ed9mMainBreakerOn == 1 && Ed9mPantographVoltage > 19.0)
            watch.CompressorRan = true;
    };
    run.Reflexes = [] { return drive::Watchful(); };
    run.Script = multiple_unit_drive::Joined({
        multiple_unit_drive::RaiseAndSwitchOn(
            {"line voltage", {}, 15.0, [] { return Ed9mPantographVoltage > 25.0; }}),
        {{"headlight on (Shift+H)", {VkShift, 'H'}, 0.2}},
        multiple_unit_drive::CloseDoorsAndCharge(),
        // The cab signal shows with the safety devices on.
        {{"green ahead", {}, 60.0, [] { return LocoSignalLamp == LampGreen; }}},
        multiple_unit_drive::MoveOffAndStop(
            {"controller up to 2 (A)", {'A'}, 2.0, [] { return Ed9mControllerPosition == 2; }},
            Ed9mControllerPosition),
    });
    run.DriveAgainFrom = 14;  // the controller up
    return run;
}

// What the ED9m's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults = multiple_unit_drive::Faults(result, watch, 25.0, 5.0f);
    if (watch.TopController != 2)
        faults.push_back("the controller went up to " + std::to_string(watch.TopController));
    if (!watch.CompressorRan) faults.push_back("the compressor never ran on the 25 kV line");
    return faults;
}

}  // namespace ed9m_drive
