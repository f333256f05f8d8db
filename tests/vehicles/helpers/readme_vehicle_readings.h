// The readings a vehicle's README steps may wait on beyond the common ones
// of readme_steps.h: what that cab shows a driver (a lamp, a dial, a sound
// that tells the diesel runs), by the name the README gives it. A vehicle
// adds a function here and a line to the table at the end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "circuits/circuit_model.h"
#include "state/registries.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/ed4m/ed4m.h"
#include "vehicles/ed9m/ed9m.h"
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/regulation.h"
#include "vehicles/m62/m62.h"
#include "vehicles/te10u/te10u.h"
#include "vehicles/tep70/tep70.h"
#include "vehicles/vl82/vl82.h"

namespace readme_steps {

using VehicleReadingTable = std::map<std::string, std::function<double()>>;

// ChS4 (and ChS4t): the main-switch dial on the desk shows whether the main
// switch is in.
inline VehicleReadingTable Chs4Readings() {
    return {{"main switch", [] { return CircuitElementById(6).Closed == 1 ? 1.0 : 0.0; }}};
}

// M62: the diesel is heard: stopped (0), starting, running (1).
inline VehicleReadingTable M62Readings() {
    return {{"diesel", [] { return static_cast<double>(M62DieselState); }}};
}

// TEP70: its diesel, heard as on the M62.
inline VehicleReadingTable Tep70Readings() {
    return {{"diesel", [] { return static_cast<double>(Tep70DieselState); }}};
}

// 2TE10U: the diesels of section 1 and of section 2.
inline VehicleReadingTable Te10uReadings() {
    return {{"diesel 1", [] { return static_cast<double>(Te10uDieselState[1]); }},
            {"diesel 2", [] { return static_cast<double>(Te10uDieselState[2]); }}};
}

// The raised pantograph of a locomotive of two sections with one each (0
// down to 1 up).
inline double RaisedPantograph() {
    double height = 0.0;
    for (std::size_t k = 1; k < LocoSections.size() && k <= 2; ++k)
        height = std::max(height, LocoSections[k].PantographHeight1);
    return height;
}

// ChS8: the pantograph, whether section 1's main breaker is in, and how
// many of the two sections' main breakers are in.
inline VehicleReadingTable Chs8Readings() {
    return {{"pantograph", RaisedPantograph},
            {"main switch", [] { return CircuitElementById(60001).Closed == 1 ? 1.0 : 0.0; }},
            {"main breakers in", [] {
                 return (CircuitElementById(60001).Closed == 1 ? 1.0 : 0.0) +
                        (CircuitElementById(60002).Closed == 1 ? 1.0 : 0.0);
             }}};
}

// ChS7: the pantographs by their dials on the desk (0 down to 1 up), and
// whether the main breaker is in.
inline VehicleReadingTable Chs7Readings() {
    return {{"pantograph 1", [] { return static_cast<double>(Chs7Pantograph1Target); }},
            {"pantograph 2", [] { return static_cast<double>(Chs7Pantograph2Target); }},
            {"main switch", [] { return static_cast<double>(Chs7BreakerOn); }}};
}

// VL80t: the pantograph, and whether the main switches of both sections are
// in.
inline VehicleReadingTable Vl80tReadings() {
    return {{"pantograph", RaisedPantograph},
            {"main switches", [] {
                 return CircuitElementById(41).Closed == 1 && CircuitElementById(42).Closed == 1 ? 1.0 : 0.0;
             }}};
}

// VL82m: the main controller's notch (0 to 38), the pantographs of both
// sections (on when both touch the wire), and whether relay 81 and the main
// switch of section 1 are in.
inline VehicleReadingTable Vl82Readings() {
    return {{"controller", [] { return static_cast<double>(vl82::Vl82ControllerPosition); }},
            {"pantographs",
             [] { return CircuitElementById(11).Closed == 1 && CircuitElementById(12).Closed == 1 ? 1.0 : 0.0; }},
            {"relay 81", [] { return static_cast<double>(vl82::Vl82Relay81State[0]); }},
            {"main switch", [] { return static_cast<double>(vl82::Vl82MainSwitchOn[0]); }}};
}

// ED4m: the controller's position (-5 to 5) and the line voltmeter (kV).
inline VehicleReadingTable Ed4mReadings() {
    return {{"controller", [] { return static_cast<double>(Ed4mControllerPosition); }},
            {"line voltage", [] { return Ed4mPantographVoltage; }}};
}

// ED9m: as the ED4m, on its own controller and voltmeter.
inline VehicleReadingTable Ed9mReadings() {
    return {{"controller", [] { return static_cast<double>(Ed9mControllerPosition); }},
            {"line voltage", [] { return Ed9mPantographVoltage; }}};
}

// 2ES5K: the display's speed setpoint, current-limit controller and line
// voltage, and the main-switch lamps of both sections (on when both closed).
inline VehicleReadingTable Es5kReadings() {
    return {{"setpoint", [] { return static_cast<double>(Es5kSpeedSetpoint); }},
            {"controller", [] { return static_cast<double>(Es5kControllerPosition); }},
            {"line voltage", [] { return Es5kLineVoltage; }},
            {"main switches", [] { return Es5kMainSwitch1 == 1 && Es5kMainSwitch2 == 1 ? 1.0 : 0.0; }}};
}

// EP1M: the display's speed setpoint, current-limit controller and line
// voltage, and the main-switch lamp.
inline VehicleReadingTable Ep1mReadings() {
    return {{"setpoint", [] { return static_cast<double>(Ep1mSpeedSetpoint); }},
            {"controller", [] { return static_cast<double>(Ep1mController); }},
            {"line voltage", [] { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }},
            {"main switch", [] { return static_cast<double>(Ep1mMainSwitch); }}};
}

// ChS2K: monitor 2's line voltage and the breaker's lamp.
inline VehicleReadingTable Chs2kReadings() {
    return {{"line voltage", [] { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }},
            {"main breaker", [] { return static_cast<double>(Chs2kBreakerOn); }}};
}

inline VehicleReadingTable VehicleReadings(int32_t typeCode) {
    static const std::map<int32_t, std::function<VehicleReadingTable()>> byType = {
        {343, Chs2kReadings},
        {523, Chs4Readings},
        {524, Chs4Readings},
        {621, Chs4Readings},
        {812, Chs8Readings},
        {822, Chs7Readings},
        {880, Vl80tReadings},
        {882, Vl82Readings},
        {3154, Ed4mReadings},
        {3159, Ed9mReadings},
        {23152, Es5kReadings},
        {31714, Ep1mReadings},
        {1462, M62Readings},
        {2070, Tep70Readings},
        {21014, Te10uReadings},
    };
    const auto found = byType.find(typeCode);
    return found == byType.end() ? VehicleReadingTable{} : found->second();
}

}  // namespace readme_steps
