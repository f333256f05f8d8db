// The ChS4 family driven from the keyboard on the sample route. The ChS4
// itself drives as its README section says (the block "chs4", read from
// README.md): from the shipped settings behind the traffic train to 45 km/h
// and a stop on the train brake. The family's own drive, which the ChS4 KVR
// and the ChS4t take on their settings, sends the traffic train away and
// runs from the running order above 60 km/h and stops with the train brake:
// every control moved by its key, the driver watching the ammeter and the
// brake pipe as a person would. The drives and the checks over them are
// shared by the inline run, the run with the real simulation thread and the
// benchmarks; the real program's drive from X key events
// (tests/vehicles/chs4_drive.sh) presses the keys of the ChS4's.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/chs4/chs4.h"

namespace chs4_drive {

// Whether the main switch has opened at any tick since the first time it
// closed, and the bounds of the brake pipe; kept by the run's EveryTick.
struct Watch {
    bool MainSwitchClosed = false;
    bool MainSwitchDropped = false;
    double LowestPipe = 10.0;
    // Whether the cab signal showed red or red-yellow while the train moved.
    bool RestrictedWhileMoving = false;
};

inline bool MainSwitchClosed() { return CircuitElementById(6).Closed == 1; }
inline float MotorCurrent() {
    return std::max(RecordOrEmpty(Wheelsets, 1).ArmatureCurrent, RecordOrEmpty(Wheelsets, 6).ArmatureCurrent);
}
inline float TapPosition() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }

// In free driving a traffic train runs a kilometre ahead and holds the
// signals ahead at red. The instructor sends it away with trouble 69: Ctrl
// held, 6 and 9 on the keypad, Ctrl released.
inline drive::Step SendTrafficTrainAway() {
    return {"traffic train sent away (Ctrl, keypad 6 9)",
            {},
            2,
            [] { return TroubleState(drive::TroubleSentAway) == 1; },
            [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }};
}

// The settings of the ChS4's drives on the sample route.
inline std::vector<std::string> Chs4Settings() {
    return drive::SettingsLines({.Type = 523, .Wagons = 12, .Professional = false});
}

// The family's look at every tick of a drive, into the watch.
inline std::function<void()> Looking(Watch& watch) {
    return [&watch] {
        if (MainSwitchClosed()) watch.MainSwitchClosed = true;
        if (watch.MainSwitchClosed && !MainSwitchClosed()) watch.MainSwitchDropped = true;
        watch.LowestPipe = std::min(watch.LowestPipe, BrakePipe());
        if (TrainSpeedAbsKmh > 1.0 && (LocoSignalLamp == LampRed || LocoSignalLamp == LampRedYellow))
            watch.RestrictedWhileMoving = true;
    };
}

