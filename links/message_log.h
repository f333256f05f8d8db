// The ten-line log of network events the 2D layer shows: the network client
// writes its events into it, render/ draws a copy.
#pragma once

#include <array>
#include <string>

// Lines 1 to 10 hold messages; line 11 stays empty.
constexpr int MessageLogLines = 10;
using MessageLogTexts = std::array<std::string, MessageLogLines + 2>;  // [0] unused

// Adds a network event to the on-screen log: "H.M text" while a line is free,
// else the lines move up and the text goes in bare at line 10. Safe to call
// from the network thread while the frame reads the log.
void AddLogMessage(const std::string& text);
// A consistent copy of the log for drawing.
MessageLogTexts MessageLogSnapshot();

void ResetMessageLog();
