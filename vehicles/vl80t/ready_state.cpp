// The VL80t's running order and its free step.
#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/vl80t/vl80t.h"

namespace {

constexpr int32_t MainReservoir = 8;
constexpr float MainReservoirCharged = 9.0f;
// Blinds, the section switches of the corridors and the knife switch 1111,
// set to 1; the tap knife switch 1261 to 0.
constexpr int32_t ControlsOn[] = {1101,  1102,  22715, 22725, 22717, 22727, 22719, 22729,
                                  22611, 22621, 22613, 22623, 22615, 22625, 1111};
constexpr int32_t ControlsOff[] = {1261};

}  // namespace

void vl80t_SetReadyState() {
    for (int32_t i = 1; i <= RelayCount; ++i) Relays[static_cast<std::size_t>(i)].On = 1;
    if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure = MainReservoirCharged;
    for (int32_t id : ControlsOn)
        if (CabControl* control = FindCabControl(id)) control->Position = 1;
    for (int32_t id : ControlsOff)
        if (CabControl* control = FindCabControl(id)) control->Position = 0;
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;
}

void vl80t_FreeResources() {}
