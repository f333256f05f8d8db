// The ChS7 driven headless on the direct-current twin of the sample route
// from cold (Professional 1), with the speedometer and the vigilance device
// (number 120): the hand brakes off and the front end cock shut, pantograph
// 1 raised through its raise position, the breaker closed at position 0,
// fans and compressors on, the safety devices and the brake valve cut in,
// the reverser forward, the tap changer notched a position at a time while
// the ammeter allows, to 38 and then to 56, above 60 km/h, run down to 0,
// the train brake to a stop and released. The drive is the ChS7's row in
// the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/chs7/chs7.h"

namespace chs7_drive {

using Keys = std::vector<int32_t>;

inline float Position() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline double LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }

// Kept by the run's EveryTick.
struct Watch {
    bool BreakerClosed = false;  // the breaker closed once
    bool BreakerOpened = false;  // and opened again afterwards
    float TopPosition = 0.0f;
    float TopCurrent = 0.0f;
    double TopLineVoltage = 0.0;
};

// The driver notches one position at a time up to the target, each only
// once the ammeter has fallen below his limit; between notches the handle
// is at neutral, which frees the next one.
constexpr float NotchBelowAmps = 650.0f;
inline Keys NotchCarefullyTo(float target) {
    if (Position() >= target || Chs7NotchLock != 0 || Current() >= NotchBelowAmps) return {};
    return {'A'};
}

// The switch step: the key with Shift until the switch reads the value.
inline Keys ShiftUntil(int32_t key, int8_t value, const int8_t& current) {
    return current == value ? Keys{} : Keys{VkShift, key};
}

inline drive::Run Chs7Run(Watch& watch) {
    drive::Run run;
    run.Name = "chs7";
    run.Seed = 7;
    run.Settings = drive::SettingsLines({.Type = 822, .Number = "120", .RoutePath = "sample_dc",
                                         .WheelDiameter = 1050});
    run.EveryTick = [&watch] {
        if (Chs7BreakerOn == 1) watch.BreakerClosed = true;
        if (watch.BreakerClosed && Chs7BreakerOn == 0) watch.BreakerOpened = true;
        watch.TopPosition = std::max(watch.TopPosition, Position());
        watch.TopCurrent = std::max(watch.TopCurrent, Current());
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
    };
    // The driver answers the vigilance device and the EPK's whistle, and
    // leaves under a red-yellow code with its button.
    run.Reflexes = [] {
        Keys keys;
        if (VigilanceAlarm != 0 || EpkHeld == 0) keys.push_back(VkZ);
        if (LocoSignalLamp == LampRedYellow) keys.push_back(VkM);
        return keys;
    };
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return Keys{};
         }},
        // The traffic train ahead would hold the signals at red-yellow.
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"pantograph 1 switch through raise (Shift+I)", {}, 3.0, [] { return Chs7Pantograph1Switch == 2; },
         [] { return Keys{VkShift, 'I'}; }},
        {"let go: the switch rests at up, the pantograph rises", {}, 5.0,
         [] { return Chs7Pantograph1Switch == 1 && LineVoltage() > 2.5; }},
        {"main breaker on at position 0 (Shift+P)", {}, 3.0, [] { return Chs7BreakerOn == 1; },
         [] { return Keys{VkShift, 'P'}; }},
        {"let go: the breaker switch rests at on", {}, 1.0, [] { return Chs7BreakerSwitch == 1; }},
        {"fans on (Shift+F)", {}, 1.0, [] { return Chs7FanSwitch == 1; },
         [] { return ShiftUntil('F', 1, Chs7FanSwitch); }},
        {"compressor 1 on the governor (Shift+R)", {}, 1.0, [] { return Chs7Compressor1Switch == 1; },
         [] { return ShiftUntil('R', 1, Chs7Compressor1Switch); }},
        {"compressor 2 on the governor (Shift+C)", {}, 1.0, [] { return Chs7Compressor2Switch == 1; },
         [] { return ShiftUntil('C', 1, Chs7Compressor2Switch); }},
        {"safety devices on (Shift+N)", {VkShift, 'N'}, 0.3},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.3},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {'W'}, 0.5, [] { return Bogies[1].Direction == 1; }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        {"notch up to 38, as the ammeter allows (A)", {}, 120.0, [] { return Position() == 38.0f; },
         [] { return NotchCarefullyTo(38.0f); }},
        {"notch up to 56, as the ammeter allows (A)", {}, 240.0, [] { return Position() == 56.0f; },
         [] { return NotchCarefullyTo(56.0f); }},
        {"run above 60 km/h", {}, 120.0, [] { return TrainSpeedAbsKmh > 62.0; }},
        {"tap changer run down to 0 (E)", {'E'}, 30.0, [] { return Position() == 0.0f; }},
        {"handle back to neutral (D)", {'D'}, 0.2},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.9; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
    run.DriveAgainFrom = 15;  // the notching up
    return run;
}

// What the ChS7's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(watch.BreakerClosed, "the main breaker never closed");
    expect(!watch.BreakerOpened, "the main breaker opened on the way (current up to " +
                                     std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopPosition == 56.0f, "the tap changer rose only to " + std::to_string(watch.TopPosition));
    expect(watch.TopLineVoltage > 2.5, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    return faults;
}

}  // namespace chs7_drive
