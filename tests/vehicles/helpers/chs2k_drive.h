// The ChS2K driven headless on the direct-current twin of the sample route
// from cold (Professional 1), with the KLUB it always carries: the front end
// cock shut, pantograph 1 raised, the breaker closed at position 0 through
// its spring position, fans and compressors on, the safety devices and the
// brake valve cut in, the reverser forward; then twice to above 60 km/h and
// to a stop on the train brake: first notched by hand a position at a time
// while the ammeter allows, then by the automatic notching (Q) under the
// current setpoint to each running position in turn; power is shut off at
// 55 km/h, inside the station's limit of 60. The
// drive is the ChS2K's row in the run table (vehicle_runs.h).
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
#include "vehicles/chs2k/chs2k.h"

namespace chs2k_drive {

using Keys = std::vector<int32_t>;

inline float Position() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0f; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline double LineVoltage() { return SectionCount >= 1 ? LocoSections[1].LineVoltage : 0.0; }

// Kept by the run's EveryTick.
struct Watch {
    bool BreakerClosed = false;  // the breaker closed once
    bool BreakerOpened = false;  // and opened again afterwards
    bool Automatic = false;      // the automatic notching part has begun
    int8_t LastAutoMode = 0;
    std::vector<float> AutomaticStops;  // where the automatic notching ended
    float TopHandPosition = 0.0f;
    float TopAutomaticPosition = 0.0f;
    float TopCurrent = 0.0f;
    double TopLineVoltage = 0.0;
};

// The station's 60 km/h runs from the start: the driver stops taking
// power at 55 km/h and brakes from just above 60, well before 70, where
// the train would leave the rails.
constexpr double EnoughSpeed = 55.0;
inline bool FastEnough() { return TrainSpeedAbsKmh > EnoughSpeed; }

// The driver notches one position at a time up to the target, each only
// once the ammeter has fallen below his limit; between notches the handle
// is at neutral, which frees the next one.
constexpr float NotchBelowAmps = 650.0f;
inline Keys NotchCarefullyTo(float target) {
    if (Position() >= target || FastEnough() || Chs2kNotchLock != 0 || Current() >= NotchBelowAmps) return {};
    return {'A'};
}

// Q taps the automatic notching on; it runs by itself to the next running
// position, where the driver lets go for its stop to clear.
inline Keys AutomaticTo(float target) {
    if (Position() >= target || FastEnough() || Chs2kNotchLock == 2 || Chs2kAutoMode == 1) return {};
    return {'Q'};
}

// The stopping part, the same after either run.
inline std::vector<drive::Step> BrakeToAStop() {
    return {
        {"run-down to 0 latched (Shift+E)", {VkShift, 'E'}, 0.2, [] { return Chs2kAutoMode == -2; }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.9; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop, the tap changer at 0", {}, 300.0, [] { return TrainSpeedAbsKmh < 0.05 && Position() == 0.0f; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
}

inline drive::Run Chs2kRun(Watch& watch) {
    drive::Run run;
    run.Name = "chs2k";
    run.Seed = 7;
    run.Settings = drive::SettingsLines({.Type = 343, .RoutePath = "sample_dc"});
    run.EveryTick = [&watch] {
        if (Chs2kBreakerOn == 1) watch.BreakerClosed = true;
        if (watch.BreakerClosed && Chs2kBreakerOn == 0) watch.BreakerOpened = true;
        (watch.Automatic ? watch.TopAutomaticPosition : watch.TopHandPosition) =
            std::max(watch.Automatic ? watch.TopAutomaticPosition : watch.TopHandPosition, Position());
        if (watch.LastAutoMode == 1 && Chs2kAutoMode == 0) watch.AutomaticStops.push_back(Position());
        watch.LastAutoMode = Chs2kAutoMode;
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
        {"pantograph 1 up (Shift+I)", {VkShift, 'I'}, 3.0, [] { return Chs2kPantograph1Switch == 1; }},
        {"the pantograph rises", {}, 5.0, [] { return LineVoltage() > 2.5; }},
        {"main breaker on at position 0 (Shift+P)", {VkShift, 'P'}, 3.0, [] { return Chs2kBreakerOn == 1; }},
        {"let go: the breaker switch rests at on", {}, 1.0, [] { return Chs2kBreakerSwitch == 1; }},
        {"fans on (Shift+F)", {VkShift, 'F'}, 1.0, [] { return Chs2kFanSwitch == 1; }},
        {"compressor 1 on the governor (Shift+R)", {VkShift, 'R'}, 1.0, [] { return Chs2kCompressor1Switch == 1; }},
        {"compressor 2 on the governor (Shift+C)", {VkShift, 'C'}, 1.0, [] { return Chs2kCompressor2Switch == 1; }},
        {"safety devices on (Shift+N)", {VkShift, 'N'}, 0.3},
        {"brake valve cut in (Shift+L)", {VkShift, 'L'}, 0.3},
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward (W)", {'W'}, 0.5, [] { return Bogies[1].Direction == 1; }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        {"notch up to 34, as the ammeter allows (A)", {}, 120.0, [] { return Position() == 34.0f || FastEnough(); },
         [] { return NotchCarefullyTo(34.0f); }},
        {"notch on towards 46 (A)", {}, 240.0, [] { return Position() == 46.0f || FastEnough(); },
         [] { return NotchCarefullyTo(46.0f); }},
        {"run above 60 km/h", {}, 120.0, [] { return TrainSpeedAbsKmh > 62.0; }},
    };
    for (const drive::Step& step : BrakeToAStop()) run.Script.push_back(step);
    const std::vector<drive::Step> automatic = {
        {"the automatic part begins", {}, 0.1, nullptr,
         [&watch] {
             watch.Automatic = true;
             return Keys{};
         }},
        {"automatic notching to 20 (Q)", {}, 120.0,
         [] { return (Position() == 20.0f && Chs2kAutoMode == 0) || FastEnough(); },
         [] { return AutomaticTo(20.0f); }},
        {"let go of Q", {}, 0.3},
        {"automatic notching to 34 (Q)", {}, 120.0,
         [] { return (Position() == 34.0f && Chs2kAutoMode == 0) || FastEnough(); },
         [] { return AutomaticTo(34.0f); }},
        {"let go of Q", {}, 0.3},
        {"automatic notching towards 46 (Q)", {}, 240.0,
         [] { return (Position() == 46.0f && Chs2kAutoMode == 0) || FastEnough(); },
         [] { return AutomaticTo(46.0f); }},
        {"run above 60 km/h again", {}, 180.0, [] { return TrainSpeedAbsKmh > 62.0; }},
    };
    for (const drive::Step& step : automatic) run.Script.push_back(step);
    for (const drive::Step& step : BrakeToAStop()) run.Script.push_back(step);
    run.DriveAgainFrom = 15;  // the notching up by hand
    return run;
}

// What the ChS2K's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(watch.BreakerClosed, "the main breaker never closed");
    expect(!watch.BreakerOpened, "the main breaker opened on the way (current up to " +
                                     std::to_string(watch.TopCurrent) + " A)");
    // Both runs pass the first running position into series-parallel.
    expect(watch.TopHandPosition > 20.0f, "by hand the tap changer rose only to " +
                                               std::to_string(watch.TopHandPosition));
    expect(watch.TopAutomaticPosition > 20.0f, "the automatic notching rose only to " +
                                                    std::to_string(watch.TopAutomaticPosition));
    // The automatic notching ends only at a running position.
    expect(!watch.AutomaticStops.empty(), "the automatic notching never ended by itself");
    for (float stop : watch.AutomaticStops)
        expect(stop == 20.0f || stop == 34.0f || stop == 46.0f,
               "the automatic notching ended at " + std::to_string(stop));
    expect(watch.TopLineVoltage > 2.5, "the line voltage rose only to " + std::to_string(watch.TopLineVoltage));
    return faults;
}

}  // namespace chs2k_drive
