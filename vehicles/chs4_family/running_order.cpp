/*
 * Brings a ChS4-family unit into the ready state described by a RunningOrder. It charges the main
 * reservoir, turns on and arms each relay not kept, shuts the doors and closes their elements, and
 * releases the hand brakes. It then opens the cocks not kept and shuts the listed ones. It sets
 * the first control list, frees the listed machine-room devices and then sets the second list.
 * Each registry is walked from index 1 to its count.
 */
#include "vehicles/chs4_family/running_order.h"

#include <algorithm>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"

namespace chs4_family {
namespace {

constexpr int32_t MainReservoir = 902;
constexpr int8_t DeviceFree = -1;

// A linear search; an empty span finds nothing, so by default no relay or cock is kept.
bool Contains(std::span<const int32_t> ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void SetControls(std::span<const ControlPosition> settings) {
    for (const ControlPosition& setting : settings)
        if (CabControl* control = FindCabControl(setting.Id)) control->Position = setting.Position;
}

}  // namespace

void SetRunningOrder(const RunningOrder& order) {
    // If reservoir 902 is not registered, no pressure is set.
    if (Reservoir* mainReservoir = FindReservoir(MainReservoir)) mainReservoir->Pressure = order.MainReservoirPressure;

    for (int32_t i = 1; i <= RelayCount; ++i) {
        Relay& relay = Relays[static_cast<std::size_t>(i)];
        if (Contains(order.RelaysKept, relay.ElementId)) continue;
        relay.On = 1;
        relay.Armed = 1;
    }
    for (int32_t i = 1; i <= DoorCount; ++i) {
        Door& door = Doors[static_cast<std::size_t>(i)];
        door.State = 1;
        // An element id of 0 or below means the door switches no element.
        if (door.ElementId > 0) SetElementClosed(door.ElementId, 1);
    }
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;

    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        CabSwitch& cabSwitch = CabSwitches[static_cast<std::size_t>(i)];
        if (!Contains(order.SwitchesKept, cabSwitch.Id)) cabSwitch.State = 1;
    }
    // This runs after the opening pass, so an id that is listed as shut but not kept ends at state
    // 0.
    for (int32_t id : order.SwitchesShut)
        if (CabSwitch* cabSwitch = FindCabSwitch(id)) cabSwitch->State = 0;

    SetControls(order.ControlsBeforeDevices);
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        if (Contains(order.DevicesFreed, device.ElementId)) device.Position = DeviceFree;
    }
    // This is applied last, so an id in both control lists ends at its position here.
    SetControls(order.ControlsAfterDevices);
}

}  // namespace chs4_family
