// The one table of per-vehicle runs: a row per vehicle holds its drive (the
// settings with the type code, number and route, a fixed seed, a key script
// from its start to moving and braking, the driver's reflexes), what must
// rise and fall on the way, the vehicle's own checks over the run, and the
// pictures its screen run keeps. The headless drive, the screen run and the
// benchmarks all take their vehicles from here, so a new vehicle writes its
// drive in a header of its own, adds a row and gets them all.
//
// The table reads only the shared state: it serves the tests (keys held on
// the fake engine) and the benchmarks (keys held on the headless engine)
// alike. Every function in it runs with the state locked.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/vehicles/helpers/chs2k_drive.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/chs4kvr_drive.h"
#include "tests/vehicles/helpers/chs4t_drive.h"
#include "tests/vehicles/helpers/chs7_drive.h"
#include "tests/vehicles/helpers/chs8_drive.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/ed4m_drive.h"
#include "tests/vehicles/helpers/ed9m_drive.h"
#include "tests/vehicles/helpers/ep1m_drive.h"
#include "tests/vehicles/helpers/es5k_drive.h"
#include "tests/vehicles/helpers/m62_drive.h"
#include "tests/vehicles/helpers/readme_steps.h"
#include "tests/vehicles/helpers/te10u_drive.h"
#include "tests/vehicles/helpers/tep70_drive.h"
#include "tests/vehicles/helpers/vl80t_drive.h"
#include "tests/vehicles/helpers/vl82_drive.h"
#include "vehicles/m62/m62.h"
#include "vehicles/te10u/te10u.h"
#include "vehicles/tep70/tep70.h"

namespace drive {

// What the screen run shows and keeps: the cab, the schematic pages and 2D
// views named here, and the exterior from the orbit camera.
struct Screens {
    std::vector<int32_t> SchematicPages;
    std::vector<int32_t> CabViews;
    double OrbitYaw = 60.0, OrbitPitch = -25.0, OrbitDistance = 16.0;
    // How many process ticks (40 a second) at least the orbit view runs
    // before its picture: an exhaust needs a few seconds to smoke.
    int OrbitTicks = 0;
    // When set, the screen run also pictures the cab running, and shows
    // everything after the standing cab running: this sets the vehicle's
    // running values before every frame (its engine or motors on, a notch,
    // the wheels turning, the cab signal green).
    std::function<void()> Running = nullptr;
    // When set (with Running), the cab running is pictured once more with
    // the mouse resting at this place of the 2D screen: where a vehicle
    // shows something larger on its overlay; on this 2D view (0: the cab).
    int MouseX = -1, MouseY = -1;
    int32_t MouseView = 0;
};

struct VehicleRun {
    Run Drive;
    // The README block the drive's script comes from (readme_steps.h), or
    // empty for a script of the row's own. The README test drives such a
    // row inline with the row's swings and checks, the drive test leaves it.
    std::string ReadmeBlock;
    std::vector<Swing> Swings;
    // The vehicle's own checks over a finished run: the faults found, none
    // when the run went as it should.
    std::function<std::vector<std::string>(const Result&)> Faults = nullptr;
    Screens Shots;
};

// Tests name a row by its drive's name.
inline void PrintTo(const VehicleRun& row, std::ostream* out) { *out << row.Drive.Name; }

// The settings of a row's drive with another train length (the benchmarks
// haul 60 coaches) and the trip recording on or off; later lines win.
inline std::vector<std::string> SettingsWith(const VehicleRun& row, int wagons, bool writeStrip) {
    std::vector<std::string> lines = row.Drive.Settings;
    lines.push_back("WagonsAmount=" + std::to_string(wagons));
    lines.push_back(writeStrip ? "IsWriteStrip=1" : "IsWriteStrip=0");
    return lines;
}

namespace probes {
inline double SpeedKmh() { return TrainSpeedAbsKmh; }
inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline double MotorCurrent() {
    double current = 0.0;
    for (int32_t i = 1; i <= WheelsetCount; ++i)
        current = std::max(current, static_cast<double>(std::fabs(Wheelsets[i].ArmatureCurrent)));
    return current;
}
inline double TapPosition() { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0; }
}  // namespace probes

// What every running picture shows besides the vehicle's own values: the
// train at 60 km/h, the headlight dimmed, the cab signal green.
inline void MovingUnderGreen() {
    TrainSpeedMs = TrainSpeedAbsMs = 60.0 / 3.6;
    TrainSpeedKmh = TrainSpeedAbsKmh = 60.0;
    HeadlightLevel = 0.25;
    LocoSignalLamp = LampGreen;
}

// --- The rows ----------------------------------------------------------------------------

// The ChS4 from the shipped settings as its README section drives it
// (the block "chs4", tests/vehicles/helpers/chs4_drive.h), with the
// family's checks.
inline VehicleRun Chs4Row() {
    auto watch = std::make_shared<chs4_drive::Watch>();
    VehicleRun row;
    row.Drive = chs4_drive::Chs4ReadmeRun(*watch);
    row.ReadmeBlock = "chs4";
    // The drive's checks keep the watch its every-tick look fills.
    row.Faults = [watch](const Result& result) {
        return chs4_drive::DriveFaults(result, *watch, {.TopSpeed = 40.0, .UnderGreen = false});
    };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 40.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"tap position", probes::TapPosition, true, 4.0, 0.5},
        {"brake pipe", probes::BrakePipe, false, 3.7, 4.9},
    };
    row.Shots.SchematicPages = {1, 2};
    row.Shots.CabViews = {1, 9};
    return row;
}

