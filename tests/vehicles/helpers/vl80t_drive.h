// The VL80t driven headless on the sample route from cold (Professional 1),
// number 1423 with the speedometer and the vigilance device: the hand brakes
// off and the front end cock shut, the desk's circuits, the safety device
// and the brake valve cut in, both pantographs raised, the main switches
// closed, the auxiliary machines started one at a time, the reverser
// forward, the controller to run-up until the taps have risen, above
// 60 km/h, the controller back to 0, the train brake to a stop and
// released. The drive is the VL80t's row in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t_drive {

using Keys = std::vector<int32_t>;

inline float Tap() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline double LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }
inline bool Closed(int32_t id) { return CircuitElementById(id).Closed == 1; }
inline int8_t Position(int32_t id) { return CabControlById(id).Position; }

struct Watch {
    bool MainSwitchesClosed = false;
    bool MainSwitchOpened = false;  // after it had closed
    float TopTap = 0.0f;
    double TopLineVoltage = 0.0;
    float TopCurrent = 0.0f;
};

using drive::Watchful;

// A desk toggle on: Shift with its key until it reads 1.
inline Keys ShiftOn(int32_t control, int32_t key) { return Position(control) >= 1 ? Keys{} : Keys{VkShift, key}; }

// The driver runs the taps up (A held to the run-up position 6) while the
// ammeter stays below his limit, and holds them (Ctrl+Q, position 4) while
// it is above: the motors' overload contacts open the main switches' hold
// circuits from about 1400 A.
constexpr float RunUpBelowAmps = 700.0f;
inline float TopMotorCurrent() {
    float current = 0.0f;
    for (int32_t i = 1; i <= WheelsetCount; ++i)
        current = std::max(current, std::fabs(Wheelsets[static_cast<std::size_t>(i)].ArmatureCurrent));
    return current;
}
inline Keys RunUpTo(float target) {
    if (Tap() < target && TopMotorCurrent() < RunUpBelowAmps) return {'A'};
    return {VkControl, 'Q'};
}

inline std::vector<std::string> Settings() {
    return drive::SettingsLines({.Type = 880, .Number = "1423", .WheelDiameter = 1050});
}

// From cold to both pantographs at the wire: the traffic ahead sent away,
// the machine rooms walked, the desk's circuits, the safety device, the
// brake valve and the pantographs.
inline std::vector<drive::Step> FromCold() {
    return {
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
        // The walk through both machine rooms, done by hand: every breaker
        // on, the blinds and section switches of the corridors on, the tap
        // knife switch off.
        {"machine rooms walked", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= RelayCount; ++k) {
                 Relays[static_cast<std::size_t>(k)].On = 1;
                 Relays[static_cast<std::size_t>(k)].Armed = 1;
             }
             for (int32_t id : {1101, 1102, 22715, 22725, 22717, 22727, 22719, 22729, 22611, 22621, 22613, 22623, 22615,
                                22625, 1111})
                 if (CabControl* control = FindCabControl(id)) control->Position = 1;
             if (CabControl* knife = FindCabControl(1261)) knife->Position = 0;
             return Keys{};
         }},
        {"desk circuits on (Shift+J)", {}, 1.0, [] { return Position(22311) == 1; }, [] { return ShiftOn(22311, 'J'); }},
        {"Shift+5", {}, 1.0, [] { return Position(22413) == 1; }, [] { return ShiftOn(22413, '5'); }},
        {"safety device on (Shift+N)", {}, 1.0, [] { return Position(1505) == 1; }, [] { return ShiftOn(1505, 'N'); }},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.3},
        {"pantograph circuit on (Shift+U)", {}, 1.0, [] { return Position(2235) == 1; },
         [] { return ShiftOn(2235, 'U'); }},
        {"pantograph 1 up (Shift+I)", {}, 1.0, [] { return Position(2237) == 1; }, [] { return ShiftOn(2237, 'I'); }},
        {"pantograph 2 up (Shift+O)", {}, 1.0, [] { return Position(2239) == 1; }, [] { return ShiftOn(2239, 'O'); }},
        {"both pantographs at the wire", {}, 15.0,
         [] { return LocoSections[1].PantographHeight1 > 0.95 && LocoSections[2].PantographHeight1 > 0.95; }},
    };
}

