// The once-per-second progress of the trip: in the free-driving modes 0 to 3
// the passing of the timetable's stops, and in modes 1 to 3 random events
// (faults, weather, closed signals) and the traffic train's changing speed;
// in mode 4 and above the scenario is played: station stops, the legs of the
// removal consist, the oncoming trains, the departure, the scheduled event
// levels and the position-triggered troubles.
#pragma once

#include <array>
#include <cstdint>

// The slow-speed timer of the traffic train and the timers of the events
// (seconds), by these numbers; [0] unused.
enum ScenarioTimer : int {
    SlowTrafficTimer = 1,
    NoCodeTimer = 2,        // B: trouble 21 "no_code"
    EptDownTimer = 3,       // C: trouble 29 "ept_down"
    RainTimer = 4,          // D: rain, fog and trouble 35 "adhesion"
    LowPressureTimer = 5,   // E: trouble 32 "low_brake_pressure"
    EntrySignalTimer = 6,   // F: trouble 57 "enter_signal"
    ExitSignalTimer = 7,    // G: trouble 58 "exit_signal"
    QuickDropTimer = 8,     // H: trouble 27 "kran_quick_down_p"
    FogTimer = 9,           // I: thick fog
};
inline std::array<int16_t, 10> ScenarioTimers{};

// One step, called by the simulation thread's once-per-second step.
void StepScenario();

void ResetScenarioProgress();
