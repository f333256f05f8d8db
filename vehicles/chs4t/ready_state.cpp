// The ChS4t in running order, as a crew leaves it for the next driver. The
// controller, the reverser, the main switch and the pantographs stay as they
// are: the driver raises the pantographs and closes the main switch.
#include "vehicles/chs4_family/running_order.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using chs4_family::ControlPosition;

// The test panel's relay keeps its state.
constexpr int32_t RelaysKept[] = {5650};
// Cocks left as the driver found them: the driver's brake valve cut-out, the
// rear end cock, which the start opens when wagons are coupled, and 10013.
constexpr int32_t SwitchesKept[] = {9721, 9712, 10013};
// Shut in running order: the front end cock, the drains and vents, the
// independent-brake path from the auxiliary reservoir and the brake-pipe
// feeds of the cylinder relays.
constexpr int32_t SwitchesShut[] = {9713, 9991, 9993, 99913, 99911, 1002, 1021, 9932, 9931, 99912};

constexpr ControlPosition ControlsBeforeDevices[] = {
    {807, 2},   // battery switch on
    {1503, 0},
    {330, 0},   // emergency changeover off
    {31, 1},    // pantograph disconnectors in
    {32, 1},
    {35, 1},    // flexible shunts in
    {36, 1},
    {201, 1},   // auxiliary machines on the auxiliary winding
    {560, 0},   // test panel off
};

// The motor disconnectors are freed so that the circuit drives them; the
// brake switches 711812 and 1711812 keep position 0.
constexpr int32_t MotorDisconnectors[] = {710212, 710112, 710312, 1710212, 1710112, 1710312};

constexpr ControlPosition ControlsAfterDevices[] = {
    {1506, 1},
    {1507, 1},
    {8191, 1},  // the supply of the charging and EPT line
};

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_SetReadyState() {
    chs4_family::SetRunningOrder({.RelaysKept = RelaysKept,
                                    .SwitchesKept = SwitchesKept,
                                    .SwitchesShut = SwitchesShut,
                                    .ControlsBeforeDevices = ControlsBeforeDevices,
                                    .DevicesFreed = MotorDisconnectors,
                                    .ControlsAfterDevices = ControlsAfterDevices});
}
