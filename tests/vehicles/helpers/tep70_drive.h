// The TEP70 driven headless on the sample route from cold (Professional 1),
// once with the speedometer and the vigilance device (number 001) as its
// README section says (the block "tep70_cold": the round of the plan, the
// start, behind the traffic train to 42 km/h), and once with the KLUB (176)
// by a drive of its own: the hand brakes off and the front end cock shut,
// the fuel pump on, one press of the start button that primes the fuel
// system, the diesel starting by itself, the switches on, the reverser
// forward, notches up to above 60 km/h. Both then put EPT on and apply the
// train brake to a stop and release it. The two drives are the TEP70's rows
// in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/track.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/tep70/tep70.h"

namespace tep70_drive {

// Kept by the run's EveryTick.
struct Watch {
    float FuelUsed = 0.0f;   // kg burnt since the start
    bool EptBraked = false;  // the driver's valve sent the EPT brake command
    bool EpkDroppedMoving = false;
};

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Notch() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }

using drive::Watchful;

// The train brake to service: the brake's samples start there.
constexpr int FirstBrakeStep = 17;

// The drive's look at every tick, into the watch.
inline std::function<void()> Looking(Watch& watch) {
    return [&watch] {
        watch.FuelUsed = SectionCount >= 1 ? LocoSections[1].EnergyTotal : 0.0f;
        watch.EptBraked = watch.EptBraked || (EptPowerOn == 1 && EptCommand == 2);
        watch.EpkDroppedMoving = watch.EpkDroppedMoving || (EpkHeld == 0 && TrainSpeedAbsKmh > 5.0);
    };
}

// number: "001" runs with the speedometer, "176" with the KLUB.
inline drive::Run Tep70Run(const std::string& number, Watch& watch) {
    using Keys = std::vector<int32_t>;
    drive::Run run;
    run.Name = "tep70_" + number;
    run.Seed = 70;
    run.Settings = drive::SettingsLines({.Type = 2070, .Number = number, .WheelDiameter = 1050});
    run.EveryTick = Looking(watch);
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return Keys{};
         }},
        // In free driving a traffic train runs ahead and holds the signals
        // at red: the instructor sends it away (Ctrl, keypad 6 9), and the
        // driver waits for green before he runs above 60 km/h.
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        // A professional driver may find the KLUB on a wrong ALSN carrier
        // and sets the line's with its frequency button.
        {"KLUB on the line's carrier", {}, 0.1, nullptr,
         [] {
             if (KlubFitted == 1 && IsTrackElement(1, CurrentTrackElement))
                 AlsnFrequency =
                     TrackArrays[1][static_cast<std::size_t>(CurrentTrackElement)].Electrification < 10 ? 50 : 25;
             return Keys{};
         }},
        {"fuel pump on (Shift+P)", {VkShift, 'P'}, 0.3},
        {"one press of the start button (K)", {'K'}, 0.3, [] { return Tep70FuelPrime > 0.0f; }},
        {"priming alone, the diesel starts and runs up", {}, 25.0, [] { return Tep70DieselState == 1.0f; }},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.2},
        {"excitation on (Shift+U)", {VkShift, 'U'}, 0.3},
        {"safety device on (Shift+N)", {VkShift, 'N'}, 0.3},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {'W'}, 0.3, [] { return Bogies[1].Direction == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }, [] { return Watchful({}); }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; },
         [] { return Watchful({}); }},
        {"notch up to 15 (Q)", {}, 2.0, [] { return Notch() == 15.0f; }, [] { return Watchful({'Q'}); }},
        {"run above 60 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 62.0; }, [] { return Watchful({}); }},
        {"notch back to 0 (E)", {}, 2.0, [] { return Notch() == 0.0f; }, [] { return Watchful({'E'}); }},
        {"EPT on (Shift+V)", {}, 0.3, [] { return EptPowerOn == 1; },
         [] { return Watchful(EptPowerOn == 1 ? Keys{} : Keys{VkShift, 'V'}); }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; },
         [] { return Watchful({VkQuote}); }},
        {"stopping", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }, [] { return Watchful({}); }},
        {"brake released (;)", {}, 120.0, [] { return TrainBrakeHandle == 1 && BrakePipe() > 4.8; },
         [] { return Watchful(TrainBrakeHandle > 1 ? Keys{VkSemicolon} : Keys{}); }},
    };
    run.DriveAgainFrom = 13;  // the notch up
    return run;
}

// Number 001 from cold as its README section drives it (the block
// "tep70_cold" of README.md).
inline drive::Run Tep70ReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("tep70_cold"), 70).Run;
    run.Name = "tep70_001";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = Looking(watch);
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold A");
    return run;
}

// What a drive must reach: its own drive runs above 60 km/h under green,
// the README's behind the traffic train above 40, where the EPK whistles at
// each new code until it is answered (the README's test watches that it
// never trips); the service application begins at that step.
struct Reach {
    double TopSpeed = 60.0;
    int FirstBrakeStep = tep70_drive::FirstBrakeStep;
    bool UnderGreen = true;
};

// What a TEP70 drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch, bool klub,
                                            Reach reach = {}) {
    std::vector<std::string> faults;
    if (KlubFitted != (klub ? 1 : 0)) faults.push_back("KlubFitted is " + std::to_string(KlubFitted));
    if (drive::TopSpeed(result) <= reach.TopSpeed)
        faults.push_back("the train never ran above " + std::to_string(static_cast<int>(reach.TopSpeed)) + " km/h");
    if (reach.UnderGreen && watch.EpkDroppedMoving) faults.push_back("the EPK dropped while the train was moving");
    if (!watch.EptBraked) faults.push_back("the train was never braked by EPT");
    // The brake pipe rises from empty at the cold start: only the samples
    // from the brake on count.
    double lowest = 10.0;
    for (const drive::Sample& sample : result.Samples)
        if (sample.Step >= reach.FirstBrakeStep) lowest = std::min(lowest, sample.BrakePipe);
    if (lowest >= 4.5) faults.push_back("the brake pipe did not fall under the brake: " + std::to_string(lowest));
    if (result.Samples.empty() || result.Samples.back().BrakePipe <= 4.8)
        faults.push_back("the brake pipe did not recover");
    if (watch.FuelUsed <= 0.5f) faults.push_back("the diesel burnt " + std::to_string(watch.FuelUsed) + " kg of fuel");
    return faults;
}

}  // namespace tep70_drive
