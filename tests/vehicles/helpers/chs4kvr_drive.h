// The ChS4 KVR driven from the keyboard on the sample route as its README
// section says (the block "chs4kvr" of README.md): from the shipped
// settings behind the traffic train to 45 km/h and a stop on the train
// brake, checked as the ChS4's (chs4_drive.h). The drive is the KVR's row in
// the run table (vehicle_runs.h).
#pragma once

#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr_drive {

inline drive::Run Chs4KvrReadmeRun(chs4_drive::Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("chs4kvr"), 3).Run;
    run.EveryTick = chs4_drive::Looking(watch);
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Q");
    return run;
}

}  // namespace chs4kvr_drive
