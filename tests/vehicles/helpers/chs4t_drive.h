// The ChS4t driven from the keyboard on the sample route: the family's
// drive (chs4_drive.h) from the running order it is left in to a run above
// 60 km/h and a stop with the train brake, watching the ChS4t's own air
// motor. The drive is the ChS4t's row in the run table (vehicle_runs.h).
#pragma once

#include <string>
#include <vector>

#include "tests/vehicles/helpers/chs4_drive.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t_drive {

inline std::vector<std::string> Chs4tSettings() {
    std::vector<std::string> settings = chs4_drive::Chs4Settings();
    for (std::string& line : settings)
        if (line.starts_with("LocomotiveType=")) line = "LocomotiveType=621";
    return settings;
}

inline drive::Run Chs4tRun(chs4_drive::Watch& watch) {
    return chs4_drive::FamilyRun(watch, "chs4t", Chs4tSettings(), &chs4t::TapDrivePhase);
}

}  // namespace chs4t_drive
