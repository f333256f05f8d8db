// The ChS8 in running order, as a crew leaves it for the next driver: air in
// the main reservoir, breakers on, covers shut, hand brakes off, cocks in
// their working positions, the switches set for driving and the brake-switch
// drums freed. The reverser, the controller and the tap changers stay as
// they are.
#include <span>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "vehicles/chs8/chs8.h"

namespace chs8 {
namespace {

constexpr float MainReservoirPressure = 9.0f;

// Cocks left as the driver found them: the driver's brake valve cock, the
// rear end cock (opened by the start when wagons are coupled) and the feeds
// of the two high-speed valves.
constexpr int32_t SwitchesKept[] = {9841, 9854, 10103, 10104};
// Shut in running order: every drain, the front end cock and the brake-pipe
// feeds of the brake supply reservoirs.
constexpr int32_t SwitchesShut[] = {10038, 9993,   10036, 100317, 100321, 10021,  10022, 100310, 100313,
                                    10033, 100314, 10032, 100320, 10039,  100319, 9851,  9994};

struct ControlPosition {
    int32_t Id;
    int8_t Position;
};

constexpr ControlPosition ControlsForDriving[] = {
    {1503, 1}, {8071, 1}, {8072, 1}, {3471, 1}, {22011, 1}, {22012, 1}, {2211, 2},
    {2212, 2}, {2011, 1}, {2012, 1}, {3301, 0}, {3302, 0},  {5601, 0},  {5602, 0},
};

// The brake-switch drums the loader holds open, freed so that their pictures
// follow their elements.
constexpr int32_t BrakeSwitchDrums[] = {71011, 171011, 71012, 171012, 71071, 171071, 71072, 171072};
constexpr int8_t DeviceFree = -1;

// The charging and EPT supply, set last.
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
}  // namespace chs8

using namespace chs8;

void chs8_SetReadyState() {
    if (Reservoir* mainReservoir = FindReservoir(902)) mainReservoir->Pressure = MainReservoirPressure;

    for (int32_t i = 1; i <= RelayCount; ++i) Relays[static_cast<std::size_t>(i)].On = 1;
    for (int32_t i = 1; i <= RelayCount; ++i) Relays[static_cast<std::size_t>(i)].Armed = 1;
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

    for (const ControlPosition& setting : ControlsForDriving) SetControl(setting);
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        if (Contains(BrakeSwitchDrums, device.ElementId)) device.Position = DeviceFree;
    }
    SetControl(ChargingSupply);
}
