// The EP1M driven headless on the sample route from cold (Professional 1),
// number 001 with the KLUB: the hand brake off and the front end cock shut,
// the safety device, brake valve, display, fans, compressor and traction
// switches on, pantograph 1 up, the main switch held and closed with K, the
// automatic regulation (on from the load), the reverser forward, the
// setpoint to 80 km/h and the controller up, so that the regulation takes
// the train above 60 km/h; then the setpoint to 0 and the controller into
// its braking side, where the motors regenerate, and the train brake to a
// stop and released. The drive is the EP1M's row in the run table
// (vehicle_runs.h).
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
#include "vehicles/ep1m/ep1m.h"

namespace ep1m_drive {

using Keys = std::vector<int32_t>;

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline bool Regenerating() { return BogieCount >= 1 && Bogies[1].ElectricBrake == 1; }
inline float LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0f; }
inline double PantographHeight() { return SectionCount >= 1 ? LocoSections[1].PantographHeight1 : 0.0; }
inline int8_t Position(int32_t control) {
    const CabControl* found = FindCabControl(control);
    return found ? found->Position : 0;
}

// Kept by the run's EveryTick.
struct Watch {
    bool MainSwitchClosed = false;
    bool MainSwitchOpened = false;  // after it had closed
    float TopLineVoltage = 0.0f;
    float TopCurrent = 0.0f;
    bool Regulated = false;  // the automatic regulation on under way
    float TopRegenCurrent = 0.0f;
    float LowestTractionPower = 0.0f;  // kW, negative while regenerating
    double SpeedWhenRegenerating = 0.0;
    double LowestSpeedRegenerating = 1e9;
};

using drive::Watchful;

// A desk switch up one position (Shift and its key) until it reads 1.
inline drive::Step SwitchOn(const char* what, int32_t control, int32_t key) {
    return {what, {}, 1.0, [control] { return Position(control) == 1; },
            [control, key] { return Watchful(Position(control) == 1 ? Keys{} : Keys{VkShift, key}); }};
}

// The controller, a step of A or D at a time, until it stands at the target.
inline Keys ControllerTo(float target) {
    if (Ep1mController < target) return Watchful({'A'});
    if (Ep1mController > target) return Watchful({'D'});
    return Watchful({});
}

constexpr int16_t RunSetpoint = 80;
constexpr float TractionPosition = 20.0f;  // 600 A of current limit
constexpr float BrakingPosition = -20.0f;

// The drive's settings: number 001 with the KLUB on the sample route.
inline std::vector<std::string> Settings() {
    return drive::SettingsLines({.Type = 31714, .StartMeter = 10});
}

