// The evaluation of the driver: nine rules that cost (or earn) points once
// when their condition begins to hold, the last change as a fading line
// beside the score, and the hint line the HUD shows to beginners.
//
// Both procedures run in the simulation thread; the HUD and the 2D layer read
// the score and the texts while drawing. Each side holds the state mutex
// while it works, so a text is never read half written.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The score itself, DriverScore, is shared state: the saved game restores it.
#include "state/process_state.h"

// The last change: "-1 ", "-2 " or "+1 " and the rule's language text.
inline std::string ScoreLine;
// 255 at a change, 5 less at each evaluation; the line shows while above 0.
inline int16_t ScoreLineAlpha = 0;

constexpr int ScoreRuleCount = 9;
// One flag per rule, in the order of the rule table: 1 once the rule has
// fired, until its release condition re-arms it.
inline std::array<uint8_t, ScoreRuleCount> ScoreRuleArmed{};

// The one-line advice for beginners, rebuilt by the vehicle's hint procedure
// in every step it runs.
inline std::string HintLine;

// The cab control that switches the safety devices; a vehicle without it is
// never judged or advised on them.
constexpr int32_t SafetyDeviceSwitchId = 1505;

// One evaluation: every 10 Hz step while the game runs, after the circuit
// step.
void EvaluateDriving();

// One advice of a unit's own hint line: while Holds() is true, the language
// text numbered Text followed by the key to press (with its leading blank).
struct HintRow {
    bool (*Holds)();
    int Text;
    const char* Key;
};

// Writes into HintLine the advice of the last row that holds, so that a unit
// lists its rows from the least to the most urgent; with none holding, the
// text that all is in order (160).
void WriteHintFromRows(std::span<const HintRow> rows);

// The common advice on speed, signals, brakes, supply and safety devices,
// laid over what the vehicle's hint procedure wrote. yellowSpeed is the
// highest speed at a yellow cab signal (km/h); reduceKey the key text that
// lowers traction, with its leading blank; supplyKv the vehicle's nominal
// catenary voltage (0 for any or none); traction its traction position (above
// 0 while power is applied).
void BuildHintLine(int32_t yellowSpeed, const std::string& reduceKey, int8_t supplyKv, float traction);

void ResetDrivingEvaluation();
