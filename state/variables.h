// Shared state of the program: the values every unit reads. Each unit keeps
// the state its own procedures own in its own header; what lives here is
// what start-up sets before anything else, and the lists of problems that
// every loader reports into.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Process rate: every per-tick rate divides by it. The engine's process
// interval (25 ms) is set apart and must agree with it.
inline double TicksPerSecond = 40.0;

// Time of day.
inline int32_t Hour = 10;
inline int32_t Minute = 0;
inline int32_t Second = 0;
inline double GameClockSeconds = 0.0;

inline double FieldOfViewTarget = 60.0;
inline double FieldOfView = 60.0;

// Trip recording on/off (setting "IsWriteStrip" = 1).
inline uint8_t IsWriteStrip = 0;

// Missing-file messages in order of first report, at most 100, distinct.
constexpr int MaxMissingFiles = 100;
inline std::vector<std::string> MissingFiles(1);  // [0] stays empty
inline int32_t MissingFileCount = 0;
void AddMissingFile(const std::string& message);

// The one lock of the program: the simulation thread holds it while it runs a
// step, the engine thread while it runs a process tick or draws a frame, the
// network thread while it applies a message.
inline std::mutex StateMutex;

// Puts the values of this unit back to their load-time state.
void ResetVariables();
