#include "state/dispatch.h"

// The vehicle units by type code. A unit that is built adds its roles here.
const std::map<int32_t, VehicleRoles>& BuiltVehicleUnits() {
    static const std::map<int32_t, VehicleRoles> units = {};
    return units;
}
