// The 40 Hz process tick (OnEngineProcess) in its parts: input, view
// smoothing, the 0.1 s, 1 s and 5 s blocks, the forces on the train, the
// integration of its speed and its move along the track, the collision
// tests. Everything that moves the train lives here; the vehicles' physics run
// in the simulation thread and hand over forces in shared variables.
//
// The parts are plain procedures so that tests can run one of them alone.
#pragma once

#include <cstdint>


// The tick's blocks, each run by OnEngineProcess at its cadence.
void RunTenthSecondBlock();
void RunSecondBlock();
void RunFiveSecondBlock();
// Resistance, standstill, coupler slack, acceleration, speed, coupling.
void StepLongitudinalDynamics();
// Obstacle, traffic train and track kink.
void TestCollisions();
// Venting and loss of voltage after a crash or a derailment.
void ApplyCrashEffects();
// The console's jump target ("goto", also set by keys) held on the track.
void ClampPendingJump();

void ResetProcessTick();

// The tick's body, without taking the state mutex (OnEngineProcess takes it).
void RunProcessTick();
