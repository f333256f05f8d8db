// The ED4m driven headless on the direct-current twin of the sample route,
// from the unit as it loads: pantographs up, breaker on, safety devices and
// EPT on, doors closed, reverser forward, the controller up to full
// traction and above 50 km/h, the electric brake, then the train brake with
// EPT to a stop and the release. The drive is the ED4m's row in the run
// table (vehicle_runs.h).
#pragma once

#include <string>
#include <vector>

#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/multiple_unit_drive.h"
#include "vehicles/ed4m/ed4m.h"

namespace ed4m_drive {

using Watch = multiple_unit_drive::Watch;

inline drive::Run Ed4mRun(Watch& watch) {
    drive::Run run;
    run.Name = "ed4m";
    run.Settings = drive::SettingsLines({.Type = 3154, .Number = "163", .RoutePath = "sample_dc",
                                         .WagonsWithCondition = 2, .BrakePressureOn100 = 50, .WheelDiameter = 1050,
                                         .Professional = false});
    run.Seed = 4;
    run.EveryTick = [&watch] { multiple_unit_drive::Observe(watch, Ed4mPantographVoltage); };
    run.Reflexes = [] { return drive::Watchful(); };
    run.Script = multiple_unit_drive::Joined({
        multiple_unit_drive::RaiseAndSwitchOn({"line voltage", {}, 5.0, [] { return Ed4mPantographVoltage > 3.0; }}),
        multiple_unit_drive::CloseDoorsAndCharge(),
        multiple_unit_drive::MoveOffAndStop(
            {"controller up to 5 (A)", {'A'}, 4.0, [] { return Ed4mControllerPosition == 5; }},
            Ed4mControllerPosition),
    });
    run.DriveAgainFrom = 12;  // the controller up
    return run;
}

// What the ED4m's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    return multiple_unit_drive::Faults(result, watch, 3.2, 9.0f);
}

}  // namespace ed4m_drive
