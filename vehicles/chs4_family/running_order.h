// The ready state of the ChS4 family, as a crew leaves a locomotive for the
// next driver: the main reservoir charged, relays and breakers on, doors
// shut, hand brakes off, cocks open but for those kept or shut, the listed
// controls set and the listed machine-room devices freed. The tap changer,
// the controller, the reverser, the main switch and the pantographs stay as
// they are.
#pragma once

#include <cstdint>
#include <span>

namespace chs4_family {

struct ControlPosition {
    int32_t Id;
    int8_t Position;
};

struct RunningOrder {
    float MainReservoirPressure = 9.0f;
    std::span<const int32_t> RelaysKept{};     // relays left as they are
    std::span<const int32_t> SwitchesKept{};   // cocks left as the driver found them
    std::span<const int32_t> SwitchesShut{};   // shut in running order
    std::span<const ControlPosition> ControlsBeforeDevices{};
    std::span<const int32_t> DevicesFreed{};   // position -1: the circuit drives them
    std::span<const ControlPosition> ControlsAfterDevices{};
};

void SetRunningOrder(const RunningOrder& order);

}  // namespace chs4_family