// The M62 from cold as its README section drives it (the block
// "m62_cold", tests/vehicles/helpers/m62_drive.h), with its checks.
inline VehicleRun M62Row() {
    auto watch = std::make_shared<m62_drive::Watch>();
    VehicleRun row;
    row.Drive = m62_drive::M62ReadmeRun(*watch);
    row.ReadmeBlock = "m62_cold";
    const int service =
        static_cast<int>(readme_steps::StepOfLine(row.Drive, "hold ' until train brake handle = service"));
    row.Faults = [watch, service](const Result& result) { return m62_drive::DriveFaults(result, *watch, service); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 40.0, 0.1},
        {"notch", probes::TapPosition, true, 11.5, 0.5},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
    };
    row.Shots.SchematicPages = {1};
    row.Shots.CabViews = {1};  // the machine room
    row.Shots.OrbitTicks = 10 * 40;
    row.Shots.Running = [] {
        M62DieselState = 1.0f;
        if (SectionCount >= 1) LocoSections[1].TapPosition = 8.0f;
        if (BogieCount >= 1) Bogies[1].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The ChS8 on the sample route from cold as its README section drives it
// (the block "chs8_cold", tests/vehicles/helpers/chs8_drive.h): the round
// of the plan and the panels, both sections notched together, the
// rheostatic brake, then the train brake, and its checks.
inline VehicleRun Chs8Row() {
    auto watch = std::make_shared<chs8_drive::Watch>();
    VehicleRun row;
    row.Drive = chs8_drive::Chs8ReadmeRun(*watch);
    row.ReadmeBlock = "chs8_cold";
    row.Faults = [watch](const Result& result) { return chs8_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 45.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"tap position", probes::TapPosition, true, 15.0, 0.5},
        {"brake pipe", probes::BrakePipe, false, 3.7, 4.9},
    };
    // Page 8 is section 2's power circuit over page 7's picture: they are
    // pictured apart, so that each differs from the one before.
    row.Shots.SchematicPages = {1, 7, 2, 8, 3, 4, 5, 6};
    // The plan, the high-voltage chamber with its tap drive, terminal
    // assembly 1, section 1's breaker panel with its energy meter.
    row.Shots.CabViews = {1, 15, 11, 7};
    // Both sections from the side, both pantographs up.
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 26.0;
    row.Shots.Running = [] {
        for (int32_t s = 1; s <= SectionCount; ++s) {
            LocoSections[static_cast<std::size_t>(s)].TapPosition = 16.0f;
            LocoSections[static_cast<std::size_t>(s)].PantographHeight1 = 1.0;
        }
        // The desk's ammeters and motor voltmeter under load.
        for (int g : {8, 9, 10, 11, 12})
            if (g < static_cast<int>(Gauges.size())) Gauges[static_cast<std::size_t>(g)].ShownValue = g == 8 ? 700.0 : 900.0;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The ChS4 KVR from the shipped settings as its README section drives it
// (the block "chs4kvr", tests/vehicles/helpers/chs4kvr_drive.h), checked as
// the ChS4's.
inline VehicleRun Chs4KvrRow() {
    auto watch = std::make_shared<chs4_drive::Watch>();
    VehicleRun row;
    row.Drive = chs4kvr_drive::Chs4KvrReadmeRun(*watch);
    row.ReadmeBlock = "chs4kvr";
    row.Faults = [watch](const Result& result) {
        return chs4_drive::DriveFaults(result, *watch, {.TopSpeed = 40.0, .UnderGreen = false});
    };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 40.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"tap position", probes::TapPosition, true, 4.0, 0.5},
        {"brake pipe", probes::BrakePipe, false, 3.7, 4.9},
    };
    row.Shots.SchematicPages = {1, 2};
    row.Shots.CabViews = {1, 9};  // the plan, the high-voltage chamber with the tap drive
    row.Shots.Running = [] {
        if (SectionCount >= 1) LocoSections[1].TapPosition = 18.0f;
        chs4kvr::Chs4KvrTapMotorPhase = 30;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The ChS4t from cold: the round by hand, then the family's keys to full
// and above 60 km/h, the rheostatic brake alone, then the train brake
// (tests/vehicles/helpers/chs4t_drive.h), checked as the ChS4's.
inline VehicleRun Chs4tRow() {
    auto watch = std::make_shared<chs4_drive::Watch>();
    // Whether the rheostatic brake took hold with the train brake still in
    // its running position and the pipe charged: braking alone.
    auto rheostatic = std::make_shared<bool>(false);
    VehicleRun row;
    row.Drive = chs4t_drive::Chs4tRun(*watch);
    auto everyTick = row.Drive.EveryTick;
    row.Drive.EveryTick = [everyTick, rheostatic] {
        if (everyTick) everyTick();
        if (chs4t_drive::RheostaticHolds() && TrainSpeedAbsKmh > 39.0 && TrainBrakeHandle == 1 &&
            probes::BrakePipe() > 4.5)
            *rheostatic = true;
    };
    row.Faults = [watch, rheostatic](const Result& result) {
        std::vector<std::string> faults = chs4_drive::DriveFaults(result, *watch);
        if (!*rheostatic) faults.push_back("the rheostatic brake never took hold before the train brake");
        return faults;
    };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 60.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"tap position", probes::TapPosition, true, 31.0, 0.5},
        {"brake pipe", probes::BrakePipe, false, 3.7, 4.9},
    };
    row.Shots.SchematicPages = {1, 2, 3};
    row.Shots.CabViews = {1, 9, 3};  // the plan, the high-voltage chamber, the signal panel
    // The high-voltage chamber with the mouse on the crank's left half: the
    // hint to turn it anticlockwise.
    row.Shots.MouseView = 9;
    row.Shots.MouseX = 70;
    row.Shots.MouseY = 617;
    row.Shots.Running = [] {
        if (SectionCount >= 1) LocoSections[1].TapPosition = 18.0f;
        chs4t::TapDrivePhase = 30;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The TEP70 from cold, with the speedometer (001) as its README section
// drives it (the block "tep70_cold") or with the KLUB (176) by its own
// drive (tests/vehicles/helpers/tep70_drive.h), and their checks.
inline VehicleRun Tep70Row(const std::string& number) {
    auto watch = std::make_shared<tep70_drive::Watch>();
    const bool klub = number == "176";
    VehicleRun row;
    tep70_drive::Reach reach;
    if (klub) {
        row.Drive = tep70_drive::Tep70Run(number, *watch);
    } else {
        row.Drive = tep70_drive::Tep70ReadmeRun(*watch);
        row.ReadmeBlock = "tep70_cold";
        reach = {.TopSpeed = 40.0,
                 .FirstBrakeStep = static_cast<int>(
                     readme_steps::StepOfLine(row.Drive, "hold ' until train brake handle = service")),
                 .UnderGreen = false};
    }
    row.Faults = [watch, klub, reach](const Result& result) {
        return tep70_drive::DriveFaults(result, *watch, klub, reach);
    };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, reach.TopSpeed, 0.1},
        {"notch", probes::TapPosition, true, klub ? 14.5 : 11.5, 0.5},
        {"load current", [] { return static_cast<double>(Tep70LoadCurrent); }, true, 5.0, 0.5},
    };
    row.Shots.CabViews = {1};  // the machine room
    row.Shots.OrbitTicks = 10 * 40;
    row.Shots.OrbitDistance = 22.0;
    row.Shots.Running = [] {
        Tep70DieselState = 1.0f;
        if (SectionCount >= 1) LocoSections[1].TapPosition = 8.0f;
        if (BogieCount >= 1) Bogies[1].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// A multiple unit's row: its drive and checks, the swings of the speed
// above 50 km/h, the traction level up to topLevel and the brake pipe's
// reduction and recharge, and the exterior with the pantographs of both
// motor cars up, under power on the move: own sets the unit's own values
// before the traction level (running) and the bogies go forward.
template <class Watch>
inline VehicleRun MultipleUnitRow(Run (*drive)(Watch&), std::vector<std::string> (*faults)(const Result&, const Watch&),
                                  double topLevel, float running, std::function<void()> own) {
    auto watch = std::make_shared<Watch>();
    VehicleRun row;
    row.Drive = drive(*watch);
    row.Faults = [watch, faults](const Result& result) { return faults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 50.0, 0.1},
        {"traction level", probes::TapPosition, true, topLevel, 0.5},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    row.Shots.OrbitYaw = 70.0;
    row.Shots.OrbitDistance = 45.0;
    row.Shots.Running = [own, running] {
        own();
        if (SectionCount >= 1) LocoSections[1].TapPosition = running;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The ED4m on the direct-current line from the unit as it loads: traction,
// the electric brake, then the train brake with EPT
// (tests/vehicles/helpers/ed4m_drive.h) and its checks.
inline VehicleRun Ed4mRow() {
    return MultipleUnitRow(ed4m_drive::Ed4mRun, ed4m_drive::DriveFaults, 9.0, 10.0f, [] {
        Ed4mPantographRaised = 1;
        Ed4mMainBreakerOn = 1;
        Ed4mControllerPosition = 3;
    });
}

// The ED9m on the sample route's 25 kV line from the unit as it loads:
// traction on its two positions, the electric brake, then the train brake
// with EPT (tests/vehicles/helpers/ed9m_drive.h) and its checks.
inline VehicleRun Ed9mRow() {
    return MultipleUnitRow(ed9m_drive::Ed9mRun, ed9m_drive::DriveFaults, 5.0, 8.0f, [] {
        Ed9mPantographRaised = 1;
        Ed9mMainBreakerOn = 1;
        Ed9mControllerPosition = 2;
        Ed9mPantographVoltage = 27.5;
    });
}

// The ChS7 on the direct-current line from cold as its README section
// drives it (the block "chs7_cold", tests/vehicles/helpers/chs7_drive.h):
// the hand brakes and end cocks, pantograph, breaker, notching by the
// ammeter into series-parallel and the train brake, and its checks.
inline VehicleRun Chs7Row() {
    auto watch = std::make_shared<chs7_drive::Watch>();
    VehicleRun row;
    row.Drive = chs7_drive::Chs7ReadmeRun(*watch);
    row.ReadmeBlock = "chs7_cold";
    row.Faults = [watch](const Result& result) { return chs7_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 45.0, 0.1},
        {"tap position", probes::TapPosition, true, 20.5, 0.5},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
    };
    row.Shots.CabViews = {1};  // the machine room, louvres open
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 40.0;
    // Both pantographs up and the motors in series-parallel on the move.
    row.Shots.Running = [] {
        Chs7Pantograph1Switch = Chs7Pantograph2Switch = 1;
        Chs7Pantograph1Target = Chs7Pantograph2Target = 1.0f;
        Chs7BreakerOn = Chs7BreakerOn2 = 1;
        Chs7BreakerSwitch = 1;
        Chs7FanSwitch = 1;
        Chs7CabLightSwitch = 1;
        if (CabControl* safety = FindCabControl(chs7::SafetyDeviceSwitch)) safety->Position = 1;
        if (SectionCount >= 1) LocoSections[1].TapPosition = 30.0f;
        if (BogieCount >= 1) Bogies[1].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The 2ES5K on the sample route from cold as its README section drives it
// (the block "es5k_cold", tests/vehicles/helpers/es5k_drive.h): the round of
// the plan and the panels, pantograph, both main switches, the automatic
// regulation to a setpoint, regeneration, then the train brake, and its
// checks.
inline VehicleRun Es5kRow() {
    auto watch = std::make_shared<es5k_drive::Watch>();
    VehicleRun row;
    row.Drive = es5k_drive::Es5kReadmeRun(*watch);
    row.ReadmeBlock = "es5k_cold";
    row.Faults = [watch](const Result& result) { return es5k_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 45.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"power fed back", [] { return -static_cast<double>(Es5kTractionPower); }, true, 500.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    // Both sheets: section 1 with the cab's circuits, section 2 over it.
    row.Shots.SchematicPages = {1, 2};
    row.Shots.CabViews = {1};  // the plan of both sections
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 36.0;
    // The display enlarged on the overlay: the mouse at the lower right.
    row.Shots.MouseX = 1000;
    row.Shots.MouseY = 760;
    // The desk switched on with pantograph 1 up and both main switches
    // closed, the regulation holding 80 km/h at 600 A on the move.
    row.Shots.Running = [] {
        es5k_SetReadyState();
        for (int32_t control : {195412, 192017, 19208, 1505, 195612, 192012, 192014, 192015, 19205, 19201, 193112})
            if (CabControl* found = FindCabControl(control)) found->Position = 1;
        Es5kMainSwitch1 = Es5kMainSwitch2 = 1;
        Es5kLineVoltage = 25.0;
        Es5kPantographHeight1 = 1.0f;
        Es5kReverser = 1;
        Es5kSpeedSetpoint = 80;
        Es5kControllerPosition = 20.0f;
        for (int32_t k = 1; k <= WheelsetCount; ++k) Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = 600.0f;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The EP1M on the sample route from cold as its README section drives it
// (the block "ep1m_cold", tests/vehicles/helpers/ep1m_drive.h): the hand
// brake and end cocks on the plan, pantograph, main switch, the automatic
// regulation to a setpoint, regeneration, then the train brake, and its
// checks.
inline VehicleRun Ep1mRow() {
    auto watch = std::make_shared<ep1m_drive::Watch>();
    VehicleRun row;
    row.Drive = ep1m_drive::Ep1mReadmeRun(*watch);
    row.ReadmeBlock = "ep1m_cold";
    row.Faults = [watch](const Result& result) { return ep1m_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 45.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"power fed back", [] { return -static_cast<double>(Ep1mTractionPower); }, true, 500.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.9},
    };
    row.Shots.CabViews = {1};  // the machine-room plan
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 30.0;
    // The display enlarged on the overlay: the mouse at the lower right.
    row.Shots.MouseX = 1000;
    row.Shots.MouseY = 760;
    // The desk switched on with pantograph 1 up and the main switch closed,
    // the regulation holding 80 km/h at 600 A on the move.
    row.Shots.Running = [] {
        ep1m_SetReadyState();
        for (int32_t control : {1505, 7, 1, 2, 3, 4, 6, 8, 11})
            if (CabControl* found = FindCabControl(control)) found->Position = 1;
        Ep1mMainSwitch = 1;
        Ep1mMsudScreen = 1;
        if (SectionCount >= 1) {
            LocoSections[1].LineVoltage = 25.0f;
            LocoSections[1].PantographHeight1 = 1.0;
        }
        if (BogieCount >= 1) Bogies[1].TractionPermission = 1;
        Ep1mReverser = 1;
        Ep1mSpeedSetpoint = 80;
        Ep1mController = 20.0f;
        Ep1mCurrentLimit = 600.0f;
        for (int32_t k = 1; k <= WheelsetCount; ++k) {
            Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = 600.0f;
            Wheelsets[static_cast<std::size_t>(k)].WheelSpeedKmh = 60.0f;
        }
        if (Gauges.size() > 6) Gauges[6].ShownValue = 600.0;
        MovingUnderGreen();
    };
    return row;
}

// The VL80t on the sample route from cold: pantographs, main switches,
// machines one at a time, the controller to run-up and the train brake
// (tests/vehicles/helpers/vl80t_drive.h) and its checks.
inline VehicleRun Vl80tRow() {
    auto watch = std::make_shared<vl80t_drive::Watch>();
    VehicleRun row;
    row.Drive = vl80t_drive::Vl80tRun(*watch);
    row.Faults = [watch](const Result& result) { return vl80t_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 60.0, 0.1},
        {"tap position", probes::TapPosition, true, 10.0, 0.5},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    // The four pages of both sections' circuits, the plan and a relay panel.
    row.Shots.SchematicPages = {1, 2, 3, 4};
    row.Shots.CabViews = {1, 2};
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 34.0;
    row.Shots.Running = [] {
        for (int32_t s = 1; s <= SectionCount; ++s) {
            LocoSections[static_cast<std::size_t>(s)].TapPosition = 20.0f;
            LocoSections[static_cast<std::size_t>(s)].PantographHeight1 = 1.0;
        }
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The VL82m from cold, on the AC sample route (number 42) or on its DC twin
// (number 7, with the electro-pneumatic brake): pantographs, relay 81 and the
// main switch or the DC breaker, notching to 25 and 38 with the field
// stages, the train brake (tests/vehicles/helpers/vl82_drive.h) and its
// checks.
inline VehicleRun Vl82Row(bool dc) {
    auto watch = std::make_shared<vl82_drive::Watch>();
    VehicleRun row;
    row.Drive = vl82_drive::Vl82Run(*watch, dc);
    row.Faults = [watch, dc](const Result& result) { return vl82_drive::DriveFaults(result, *watch, dc); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 60.0, 0.1},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        // The starting resistance falls as the controller notches up.
        {"starting resistance", probes::TapPosition, false, 1.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    // The four pages: section 2's lie over section 1's pictures (2 over 1,
    // 4 over 3) and differ from them by a few wires only, so each section-2
    // page is pictured after another picture, not after its twin.
    row.Shots.SchematicPages = {1, 3, 2, 4};
    // The plan, section 1's tambour panel, its high-voltage chamber.
    row.Shots.CabViews = {1, 4, 6};
    // Both sections from the side, both pantographs up.
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 32.0;
    row.Shots.Running = [] {
        vl82::Vl82ControllerPosition = 30;
        for (int32_t s = 1; s <= SectionCount; ++s) {
            LocoSection& section = LocoSections[static_cast<std::size_t>(s)];
            section.PantographHeight1 = 1.0;
            section.CurrentSystem = 2;
            section.TapPosition = 2.3f;
        }
        vl82::Vl82MainSwitchOn[0] = vl82::Vl82MainSwitchOn[1] = 1;
        if (CabControl* reverser = FindCabControl(vl82_drive::Reverser)) reverser->Position = 2;
        if (CabControl* handle = FindCabControl(vl82_drive::SecondHandle)) handle->Position = 2;
        // The ammeters and the line voltmeter under load.
        for (int g : {7, 8})
            if (g < static_cast<int>(Gauges.size())) Gauges[static_cast<std::size_t>(g)].ShownValue = 450.0;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// The ChS2K on the direct-current line from cold as its README section
// drives it (the block "chs2k_cold", tests/vehicles/helpers/chs2k_drive.h):
// the end cocks, pantograph, breaker, the automatic notching into
// series-parallel and the train brake, and its checks.
inline VehicleRun Chs2kRow() {
    auto watch = std::make_shared<chs2k_drive::Watch>();
    VehicleRun row;
    row.Drive = chs2k_drive::Chs2kReadmeRun(*watch);
    row.ReadmeBlock = "chs2k_cold";
    row.Faults = [watch](const Result& result) { return chs2k_drive::DriveFaults(result, *watch); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 50.0, 0.1},
        {"tap position", probes::TapPosition, true, 20.5, 0.5},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    row.Shots.CabViews = {1};  // the machine room
    row.Shots.OrbitYaw = 70.0;
    row.Shots.OrbitDistance = 24.0;
    // Both pantographs up, the motors in series-parallel on the move, the
    // monitors showing it.
    row.Shots.Running = [] {
        Chs2kPantograph1Switch = Chs2kPantograph2Switch = 1;
        Chs2kPantograph1Target = Chs2kPantograph2Target = 1.0f;
        Chs2kBreakerOn = 1;
        Chs2kBreakerSwitch = 1;
        Chs2kFanSwitch = 1;
        Chs2kCompressor1Switch = Chs2kCompressor2Switch = 1;
        EptPowerOn = 1;
        if (CabControl* safety = FindCabControl(chs2k::SafetyDeviceSwitch)) safety->Position = 1;
        if (SectionCount >= 1) LocoSections[1].TapPosition = 30.0f;
        if (BogieCount >= 1) Bogies[1].Direction = 1;
        if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = 60.0f;
        MovingUnderGreen();
    };
    return row;
}

// The 2TE10U from cold as its README section drives it (the block
// "te10u_cold", tests/vehicles/helpers/te10u_drive.h), and its checks. Its pictures show
// both start pages with the start chains lit: both pumps on, both buttons
// held, the reverser forward and the controller at 0.
inline VehicleRun Te10uRow() {
    auto watch = std::make_shared<te10u_drive::Watch>();
    VehicleRun row;
    row.Drive = te10u_drive::Te10uReadmeRun(*watch);
    row.ReadmeBlock = "te10u_cold";
    const int service =
        static_cast<int>(readme_steps::StepOfLine(row.Drive, "hold ' until train brake handle = service"));
    row.Faults = [watch, service](const Result& result) { return te10u_drive::DriveFaults(result, *watch, service); };
    row.Swings = {
        {"speed", probes::SpeedKmh, true, 40.0, 0.1},
        {"notch", probes::TapPosition, true, 14.5, 0.5},
        {"motor current", probes::MotorCurrent, true, 300.0, 10.0},
        {"brake pipe", probes::BrakePipe, false, 3.9, 4.8},
    };
    row.Shots.SchematicPages = {1, 2};
    row.Shots.CabViews = {1};  // the machine room
    row.Shots.OrbitTicks = 10 * 40;
    // Both sections from the side, section 2's smoke and wheelsets too.
    row.Shots.OrbitYaw = 75.0;
    row.Shots.OrbitDistance = 30.0;
    row.Shots.Running = [] {
        Te10uDieselState[1] = Te10uDieselState[2] = 1.0f;
        for (int32_t id : {te10u::FuelPump1, te10u::FuelPump2, te10u::StartButton1, te10u::StartButton2,
                           te10u::TractionSwitch, te10u::SafetyDevice})
            if (CabControl* control = FindCabControl(id)) control->Position = 1;
        for (int32_t b = 1; b <= BogieCount; ++b) Bogies[static_cast<std::size_t>(b)].Direction = 1;
        MovingUnderGreen();
    };
    return row;
}

// Every vehicle, the ChS4 first.
inline const std::vector<VehicleRun>& VehicleRuns() {
    static const std::vector<VehicleRun> rows = {Chs4Row(),        M62Row(),         Chs8Row(), Chs4KvrRow(),
                                                 Tep70Row("001"), Tep70Row("176"), Ed4mRow(), Ed9mRow(), Chs7Row(),
                                                 Chs2kRow(),      Es5kRow(),        Ep1mRow(),        Vl80tRow(),
                                                 Chs4tRow(),
                                                 Vl82Row(false),   Vl82Row(true),    Te10uRow()};
    return rows;
}

}  // namespace drive
