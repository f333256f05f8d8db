// The debug lines (F9): a column of diagnostic texts at the top left over
// the picture, in place of the HUD: clock and the traffic train, the air
// brakes at the head and the tail of the train, the supply model and the
// circuit registration errors, the track position, the troubles in effect,
// the scenario's oncoming trains and its scheduled troubles.
#pragma once

#include <string>

// The supply line of the debug lines, rebuilt each time they are drawn.
inline std::string EngineDataLine;

// Between Begin2D and End2D of the frame, while ShowDebugText is on.
void DrawDebugLines();

void ResetDebugLines();
