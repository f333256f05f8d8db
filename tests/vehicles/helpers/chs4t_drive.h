// The ChS4t driven from the keyboard on the sample route: the family's
// drive (chs4_drive.h) from the running order it is left in to a run above
// 60 km/h and a stop with the train brake, watching the ChS4t's own air
// motor; with the speed relay's cock open the train brake at speed brings
// in the rheostatic brake. The drive is the ChS4t's row in the run table
// (vehicle_runs.h).
#pragma once

#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t_drive {

inline std::vector<std::string> Chs4tSettings() {
    std::vector<std::string> settings = chs4_drive::Chs4Settings();
    for (std::string& line : settings)
        if (line.starts_with("LocomotiveType=")) line = "LocomotiveType=621";
    return settings;
}

// The speed relay's cock on the machine-room plan, which the running order
// leaves as it was found: open, the relay lets the rheostatic brake in
// above 39 km/h when the train brake applies the locomotive's cylinders.
constexpr int32_t SpeedRelayCock = 10013;

inline drive::Run Chs4tRun(chs4_drive::Watch& watch) {
    drive::Run run = chs4_drive::FamilyRun(watch, "chs4t", Chs4tSettings(), &chs4t::TapDrivePhase);
    // The plan's cocks take a click, which the key script has not: the
    // driver's round of the machine room opens it before he sets off.
    drive::Step openCock{"speed relay's cock 10013 opened on the plan",
                         {},
                         0.1,
                         [] { return CabSwitchById(SpeedRelayCock).State == 1; },
                         [] {
                             if (CabSwitch* cock = FindCabSwitch(SpeedRelayCock)) cock->State = 1;
                             return std::vector<int32_t>{};
                         }};
    run.Script.insert(run.Script.begin() + 1, openCock);
    ++run.DriveAgainFrom;
    return run;
}

}  // namespace chs4t_drive
