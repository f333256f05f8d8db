// The 2ES5K driven headless on the sample route from cold (Professional 1),
// with the KLUB (number 001): the breakers and vestibule switches on as the
// driver clicks them on the panels, the hand brakes off and the front end
// cock shut, the desk switches on, pantograph 1 up, both main switches
// closed, the automatic regulation on, the reverser forward, the setpoint to
// 80 km/h and the controller up, so that the regulation takes the train above
// 60 km/h; then the setpoint to 0 and the controller into its braking side,
// where the motors regenerate, and the train brake to a stop and released.
// The drive is the 2ES5K's row in the run table (vehicle_runs.h).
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

// The driver answers the vigilance device and the EPK's whistle, and leaves
// under a red-yellow code with its button.
inline Keys Watchful(Keys keys) {
    if (VigilanceAlarm == 1 || EpkHeld == 0) keys.push_back(VkZ);
    if (LocoSignalLamp == LampRedYellow) keys.push_back(VkM);
    return keys;
}

// A desk switch up one position (Shift and its key) until it reads 1.
inline drive::Step SwitchOn(const char* what, int32_t control, int32_t key) {
    return {what, {}, 1.0, [control] { return Position(control) == 1; },
            [control, key] { return Watchful(Position(control) == 1 ? Keys{} : Keys{VkShift, key}); }};
}

// The controller, a step of A or D at a time, until it stands at the target.
inline Keys ControllerTo(float target) {
    if (Es5kControllerPosition < target) return Watchful({'A'});
    if (Es5kControllerPosition > target) return Watchful({'D'});
    return Watchful({});
}

constexpr int16_t RunSetpoint = 80;
constexpr float TractionPosition = 20.0f;  // 600 A of current limit
constexpr float BrakingPosition = -20.0f;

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

inline drive::Run Es5kRun(Watch& watch) {
    drive::Run run;
    run.Name = "es5k";
    run.Seed = 5;
    run.Settings = Settings();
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
    run.Reflexes = [] { return Watchful({}); };
    run.Script = FromCold();
    const std::vector<drive::Step> rest = {
        SwitchOn("signalling on (Shift+8)", 195412, '8'),
        SwitchOn("display on (Shift+Y)", 192017, 'Y'),
        SwitchOn("control circuits on (Shift+J)", 19208, 'J'),
        SwitchOn("safety devices on (Shift+N)", 1505, 'N'),
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.3},
        SwitchOn("auxiliary machines on (Shift+T)", 195612, 'T'),
        SwitchOn("fans 1 (Shift+F)", 192012, 'F'),
        SwitchOn("fans 2 (Shift+R)", 192014, 'R'),
        SwitchOn("compressors on the governor (Shift+C)", 192015, 'C'),
        SwitchOn("pantograph 1 up (Shift+I)", 19205, 'I'),
        {"the pantograph rises", {}, 5.0, [] { return Es5kPantographHeight1 > 0.95f; }},
        SwitchOn("main switches on (Shift+P)", 19201, 'P'),
        {"main switches closed (K held)", {}, 3.0, [] { return Es5kMainSwitch1 == 1 && Es5kMainSwitch2 == 1; },
         [] { return Watchful({'K'}); }},
        {"line voltage up", {}, 10.0, [] { return Es5kLineVoltage > 20.0; }},
        SwitchOn("automatic regulation on (Shift+G)", 193112, 'G'),
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {}, 0.5, [] { return Es5kReverser == 1; }, [] { return Watchful({'W'}); }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        {"setpoint to 80 km/h (Shift+Q)", {}, 2.0, [] { return Es5kSpeedSetpoint == RunSetpoint; },
         [] { return Watchful(Es5kSpeedSetpoint < RunSetpoint ? Keys{VkShift, 'Q'} : Keys{}); }},
        // At the notch of 4 the traction circuit assembles: the line
        // contactors' holding relay picks up while the zero-zone relay still
        // bridges it, and holds itself beyond.
        {"controller to the notch of 4 (A)", {}, 1.0, [] { return Es5kControllerPosition == 4.0f; },
         [] { return ControllerTo(4.0f); }},
        {"the traction circuit assembles", {}, 1.0},
        {"controller up to 20 (A)", {}, 10.0, [] { return Es5kControllerPosition == TractionPosition; },
         [] { return ControllerTo(TractionPosition); }},
        {"the regulation takes the train above 60 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 62.0; }},
        {"controller to 0 (Ctrl+D)", {}, 0.5, [] { return Es5kControllerPosition == 0.0f; },
         [] { return Watchful({VkControl, 'D'}); }},
        {"setpoint to 0 (Shift+E)", {}, 3.0, [] { return Es5kSpeedSetpoint == 0; },
         [] { return Watchful({VkShift, 'E'}); }},
        {"controller to the notch of -4 (D)", {}, 1.0, [] { return Es5kControllerPosition == -4.0f; },
         [] { return ControllerTo(-4.0f); }},
        // The bogies' braking switches go over one after the other, once a
        // second each; the braking relay then holds the line contactors.
        {"the braking circuit assembles", {}, 3.0},
        {"controller into regeneration, to -20 (D)", {}, 10.0,
         [] { return Es5kControllerPosition == BrakingPosition; }, [] { return ControllerTo(BrakingPosition); }},
        {"the motors regenerate", {}, 20.0, [] { return Regenerating() && Current() > 300.0f; }},
        {"regeneration brings the train below 45 km/h", {}, 120.0, [] { return TrainSpeedAbsKmh < 45.0; }},
        {"controller back to 0 (Ctrl+D)", {}, 0.5, [] { return Es5kControllerPosition == 0.0f; },
         [] { return Watchful({VkControl, 'D'}); }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; },
         [] { return Watchful({VkQuote}); }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.9; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Watchful({VkSemicolon}); }},
        {"stop", {}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; },
         [] { return Watchful({VkSemicolon}); }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
    run.Script.insert(run.Script.end(), rest.begin(), rest.end());
    run.DriveAgainFrom = 22;  // the setpoint up
    return run;
}

// What the 2ES5K's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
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
