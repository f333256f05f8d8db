// A locomotive of the ChS4 family in running order, as a crew leaves it for
// the next driver. The tap changer, its air motor, the controller and the
// reverser stay as they are. The ChS4 and the ChS4 KVR share their cocks,
// breakers and switches here id for id; the ChS4t sets its own lists through
// the same running order.
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/running_order.h"

namespace chs4_family {
namespace {

// Cocks left as the driver found them: the driver's brake valve cut-out and
// the rear end cock, which the start opens when wagons are coupled.
constexpr int32_t SwitchesKept[] = {9721, 9712};
// Shut in running order: the front end cock, the drains and vents, the
// independent-brake path from the auxiliary reservoir and the brake-pipe
// feeds of the cylinder relays.
constexpr int32_t SwitchesShut[] = {9713, 9991, 9993, 99913, 99911, 1002, 1021, 9932, 9931, 99912};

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

// The supply of the charging and EPT line.
constexpr ControlPosition ChargingSupply[] = {{8191, 1}};

}  // namespace

void SetReadyState() {
    SetRunningOrder({.SwitchesKept = SwitchesKept,
                     .SwitchesShut = SwitchesShut,
                     .ControlsBeforeDevices = ControlsBeforeDevices,
                     .DevicesFreed = MotorDisconnectors,
                     .ControlsAfterDevices = ChargingSupply});
}

}  // namespace chs4_family