inline drive::Run Ep1mRun(Watch& watch) {
    drive::Run run;
    run.Name = "ep1m";
    run.Seed = 5;
    run.Settings = Settings();
    run.EveryTick = [&watch] {
        if (Ep1mMainSwitch == 1) watch.MainSwitchClosed = true;
        if (watch.MainSwitchClosed && Ep1mMainSwitch == 0) watch.MainSwitchOpened = true;
        watch.TopLineVoltage = std::max(watch.TopLineVoltage, LineVoltage());
        if (Regenerating()) {
            watch.TopRegenCurrent = std::max(watch.TopRegenCurrent, Current());
            if (Current() > 100.0f) {
                if (watch.SpeedWhenRegenerating == 0.0) watch.SpeedWhenRegenerating = TrainSpeedAbsKmh;
                watch.LowestSpeedRegenerating = std::min(watch.LowestSpeedRegenerating, TrainSpeedAbsKmh);
            }
        } else {
            watch.TopCurrent = std::max(watch.TopCurrent, Current());
        }
        watch.LowestTractionPower = std::min(watch.LowestTractionPower, Ep1mTractionPower);
        if (Position(12) == 1 && Ep1mController > 4.0f && TrainSpeedAbsKmh > 10.0) watch.Regulated = true;
    };
    run.Reflexes = [] { return Watchful({}); };
    run.Script = {
        {"hand brake off, front end cock shut", {}, 0.1, nullptr,
         [] {
             ep1m_SetReadyState();
             return Keys{};
         }},
        // A traffic train runs ahead and holds the signals at red: the
        // instructor sends it away.
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"KLUB on the line's carrier, out of shunting", {}, 0.1, nullptr,
         [] {
             KlubShuntingMode = 0;
             if (IsTrackElement(1, CurrentTrackElement))
                 AlsnFrequency =
                     TrackArrays[1][static_cast<std::size_t>(CurrentTrackElement)].Electrification < 10 ? 50 : 25;
             return Keys{};
         }},
        SwitchOn("safety devices on (Shift+N)", 1505, 'N'),
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.3},
        SwitchOn("display on (Shift+Y)", 7, 'Y'),
        SwitchOn("fans 1 (Shift+F)", 1, 'F'),
        SwitchOn("fans 2 (Shift+R)", 2, 'R'),
        SwitchOn("fans 3 (Shift+U)", 3, 'U'),
        SwitchOn("compressor on the governor (Shift+C)", 4, 'C'),
        SwitchOn("traction permitted (Shift+T)", 6, 'T'),
        SwitchOn("pantograph 1 up (Shift+I)", 8, 'I'),
        {"the pantograph rises", {}, 5.0, [] { return PantographHeight() > 0.95; }},
        SwitchOn("main switch held (Shift+P)", 11, 'P'),
        {"main switch closed (K held)", {}, 3.0, [] { return Ep1mMainSwitch == 1; },
         [] { return Watchful({'K'}); }},
        {"line voltage up", {}, 2.0, [] { return LineVoltage() > 20.0f; }},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {}, 0.5, [] { return Ep1mReverser == 1; }, [] { return Watchful({'W'}); }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        {"setpoint to 80 km/h (Shift+Q)", {}, 2.0, [] { return Ep1mSpeedSetpoint == RunSetpoint; },
         [] { return Watchful(Ep1mSpeedSetpoint < RunSetpoint ? Keys{VkShift, 'Q'} : Keys{}); }},
        {"controller up to 20 (A)", {}, 10.0, [] { return Ep1mController == TractionPosition; },
         [] { return ControllerTo(TractionPosition); }},
        {"the regulation takes the train above 60 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 62.0; }},
        // Long enough at speed for the trip recording's next line.
        {"running at speed", {}, 5.0, nullptr, [] { return Watchful({}); }},
        {"controller to 0 (Ctrl+D)", {}, 0.5, [] { return Ep1mController == 0.0f; },
         [] { return Watchful({VkControl, 'D'}); }},
        {"setpoint to 0 (Shift+E)", {}, 3.0, [] { return Ep1mSpeedSetpoint == 0; },
         [] { return Watchful({VkShift, 'E'}); }},
        {"controller into regeneration, to -20 (D)", {}, 10.0, [] { return Ep1mController == BrakingPosition; },
         [] { return ControllerTo(BrakingPosition); }},
        {"the motors regenerate", {}, 30.0, [] { return Regenerating() && Current() > 300.0f; }},
        {"regeneration brings the train below 45 km/h", {}, 120.0, [] { return TrainSpeedAbsKmh < 45.0; }},
        {"controller back to 0 (Ctrl+D)", {}, 0.5, [] { return Ep1mController == 0.0f; },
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
    run.DriveAgainFrom = 20;  // the setpoint up
    return run;
}

// What the EP1M's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(drive::TopSpeed(result) < RunSetpoint + 5.0,
           "the regulation let the train run to " + std::to_string(drive::TopSpeed(result)) + " km/h");
    expect(watch.MainSwitchClosed, "the main switch never closed");
    expect(!watch.MainSwitchOpened,
           "the main switch opened on the way (current up to " + std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopLineVoltage > 20.0f, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    expect(watch.Regulated, "the automatic regulation never pulled under way");
    expect(watch.TopRegenCurrent > 300.0f,
           "the regenerating motors carried only " + std::to_string(watch.TopRegenCurrent) + " A");
    expect(watch.LowestTractionPower < -500.0f,
           "the regeneration fed back only " + std::to_string(-watch.LowestTractionPower) + " kW");
    expect(watch.SpeedWhenRegenerating - watch.LowestSpeedRegenerating > 10.0,
           "regeneration slowed the train only from " + std::to_string(watch.SpeedWhenRegenerating) + " to " +
               std::to_string(watch.LowestSpeedRegenerating) + " km/h");
    return faults;
}

}  // namespace ep1m_drive
