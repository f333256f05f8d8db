// The volumes of a brake unit's eight reservoirs in their places, so a
// loader's test sees at once which place a volume landed on.
#pragma once

#include <vector>

#include "state/brake_unit.h"

inline std::vector<float> BrakeVolumes(const BrakeUnit& unit) {
    return {unit.BrakePipe.Volume,        unit.AuxReservoir.Volume, unit.DischargeChamber.Volume,
            unit.EmergencyChamber.Volume, unit.EptChamber.Volume,   unit.BrakeCylinder.Volume,
            unit.MainChamber.Volume,      unit.WorkingChamber.Volume};
}