inline drive::Run Vl80tRun(Watch& watch) {
    drive::Run run;
    run.Name = "vl80t";
    run.Seed = 80;
    run.Settings = Settings();
    run.EveryTick = [&watch] {
        const bool closed = Closed(41) && Closed(42);
        if (closed) watch.MainSwitchesClosed = true;
        if (watch.MainSwitchesClosed && !closed) watch.MainSwitchOpened = true;
        watch.TopTap = std::max(watch.TopTap, Tap());
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
        watch.TopCurrent = std::max(watch.TopCurrent, TopMotorCurrent());
    };
    run.Reflexes = [] { return Watchful({}); };
    run.Script = FromCold();
    const std::vector<drive::Step> rest = {
        {"main switch circuit on (Shift+P)", {}, 1.0, [] { return Position(2231) == 1; },
         [] { return ShiftOn(2231, 'P'); }},
        {"main switches on (K held)", {'K'}, 3.0, [] { return Closed(41) && Closed(42); }},
        // The auxiliary machines one at a time, so that no two of a section
        // start within 0.3 s of each other and trip its main switch: the
        // phase splitters first, then the compressors and the fans.
        {"phase splitters (Shift+T)", {}, 1.0, [] { return Position(2241) == 1; }, [] { return ShiftOn(2241, 'T'); }},
        {"running up", {}, 2.0},
        {"compressors (Shift+C)", {}, 1.0, [] { return Position(2243) == 1; }, [] { return ShiftOn(2243, 'C'); }},
        {"running up", {}, 2.0},
        {"fans 1 (Shift+F)", {}, 1.0, [] { return Position(2245) == 1; }, [] { return ShiftOn(2245, 'F'); }},
        {"running up", {}, 2.0},
        {"fans 2 (Shift+R)", {}, 1.0, [] { return Position(2247) == 1; }, [] { return ShiftOn(2247, 'R'); }},
        {"running up", {}, 2.0},
        {"fans 3 (Shift+6)", {}, 1.0, [] { return Position(2249) == 1; }, [] { return ShiftOn(2249, '6'); }},
        {"running up", {}, 2.0},
        {"fans 4 (Shift+Y)", {}, 1.0, [] { return Position(22411) == 1; }, [] { return ShiftOn(22411, 'Y'); }},
        {"running up", {}, 2.0},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {'W'}, 0.5, [] { return Position(1212) == 1; }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        // At 1 the taps are at 0, where the line contactors pick up.
        {"controller to 1 (Ctrl+A)", {VkControl, 'A'}, 0.2, [] { return Position(1214) == 1; }},
        {"line contactors in", {}, 3.0, [] { return Closed(51178); }},
        {"taps up as the ammeter allows", {}, 120.0, [] { return Tap() >= 20.0f; }, [] { return RunUpTo(38.0f); }},
        {"run above 60 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 62.0; }, [] { return RunUpTo(38.0f); }},
        {"controller to 0 (Ctrl+D)", {VkControl, 'D'}, 0.2},
        {"taps run down", {}, 30.0, [] { return Tap() == 0.0f; }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.9; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
    run.Script.insert(run.Script.end(), rest.begin(), rest.end());
    run.DriveAgainFrom = 28;  // the controller to 1
    return run;
}

inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(watch.MainSwitchesClosed, "the main switches never closed");
    expect(!watch.MainSwitchOpened,
           "a main switch opened on the way (current up to " + std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopTap >= 10.0f, "the taps rose only to " + std::to_string(watch.TopTap));
    expect(watch.TopLineVoltage > 20.0, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    return faults;
}

}  // namespace vl80t_drive
