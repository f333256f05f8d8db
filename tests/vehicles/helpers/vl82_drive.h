// The VL82m driven headless from cold (Professional 1), once on the sample
// route under 25 kV (number 42, the freight brake) and once on its
// direct-current twin under 3 kV (number 7, with the electro-pneumatic
// brake): the walk round the machine room, the pantographs raised, the
// reverser forward, relay 81 and the main switch (AC) or the DC breaker
// closed, the fans and compressors on, the brake pipe charged, the main
// controller notched through the starting resistance to 25 and 38 as the
// ammeter and the wheels allow, the second handle's field stages, above
// 60 km/h, the controller back to 0 and the train brake to a stop. The drives
// are the VL82m's rows in the run table (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "vehicles/vl82/vl82.h"

namespace vl82_drive {

using Keys = std::vector<int32_t>;

// The cab controls and the reservoir the drive moves and reads.
constexpr int32_t Reverser = 340, SecondHandle = 341;
constexpr int32_t MainReservoir = 8;

// The current-kind switch stands at 2 under AC (coil 7201, fed through the
// AC voltage relays) and at 1 under DC (coil 7101).
constexpr uint8_t KindAc = 2, KindDc = 1;

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline float Current() { return WheelsetCount >= 1 ? Wheelsets[1].ArmatureCurrent : 0.0f; }
inline int8_t Controller() { return vl82::Vl82ControllerPosition; }
inline int8_t ControlAt(int32_t id) { return CabControlById(id).Position; }
inline bool ElementClosed(int32_t id) { return CircuitElementById(id).Closed == 1; }

// The switch that carries the line current into the section: the main
// switch under AC, the DC breaker 82 under DC.
inline bool LineSwitchClosed(bool dc) { return dc ? ElementClosed(82112) : vl82::Vl82MainSwitchOn[0] == 1; }

inline bool Slipping() {
    for (int32_t w = 1; w <= WheelsetCount; ++w)
        if (Wheelsets[static_cast<std::size_t>(w)].WheelState == 2) return true;
    return false;
}

// What the run saw on the way, kept by its EveryTick.
struct Watch {
    bool LineSwitchClosed = false;  // closed once
    bool LineSwitchOpened = false;  // and opened again afterwards under a live catenary
    int TopController = 0;
    int TopField = 0;
    float TopCurrent = 0.0f;
    uint8_t Kind = 0;  // the current-kind switch's last position away from neutral
    bool OtherKind = false;
};

// The driver notches one position at a time while the ammeter stays below
// his limit; when the wheels slip he steps back and sands until they grip.
constexpr float NotchBelowAmps = 500.0f;
inline Keys NotchCarefullyTo(int target) {
    if (Slipping()) return {'D', 'X'};
    if (Controller() >= target || Current() >= NotchBelowAmps) return {};
    return {'A'};
}
inline Keys WeakenFieldTo(int stage) {
    if (Slipping()) return {'E', 'X'};
    if (ControlAt(SecondHandle) >= stage || Current() >= NotchBelowAmps) return {};
    return {'Q'};
}

// A keyed switch stepped up by Shift and its key until it stands at 1.
inline drive::Step SwitchOn(const char* what, int32_t key, int32_t control) {
    return {what, {}, 1.0, [control] { return ControlAt(control) >= 1; },
            [key, control] { return ControlAt(control) >= 1 ? Keys{} : Keys{VkShift, key}; }};
}

inline drive::Run Vl82Run(Watch& watch, bool dc) {
    drive::Run run;
    run.Name = dc ? "vl82_dc" : "vl82_ac";
    run.Seed = dc ? 83 : 82;
    run.Settings = drive::SettingsLines({.Type = 882, .Number = dc ? "7" : "42",
                                         .RoutePath = dc ? "sample_dc" : "sample", .WheelDiameter = 1050});
    run.EveryTick = [&watch, dc] {
        const bool closed = LineSwitchClosed(dc);
        if (closed) watch.LineSwitchClosed = true;
        // Under a dead section of the catenary the main switch drops with
        // the voltage relays, as it should.
        if (watch.LineSwitchClosed && !closed && CatenaryVoltage > 0.0) watch.LineSwitchOpened = true;
        watch.TopController = std::max<int>(watch.TopController, Controller());
        watch.TopField = std::max<int>(watch.TopField, ControlAt(SecondHandle));
        watch.TopCurrent = std::max(watch.TopCurrent, Current());
        const uint8_t kind = vl82::Vl82CurrentKindSwitch[0];
        if (kind != 0) watch.Kind = kind;
        if (kind != 0 && kind != (dc ? KindDc : KindAc)) watch.OtherKind = true;
    };
    run.Reflexes = [] { return drive::Watchful(); };
    run.Script = {
        // What the driver does with the mouse on the 2D panels: the hand
        // brakes off, the breakers, cocks and panel switches to work as the
        // running order has them (the main reservoir keeps its cold
        // pressure), the front end cock shut.
        {"walk round the machine room", {}, 0.1, nullptr,
         [] {
             const float mainReservoir = ReservoirById(MainReservoir).Pressure;
             vl82_SetReadyState();
             if (Reservoir* main = FindReservoir(MainReservoir)) main->Pressure = mainReservoir;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return Keys{};
         }},
        // The traffic train ahead would hold the signals at red-yellow.
        {"traffic train sent away (Ctrl, keypad 6 9)", {}, 2,
         [] { return TroubleState(drive::TroubleSentAway) == 1; },
         [] { return drive::TroubleKeys(TroubleNumberInput, "69"); }},
        {"brake valve cut in (Shift+L)", {VkShift, VkL}, 0.3},
        SwitchOn("safety device on (Shift+N)", 'N', 1505),
        SwitchOn("controller bus on (Shift+J)", 'J', 2238),
        SwitchOn("signal panel on (Shift+5)", '5', 2244),
        SwitchOn("pantograph circuits on (Shift+U)", 'U', 22314),
        SwitchOn("pantograph of section 1 up (Shift+I)", 'I', 22312),
        SwitchOn("pantograph of section 2 up (Shift+O)", 'O', 22310),
        {"the pantographs rise", {}, 20.0, [] { return ElementClosed(11) && ElementClosed(12); }},
        {"reverser forward (W)", {'W'}, 0.5, [] { return ControlAt(Reverser) == 2; }},
        SwitchOn("main switch holding circuit on (Shift+P)", 'P', 22318),
        {"main switch closing button (K)", {'K'}, 1.0},
        SwitchOn("DC breaker circuit on (Shift+T)", 'T', 22418),
        {"DC breaker closing button (Y)", {'Y'}, 1.0},
        {"the line switch closed", {}, 5.0, [dc] { return LineSwitchClosed(dc); }},
        SwitchOn("fans 1422 on (Shift+R)", 'R', 22410),
        SwitchOn("fans 1421 on (Shift+F)", 'F', 22412),
        SwitchOn("compressors on (Shift+C)", 'C', 22414),
        {"train brake to the running position (')", {VkQuote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"brake pipe charged", {}, 90.0, [] { return BrakePipe() > 4.8; }},
        {"the cab signal shows green", {}, 30, [] { return LocoSignalLamp == LampGreen; }},
        {"notch up to 25, as the ammeter allows (A)", {}, 120.0, [] { return Controller() == 25; },
         [] { return NotchCarefullyTo(25); }},
        {"notch up to 38, as the ammeter allows (A)", {}, 120.0, [] { return Controller() == 38; },
         [] { return NotchCarefullyTo(38); }},
        {"field stages, as the ammeter allows (Q)", {}, 120.0,
         [] { return TrainSpeedAbsKmh > 62.0 && ControlAt(SecondHandle) >= 2; },
         [] { return WeakenFieldTo(2); }},
        {"field stages back (E)", {}, 10.0, [] { return ControlAt(SecondHandle) == 0; },
         [] { return Keys{'E'}; }},
        {"controller run down to 0 (D)", {'D'}, 30.0, [] { return Controller() == 0; }},
        {"train brake to service (')", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Keys{VkQuote}; }},
        {"pipe reduced", {}, 30.0, [] { return BrakePipe() < 3.9; }},
        {"lap (;)", {}, 2.0, [] { return TrainBrakeHandle == 3; }, [] { return Keys{VkSemicolon}; }},
        {"stop", {}, 300.0, [] { return TrainSpeedAbsKmh < 0.05; }},
        {"release (; to notch 1)", {}, 3.0, [] { return TrainBrakeHandle == 1; }, [] { return Keys{VkSemicolon}; }},
        {"pipe recharges", {}, 120.0, [] { return BrakePipe() > 4.8; }},
    };
    run.DriveAgainFrom = 22;  // the notching up
    return run;
}

// What the VL82m's drive must show beyond its swings.
inline std::vector<std::string> DriveFaults(const drive::Result& result, const Watch& watch, bool dc) {
    std::vector<std::string> faults;
    auto expect = [&faults](bool holds, const std::string& fault) {
        if (!holds) faults.push_back(fault);
    };
    const std::string lineSwitch = dc ? "the DC breaker" : "the main switch";
    expect(drive::TopSpeed(result) > 60.0, "the train never ran above 60 km/h");
    expect(watch.LineSwitchClosed, lineSwitch + " never closed");
    expect(!watch.LineSwitchOpened,
           lineSwitch + " opened on the way (current up to " + std::to_string(watch.TopCurrent) + " A)");
    expect(watch.TopController == 38, "the controller rose only to " + std::to_string(watch.TopController));
    expect(watch.TopField >= 2, "the second handle rose only to " + std::to_string(watch.TopField));
    expect(watch.Kind == (dc ? KindDc : KindAc) && !watch.OtherKind,
           "the current-kind switch stood at " + std::to_string(watch.Kind) + " under " + (dc ? "DC" : "AC"));
    return faults;
}

}  // namespace vl82_drive
