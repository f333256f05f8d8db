// A locomotive of the ChS4 family in running order, as a crew leaves it for
// the next driver. The tap changer, its air motor, the controller and the
// reverser stay as they are. The ChS4 and the ChS4 KVR share their cocks,
// breakers and switches here id for id.
#include <span>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/chs4_family/family.h"

namespace chs4_family {
namespace {

constexpr float MainReservoirPressure = 9.0f;

// Cocks left as the driver found them: the driver's brake valve cut-out and
// the rear end cock, which the start opens when wagons are coupled.
constexpr int32_t SwitchesKept[] = {9721, 9712};
// Shut in running order: the front end cock, the drains and vents, the
// independent-brake path from the auxiliary reservoir and the brake-pipe
// feeds of the cylinder relays.
constexpr int32_t SwitchesShut[] = {9713, 9991, 9993, 99913, 99911, 1002, 1021, 9932, 9931, 99912};

struct ControlPosition {
    int32_t Id;
    int8_t Position;
};

constexpr ControlPosition ControlsBeforeDevices[] = {
    {1503, 1},  // EPK circuit switch on
    {330, 0},   // emergency changeover off
    {31, 1},    // pantograph disconnectors in
    {32, 1},
    {35, 1},    // rectifier shunts in
    {36, 1},
    {201, 1},   // auxiliary machines on the auxiliary winding
};

// The motor disconnectors are freed so that the circuit drives them.
constexpr int32_t MotorDisconnectors[] = {710212, 710112, 710312, 1710212, 1710112, 1710312};
constexpr int8_t DeviceFree = -1;

// The supply of the charging and EPT line.
constexpr ControlPosition ChargingSupply = {8191, 1};

bool Contains(std::span<const int32_t> ids, int32_t id) {
    for (int32_t listed : ids)
        if (listed == id) return true;
    return false;
}

void SetControl(const ControlPosition& setting) {
    if (CabControl* control = FindCabControl(setting.Id)) control->Position = setting.Position;
}

}  // namespace

void SetReadyState() {
    if (Reservoir* mainReservoir = FindReservoir(902)) mainReservoir->Pressure = MainReservoirPressure;

    for (int32_t i = 1; i <= RelayCount; ++i) {
        Relays[static_cast<std::size_t>(i)].On = 1;
        Relays[static_cast<std::size_t>(i)].Armed = 1;
    }
    for (int32_t i = 1; i <= DoorCount; ++i) {
        Door& door = Doors[static_cast<std::size_t>(i)];
        door.State = 1;
        if (door.ElementId > 0) SetElementClosed(door.ElementId, 1);
    }
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;

    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        CabSwitch& cabSwitch = CabSwitches[static_cast<std::size_t>(i)];
        if (!Contains(SwitchesKept, cabSwitch.Id)) cabSwitch.State = 1;
    }
    for (int32_t id : SwitchesShut)
        if (CabSwitch* cabSwitch = FindCabSwitch(id)) cabSwitch->State = 0;

    for (const ControlPosition& setting : ControlsBeforeDevices) SetControl(setting);
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        if (Contains(MotorDisconnectors, device.ElementId)) device.Position = DeviceFree;
    }
    SetControl(ChargingSupply);
}

}  // namespace chs4_family
