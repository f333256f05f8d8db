// What the drives of the multiple units of the ED4m's kind share: the
// readers of the head car, what the run saw of traction, electric brake and
// EPT, the script's parts from the unit as it loads (pantographs up and the
// devices on, doors closed and the pipe charged, then moving off, the
// electric brake and a stop on the train brake with EPT) and the checks on
// them. Each unit's drive adds what is its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"

namespace multiple_unit_drive {

using Keys = std::vector<int32_t>;
using Steps = std::vector<drive::Step>;

inline float Level() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Force() { return WheelsetCount >= 1 ? Wheelsets[1].TractionForce : 0.0f; }

// What the run saw on the way, kept by its EveryTick.
struct Watch {
    double TopVoltage = 0.0;
    float TopLevel = 0.0f;
    bool AllBogiesPulling = false;   // every bogie enabled and forward under traction
    bool ElectricBrakeSeen = false;  // the motors braking on the move
    bool CarsBrakedByEpt = false;    // the cars' cylinders filled with EPT on
};

// One tick's look at the line voltage behind the pantographs, the traction
// level, the bogies, the electric brake and the cars' cylinders.
inline void Observe(Watch& watch, double pantographVoltage) {
    watch.TopVoltage = std::max(watch.TopVoltage, pantographVoltage);
    watch.TopLevel = std::max(watch.TopLevel, Level());
    if (Level() > 1.0f && BogieCount == 4) {
        bool all = true;
        for (int32_t b = 1; b <= BogieCount; ++b)
            all = all && Bogies[static_cast<std::size_t>(b)].DriveMode == 1 &&
                  Bogies[static_cast<std::size_t>(b)].Direction == 1;
        watch.AllBogiesPulling = watch.AllBogiesPulling || all;
    }
    if (Level() < 0.0f && Force() < -1.0f && TrainSpeedAbsKmh > 5.0) watch.ElectricBrakeSeen = true;
    if (EptPowerOn == 1 && WagonGroupCount >= 1 && WagonGroups[1].BrakeCylinder.Pressure > 1.0f)
        watch.CarsBrakedByEpt = true;
}

// The traffic train sent away, the pantographs up and the line's voltage
// waited for (lineVoltage), the breaker, the safety devices and EPT on.
inline Steps RaiseAndSwitchOn(drive::Step lineVoltage) {
    return {
        {"settle", {}, 1.0},
        // The traffic train ahead would hold the signals at red-yellow.
        {"traffic train sent away (Ctrl, keypad 6 9)",
         {},
         2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"pantographs up (Shift+O)", {VkShift, 'O'}, 0.2},
        std::move(lineVoltage),
        {"main breaker on (Shift+P)", {VkShift, 'P'}, 0.2},
        {"safety devices on (Shift+N)", {VkShift, 'N'}, 0.2},
        {"EPT on (Shift+V)", {VkShift, 'V'}, 0.2},
    };
}

// The doors closed on both sides and the brake pipe charged.
inline Steps CloseDoorsAndCharge() {
    return {
        {"doors closed, left (T)", {'T'}, 0.2},
        {"doors closed, right (Y)", {'Y'}, 0.2},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }},
    };
}

// Reverser forward, the controller up (controllerUp) and a run above
// 50 km/h, the controller (at controller) to the electric brake and back,
// then the train brake to a stop and the release.
inline Steps MoveOffAndStop(drive::Step controllerUp, const int8_t& controller) {
    const int8_t* position = &controller;
    return {
        {"reverser forward (W)", {'W'}, 0.5, [] { return Bogies[1].Direction == 1; }},
        std::move(controllerUp),
        {"run above 50 km/h", {}, 180.0, [] { return TrainSpeedAbsKmh > 52.0; }},
        {"controller to the electric brake, -3 (D)", {'D'}, 4.0, [position] { return *position == -3; }},
        {"electric brake", {}, 6.0},
        {"controller back to 0 (A)", {'A'}, 3.0, [position] { return *position == 0; }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.8; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
}

// The parts of a script one after the other.
inline Steps Joined(std::initializer_list<Steps> parts) {
    Steps steps;
    for (const Steps& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// What every such drive must show beyond its swings: above 50 km/h, the
// line voltage above topVoltage kV and the traction level up to topLevel,
// the motor cars pulling together, the electric brake and EPT braking.
inline std::vector<std::string> Faults(const drive::Result& result, const Watch& watch, double topVoltage,
                                       float topLevel) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 50.0, "the train never ran above 50 km/h");
    expect(watch.TopVoltage > topVoltage,
           "the line voltage rose only to " + std::to_string(watch.TopVoltage) + " kV");
    expect(watch.TopLevel >= topLevel, "the traction level rose only to " + std::to_string(watch.TopLevel));
    expect(watch.AllBogiesPulling, "the bogies of both motor cars never pulled together");
    expect(watch.ElectricBrakeSeen, "the electric brake never braked the motors");
    expect(watch.CarsBrakedByEpt, "the cars never braked with EPT");
    return faults;
}

}  // namespace multiple_unit_drive
