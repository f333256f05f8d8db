// The simulation thread: the heavier steps beside the engine thread. It keeps
// no time of its own: the process tick re-arms three step slots (1 Hz, 10 Hz
// and 40 Hz) and the thread serves whatever is requested.
//
// Each slot is a byte, 0 requested, 1 running, 2 done. Only the process tick
// moves a slot from 2 to 0; only this thread moves it from 0 to 1 and from 1
// to 2. A step that takes longer than its period is therefore just requested
// again when it ends: requests never queue up.
//
// Every step runs under StateMutex, so the steps and the engine thread's tick
// and frame never see each other's half-written values. The steps are plain
// procedures: tests call them, or one pass over the slots, directly.
#pragma once

#include <atomic>
#include <cstdint>

// The 1 Hz step.
void StepOncePerSecond();
// The bodies of the 10 Hz and 40 Hz slots.
void StepTenTimesPerSecond();
void StepFortyTimesPerSecond();

// One pass over the three slots: each requested step is run (under the state
// mutex) and marked done. True when a step was run.
bool RunStepSlots();

// The process tick's side of the handshake: a slot that is done is requested
// again and the thread woken; a slot still running is left alone.
void RequestStep(std::atomic<uint8_t>& slot);

// The thread's loop; returns once StopSimulationThread has asked it to.
void SimulationThread();
// Starts the thread (the last step of the initialisation).
void StartSimulationThread();
// Stops and joins the thread; the step running at the call completes first.
// Nothing happens when no thread runs.
void StopSimulationThread();
bool SimulationThreadRunning();

void ResetSimulationThread();
