// The ChS4t driven headless on the sample route from cold (Professional 1):
// the driver's round of the locomotive with his hands (the battery switch,
// the breakers, the cocks and the disconnectors, which take clicks), then
// the family's drive from the keyboard (chs4_drive.h): pantograph, main
// switch, auxiliaries, reverser, notching to full, above 60 km/h; then the
// rheostatic brake alone and after it the train brake to a stop, watching
// the ChS4t's own air motor. The drive is the ChS4t's row in the run table
// (vehicle_runs.h).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/cab_controls.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t_drive {

inline std::vector<std::string> Chs4tSettings() {
    std::vector<std::string> settings = chs4_drive::Chs4Settings();
    for (std::string& line : settings) {
        if (line.starts_with("LocomotiveType=")) line = "LocomotiveType=621";
        if (line.starts_with("Professional=")) line = "Professional=1";
        // Wheels of the speedometer's own diameter: run to full, the train
        // passes 100 km/h, and the speed recorded is the speed run.
        if (line.starts_with("WheelDiametr=")) line = "WheelDiametr=1200";
    }
    settings.push_back("NoAir=0");
    return settings;
}

// The speed relay's cock on the machine-room plan: open, the relay lets the
// rheostatic brake in above 39 km/h.
constexpr int32_t SpeedRelayCock = 10013;
constexpr int32_t BatterySwitch = 807;
constexpr int8_t BatteryOn = 2;
// The test panel's relay stays as it was found.
constexpr int32_t TestPanelRelay = 5650;
// The driver's brake valve's cut-out, which has its key (Shift+L).
constexpr int32_t BrakeValveCutOut = 9721;
// Shut on the round: the front end cock, the drains and vents, the
// independent-brake path from the auxiliary reservoir and the brake-pipe
// feeds of the cylinder relays.
constexpr int32_t CocksShut[] = {9713, 9991, 9993, 99913, 99911, 1002, 1021, 9932, 9931, 99912};
// The motor disconnectors, freed for the circuit to drive them.
constexpr int32_t MotorDisconnectors[] = {710212, 710112, 710312, 1710212, 1710112, 1710312};

struct Place {
    int32_t Id;
    int8_t Position;
};
// The switches on the walls and in the high-voltage chamber that have no key.
constexpr Place SwitchesSet[] = {
    {BatterySwitch, BatteryOn},
    {1503, 0},
    {330, 0},  // emergency changeover off
    {31, 1},   // pantograph disconnectors in
    {32, 1},
    {35, 1},   // flexible shunts in
    {36, 1},
    {201, 1},  // auxiliary machines on the auxiliary winding
    {560, 0},  // test panel off
    {1506, 1},
    {1507, 1},
    {8191, 1},  // the supply of the charging and EPT line
};

// The round of the cold locomotive, done by hand: every breaker on, the
// doors shut, the hand brakes off, the cocks as running asks, the
// disconnectors freed, the switches set; the battery switch last but one,
// then the air the keys will need.
inline std::vector<int32_t> WalkRound() {
    for (int32_t i = 1; i <= RelayCount; ++i) {
        Relay& relay = Relays[static_cast<std::size_t>(i)];
        if (relay.ElementId == TestPanelRelay) continue;
        relay.On = 1;
        relay.Armed = 1;
    }
    for (int32_t i = 1; i <= DoorCount; ++i) {
        Door& door = Doors[static_cast<std::size_t>(i)];
        door.State = 1;
        if (door.ElementId > 0) SetElementClosed(door.ElementId, 1);
    }
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        CabSwitch& cock = CabSwitches[static_cast<std::size_t>(i)];
        if (cock.Id != BrakeValveCutOut) cock.State = 1;
    }
    for (int32_t id : CocksShut)
        if (CabSwitch* cock = FindCabSwitch(id)) cock->State = 0;
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
        if (std::find(std::begin(MotorDisconnectors), std::end(MotorDisconnectors), device.ElementId) !=
            std::end(MotorDisconnectors))
            device.Position = -1;
    }
    for (const Place& place : SwitchesSet)
        if (CabControl* control = FindCabControl(place.Id)) control->Position = place.Position;
    return {};
}

constexpr int32_t RheostatHandle = 324;
constexpr int32_t KeyComma = 0xBC, KeyPeriod = 0xBE;
// The rheostatic brake lets go at 39 km/h; the train brake takes the rest.
constexpr double RheostaticDownTo = 45.0;
// Towards the last tap the driver lets the ammeter nearer the 1200 A at
// which the overload relays drop: the taps then rise at a lower speed.
constexpr float FullNotchingAmps = 1180.0f;

// Both bogies' brake switches turned to braking with the excitation on.
inline bool RheostaticHolds() {
    return BogieCount >= 2 && Bogies[1].DriveMode == -1 && Bogies[2].DriveMode == -1 && Bogies[1].Excitation > 0.1f;
}

inline std::size_t StepIndex(const drive::Run& run, const std::string& begins) {
    return static_cast<std::size_t>(
        std::find_if(run.Script.begin(), run.Script.end(),
                     [&begins](const drive::Step& step) { return std::string(step.What).starts_with(begins); }) -
        run.Script.begin());
}

inline drive::Run Chs4tRun(chs4_drive::Watch& watch) {
    drive::Run run = chs4_drive::FamilyRun(watch, "chs4t", Chs4tSettings(), &chs4t::TapDrivePhase);
    drive::Step walk{"locomotive walked round (battery, breakers, cocks, disconnectors)", {}, 0.1, nullptr,
                     WalkRound};
    run.Script.insert(run.Script.begin() + 1, walk);
    ++run.DriveAgainFrom;

    // On from above 65 km/h to the last tap, as the ammeter allows.
    drive::Step toFull{"notching on to full (Q)", {}, 240, [] { return chs4_drive::TapPosition() >= 32.0f; },
                       [] {
                           return chs4_drive::MotorCurrent() < FullNotchingAmps ? std::vector<int32_t>{'Q'}
                                                                       : std::vector<int32_t>{};
                       }};
    run.Script.insert(run.Script.begin() + static_cast<std::ptrdiff_t>(StepIndex(run, "tap changer settles")), toFull);

    // With the taps at zero, the rheostatic brake alone: the handle held at
    // braking brings in the brake switches and the excitation above 39 km/h;
    // back at 0 before the train brake.
    const std::vector<drive::Step> rheostatic = {
        {"rheostatic brake (. held)", {KeyPeriod}, 10, RheostaticHolds},
        {"rheostatic brake slows the train (. held)", {KeyPeriod}, 90,
         [] { return TrainSpeedAbsKmh < RheostaticDownTo; }},
        {"rheostat handle back to 0 (,)", {}, 2, [] { return CabControlById(RheostatHandle).Position == 0; },
         [] { return std::vector<int32_t>{KeyComma}; }},
    };
    run.Script.insert(run.Script.begin() + static_cast<std::ptrdiff_t>(StepIndex(run, "service brake")),
                      rheostatic.begin(), rheostatic.end());
    return run;
}

}  // namespace chs4t_drive
