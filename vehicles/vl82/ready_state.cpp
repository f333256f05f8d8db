// Running order: main reservoir full, breakers on but the two tambour ones,
// hand brakes off, cocks and panel switches in their working positions. The
// keyed controls, the reverser, the second handle and the controller keep
// their positions, and so do the brake valve's cut-out cock and the rear end
// cock.
#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

constexpr float ReadyMainReservoir = 9.0f;
constexpr int32_t TamburBreakers[] = {21321, 21322};
constexpr int32_t ClosedCocks[] = {FrontEndCock, 9993, 9994};
constexpr int32_t ControlsOn[] = {22712, 22722, 22714, 22724, 22716, 22726, 227110, 227210, 17181,
                                  17182, 1101,  1102,  1512,  21,    22,    15011, 15012};
constexpr int32_t ControlsOff[] = {461, 462};

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_SetReadyState() {
    SetPressure(MainReservoir, ReadyMainReservoir);
    for (int32_t i = 1; i <= RelayCount; ++i) {
        Relay& relay = Relays[static_cast<std::size_t>(i)];
        relay.On = 1;
        relay.Armed = 1;
    }
    for (int32_t i = 1; i <= RelayCount; ++i)
        for (int32_t id : TamburBreakers)
            if (Relays[static_cast<std::size_t>(i)].ElementId == id) Relays[static_cast<std::size_t>(i)].On = 0;
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;
    // Every switch on but the two records the lookups of 31 and 22 find: the
    // panel cock registered first under 31 is set on as well.
    const CabSwitch* cutOutCock = FindCabSwitch(BrakeValveCock);
    const CabSwitch* rearEndCock = FindCabSwitch(RearEndCock);
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        CabSwitch& cock = CabSwitches[static_cast<std::size_t>(i)];
        if (&cock != cutOutCock && &cock != rearEndCock) cock.State = 1;
    }
    for (int32_t id : ClosedCocks)
        if (CabSwitch* cock = FindCabSwitch(id)) cock->State = 0;
    for (int32_t id : ControlsOn) SetPosition(id, 1);
    for (int32_t id : ControlsOff) SetPosition(id, 0);
}
