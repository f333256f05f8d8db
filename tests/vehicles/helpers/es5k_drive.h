// The 2ES5K driven headless on the sample route from cold (Professional 1)
// as its README section says (the block "es5k_cold"), with the KLUB (number
// 001): the hand brakes, end cocks, breakers and vestibule switches clicked
// on the plan and the panels, the traffic train sent away, the desk
// switches on, pantograph 1 up, both main switches closed, the automatic
// regulation on, the reverser forward, the setpoint to 50 km/h and the
// controller up, so that the regulation takes the train above 45 km/h; then
// the setpoint to 0 and the controller into its braking side, where the
// motors regenerate, and the train brake to a stop and released. The drive
// is the 2ES5K's row in the run table (vehicle_runs.h). The receiver's
// drive starts as the row did before, from the settings and the start here.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "vehicles/es5k/es5k.h"

namespace es5k_drive {

using Keys = std::vector<int32_t>;

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline bool Regenerating() { return BogieCount >= 1 && Bogies[1].ElectricBrake == 1; }
inline int8_t Position(int32_t control) {
    const CabControl* found = FindCabControl(control);
    return found ? found->Position : 0;
}

// Kept by the run's EveryTick.
struct Watch {
    bool MainSwitchesClosed = false;  // both closed once
    bool MainSwitchOpened = false;    // and one of them opened again afterwards
    double TopLineVoltage = 0.0;
    float TopCurrent = 0.0f;
    bool Regulated = false;  // the automatic regulation was on under way
    // The motors regenerating on the move: braking switch in, current flowing
    // and power going back into the line.
    float TopRegenCurrent = 0.0f;
    float LowestTractionPower = 0.0f;  // kW, negative while regenerating
    double SpeedWhenRegenerating = 0.0;
    double LowestSpeedRegenerating = 1e9;
};

// The setpoint the README's steps set.
constexpr int16_t RunSetpoint = 50;

// The drive's settings: number 001 with the KLUB on the sample route.
inline std::vector<std::string> Settings() {
    return drive::SettingsLines({.Type = 23152, .StartMeter = 10});
}

// What every drive from cold does first, on the panels and for the line.
inline std::vector<drive::Step> FromCold() {
    return {
        {"breakers on, vestibule switches to 1, hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             es5k_SetReadyState();
             return Keys{};
         }},
        // A traffic train runs ahead and holds the signals at red: the
        // instructor sends it away.
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        // A professional driver may find the KLUB on a wrong ALSN carrier
        // or in shunting mode: he sets the line's carrier with its frequency
        // button and leaves shunting with its own.
        {"KLUB on the line's carrier, out of shunting", {}, 0.1, nullptr,
         [] {
             KlubShuntingMode = 0;
             if (KlubFitted == 1 && IsTrackElement(1, CurrentTrackElement))
                 AlsnFrequency =
                     TrackArrays[1][static_cast<std::size_t>(CurrentTrackElement)].Electrification < 10 ? 50 : 25;
             return Keys{};
         }},
    };
}

// The 2ES5K from cold as its README section drives it (the block
// "es5k_cold" of README.md).
inline drive::Run Es5kReadmeRun(Watch& watch) {
    drive::Run run = readme_steps::RunOfBlock(readme_steps::ReadmeBlock("es5k_cold"), 1).Run;
    run.Name = "es5k";  // the row's name in the benchmarks and the screen run's pictures
    run.EveryTick = [&watch] {
        if (Es5kMainSwitch1 == 1 && Es5kMainSwitch2 == 1) watch.MainSwitchesClosed = true;
        if (watch.MainSwitchesClosed && (Es5kMainSwitch1 == 0 || Es5kMainSwitch2 == 0)) watch.MainSwitchOpened = true;
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, Es5kLineVoltage);
        if (Regenerating()) {
            watch.TopRegenCurrent = std::max(watch.TopRegenCurrent, Current());
            if (Current() > 100.0f) {
                if (watch.SpeedWhenRegenerating == 0.0) watch.SpeedWhenRegenerating = TrainSpeedAbsKmh;
                watch.LowestSpeedRegenerating = std::min(watch.LowestSpeedRegenerating, TrainSpeedAbsKmh);
            }
        } else {
            watch.TopCurrent = std::max(watch.TopCurrent, Current());
        }
        watch.LowestTractionPower = std::min(watch.LowestTractionPower, Es5kTractionPower);
        if (Es5kAutoRegulation == 1 && TrainSpeedAbsKmh > 10.0) watch.Regulated = true;
    };
    run.DriveAgainFrom = readme_steps::StepOfLine(run, "hold Shift+Q");
    return run;
}

// What the 2ES5K's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 45.0, "the train never ran above 45 km/h");
    expect(drive::TopSpeed(result) < RunSetpoint + 5.0,
           "the regulation let the train run to " + std::to_string(drive::TopSpeed(result)) + " km/h");
    expect(watch.MainSwitchesClosed, "the main switches never closed");
    expect(!watch.MainSwitchOpened, "a main switch opened on the way (current up to " +
                                        std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopLineVoltage > 20.0, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    expect(watch.Regulated, "the automatic regulation was never on under way");
    expect(watch.TopRegenCurrent > 300.0f,
           "the regenerating motors carried only " + std::to_string(watch.TopRegenCurrent) + " A");
    expect(watch.LowestTractionPower < -500.0f,
           "the regeneration fed back only " + std::to_string(-watch.LowestTractionPower) + " kW");
    expect(watch.SpeedWhenRegenerating - watch.LowestSpeedRegenerating > 10.0,
           "regeneration slowed the train only from " + std::to_string(watch.SpeedWhenRegenerating) + " to " +
               std::to_string(watch.LowestSpeedRegenerating) + " km/h");
    return faults;
}

}  // namespace es5k_drive
