// The driver's two brake valves, stepped by every locomotive's pneumatic step
// once per 10 Hz step, before the whole-train brakes:
// - the train brake valve: its handle sets the equalising reservoir, and a
//   relay part makes the brake pipe follow it; it also gives the
//   electro-pneumatic brake (EPT) its command and drives the valve sounds;
// - the locomotive (independent) brake valve: its handle sets the pressure of
//   the locomotive's brake-cylinder line directly.
#pragma once

#include <cstdint>

#include "state/reservoir.h"

// Positions of the train brake valve, as the handle notches 0..6 give them.
enum BrakeValvePositions : int32_t {
    ValveReleaseAndCharge = 1,
    ValveTrain = 2,           // running position: the pipe held at the charging pressure
    ValveLapNoFeed = 3,
    ValveLapWithFeed = 4,
    ValveSlowService = 50,
    ValveService = 5,
    ValveEmergency = 6,
};

// EPT commands the train brake valve gives.
enum EptCommands : uint8_t {
    EptRelease = 0,
    EptLap = 1,
    EptBrake = 2,
};

// Driver's handles, set by the input handling on the engine thread; a change
// takes effect at the next 10 Hz step.
inline float LocoBrakeHandle = 0.0f;   // -1 release, 0..4 the wanted cylinder pressure (atm)
inline int32_t TrainBrakeHandle = 0;   // notch 0..6; a receiver may set any other, which is no position
inline int32_t BrakeValvePosition = 0;  // the notch as a valve position (above); 0 does nothing

// The command of the electro-pneumatic brake the train valve last gave.
inline uint8_t EptCommand = EptRelease;
// Flow indicator of the locomotive valve in the last step: positive while it
// fills the cylinder line, negative while it releases; the train valve's
// cylinder-release sound reads it.
inline float LocoValveFlow = 0.0f;

// Cab switch id of the driver's brake-valve cut-out cock of the driven cab,
// set by the vehicle while it loads (1 for the cabs without a dedicated
// cock); the L keys open and close it.
inline int32_t BrakeValveCockId = 0;

// Locomotive valve models: every vehicle but the 2ES5K has the 254, whose
// release position vents the cylinders through a fixed port.
constexpr int16_t LocoValveModel254 = 254;
constexpr int16_t LocoValveModel215 = 215;

// The handle notch (0..6) as a valve position; 0 (the valve does nothing)
// for any other handle value, which only the receiver program gives.
int32_t BrakeValvePositionOfNotch(int32_t notch);

// One step of the train brake valve in the given position. connected is 1
// while the cock to the brake pipe is open (otherwise only the equalising
// reservoir follows the handle); supplyOpen is 1 while the cock from the main
// reservoir is open. The EPT command is written in every known position.
void StepDriverBrakeValve(uint8_t position, uint8_t connected, uint8_t supplyOpen, uint8_t& eptCommand,
                          Reservoir& brakePipe, Reservoir& mainReservoir, Reservoir& equalisingReservoir);

// One step of the locomotive brake valve; connected and supplyOpen act only
// when exactly 1.
void StepLocoBrakeValve(int16_t valveModel, int32_t connected, int32_t supplyOpen, float handle,
                        Reservoir& mainReservoir, Reservoir& cylinderLine);

// In the release position (handle -1) the locomotive brake valve vents the
// distributor's cylinder through a 4 mm orifice.
void VentDistributorCylinder(Reservoir& cylinder);

void ResetBrakeValves();