// The family's drive, on the unit's settings, watching the unit's air-motor
// phase (the ChS4 KVR drives as the ChS4 does).
inline drive::Run FamilyRun(Watch& watch, const char* name, std::vector<std::string> settings,
                            const int32_t* tapMotorPhase) {
    using Keys = std::vector<int32_t>;
    drive::Run run;
    run.Name = name;
    run.Settings = std::move(settings);
    // Seeded so that the high-voltage chamber's grid contact, which opens
    // at random above 60 km/h and drops the main switch, stays shut.
    run.Seed = 3;
    run.EveryTick = Looking(watch);
    run.Reflexes = [] { return drive::Vigilant(); };
    run.Script = {
        {"settle", {}, 1.0},
        SendTrafficTrainAway(),
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"EPK key in (Shift+N)", {VkShift, 'N'}, 0.2},
        {"train brake to running position (')", {VkQuote}, 0.1},
        {"compressor 1 automatic (Shift+R)", {VkShift, 'R'}, 0.2},
        {"compressor 2 automatic (Shift+C)", {VkShift, 'C'}, 0.2},
        {"pantograph 2 up (Shift+O)", {VkShift, 'O'}, 0.2},
        {"fans on (Shift+F)", {VkShift, 'F'}, 0.2},
        {"pantograph on the wire", {}, 10, [] { return CircuitElementById(2).Closed == 1; }},
        {"control switch on (Shift+P)", {VkShift, 'P'}, 0.1},
        {"wait", {}, 0.5},
        {"main switch closing (Shift+P held)", {VkShift, 'P'}, 5, MainSwitchClosed},
        {"handle back", {}, 1.0},
        {"reverser forward (W)", {'W'}, 0.2},
        {"the cab signal shows green", {}, 10, [] { return LocoSignalLamp == LampGreen; }},
        {"notch up watching the ammeter (Q)",
         {},
         150,
         [] { return TrainSpeedAbsKmh > 65.0; },
         [] { return TapPosition() < 32.0f && MotorCurrent() < 1100.0f ? Keys{'Q'} : Keys{}; }},
        // Released, the controller holds while the air motor finishes its
        // step; a reset started between positions stalls the motor, and its
        // slow-turning protection opens the main switch.
        {"tap changer settles on a position",
         {},
         5,
         [tapMotorPhase] { return *tapMotorPhase == 10 || *tapMotorPhase == 30; }},
        {"a moment on the position", {}, 1.0},
        // The brake-pipe relay cuts traction under a brake; with the tap
        // changer at zero the main switch stays closed.
        {"tap changer to zero (E)", {'E'}, 40, [] { return TapPosition() == 0.0f; }},
        {"controller back", {}, 0.5},
        {"service brake (' to notch 5)",
         {},
         3,
         [] { return TrainBrakeHandle == 5; },
         [] { return Keys{VkQuote}; }},
        {"pipe reduced by about 1.4 atm", {}, 60, [] { return BrakePipe() < 3.6; }},
        {"lap (;)", {}, 2, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 240, [] { return TrainSpeedAbsKmh < 0.1; }},
        {"release (; to notch 1)", {}, 3, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120, [] { return BrakePipe() > 4.9; }},
    };
    run.DriveAgainFrom = static_cast<std::size_t>(
        std::find_if(run.Script.begin(), run.Script.end(),
                     [](const drive::Step& step) { return std::string(step.What).starts_with("notch up"); }) -
        run.Script.begin());
    return run;
}

// The ChS4 driven as its README section says, from the shipped settings
// (the block "chs4" of README.md): behind the traffic train under the
// red-yellow code, to 45 km/h and a stop on the train brake.
inline drive::Run Chs4ReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("chs4"), 3).Run;
    run.EveryTick = Looking(watch);
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Q");
    return run;
}

// What a drive of the ChS4 family must reach: the family's own drives run
// above 60 km/h under green; the README's runs behind the traffic train.
struct Reach {
    double TopSpeed = 60.0;
    bool UnderGreen = true;
};

// What every drive of the ChS4 family must show, as the faults found: none when
// the drive went as it should.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch, Reach reach = {}) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(result.FailedStep.empty(), "the step \"" + result.FailedStep + "\" never reached its end");
    const std::string top = std::to_string(static_cast<int>(reach.TopSpeed));
    expect(drive::TopSpeed(result) > reach.TopSpeed, "the train never ran above " + top + " km/h");
    expect(!result.Samples.empty() && result.Samples.back().SpeedKmh < 0.1, "the train did not stop again");
    expect(watch.MainSwitchClosed, "the main switch never closed");
    expect(!watch.MainSwitchDropped, "the main switch opened on the way");
    expect(!reach.UnderGreen || !watch.RestrictedWhileMoving,
           "the cab signal was red or red-yellow while the train moved");
    expect(watch.LowestPipe < 3.7, "the brake pipe did not fall under the brake");
    expect(!result.Samples.empty() && result.Samples.back().BrakePipe > 4.9, "the brake pipe did not recover");
    expect(result.BurntElements == 0, std::to_string(result.BurntElements) + " elements burnt");
    // The trip recording holds the run: speeds up to the top, the green cab
    // signal and a distance.
    std::vector<drive::RecordedLine> lines = drive::RecordedLines(result.Recording);
    int topRecorded = 0;
    bool green = false;
    for (const drive::RecordedLine& line : lines) {
        topRecorded = std::max(topRecorded, line.Speed);
        green = green || line.Lamp == LampGreen;
    }
    expect(topRecorded > reach.TopSpeed, "the trip recording's top speed is " + std::to_string(topRecorded) + " km/h");
    expect(!reach.UnderGreen || green, "the trip recording never shows the green cab signal");
    expect(!lines.empty() && lines.back().Distance > 300.0, "the trip recording holds no run of 300 m");
    return faults;
}

}  // namespace chs4_drive
