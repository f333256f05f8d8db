// The ChS4 KVR driven from the keyboard on the sample route: the ChS4's
// drive (chs4_drive.h), from the running order it is left in to a run above
// 60 km/h and a stop with the train brake, watching the KVR's own air motor.
// The drive is the KVR's row in the run table (vehicle_runs.h).
#pragma once

#include <string>
#include <vector>

#include "tests/vehicles/helpers/chs4_drive.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr_drive {

inline std::vector<std::string> Chs4KvrSettings() {
    std::vector<std::string> settings = chs4_drive::Chs4Settings();
    for (std::string& line : settings)
        if (line.starts_with("LocomotiveType=")) line = "LocomotiveType=524";
    return settings;
}

inline drive::Run Chs4KvrRun(chs4_drive::Watch& watch) {
    return chs4_drive::FamilyRun(watch, "chs4kvr", Chs4KvrSettings(), &chs4kvr::Chs4KvrTapMotorPhase);
}

}  // namespace chs4kvr_drive
