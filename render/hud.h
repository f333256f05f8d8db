// The driver's information layer over the cab: with the information panel
// on (F1) the track profile, the forces on the train with their bars, grade,
// speed, acceleration, position and clock, and a graph of the air pressures
// along the train; otherwise a status line with the frame rate and the
// energy used. Beginners also get the hint line at the bottom right.
#pragma once

#include <string>

// Between Begin2D and End2D of the frame, while the debug text is off.
void DrawHud();

// A number with a fixed count of decimals and "." as separator.
std::string FixedText(double value, int decimals);
