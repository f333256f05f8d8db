// The route's signals: read from "svetofor1.dat" and "svetofor2.dat", placed
// beside the track, each owning the block of track elements that ends at it;
// the automatic-block aspects; and the signal ahead of the locomotive for the
// cab signalling and displays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "route/route_objects.h"

constexpr int32_t MaxSignals = 500;
constexpr int32_t MaxBlockElements = 500;

struct TSvetofor : WorldObject {
    std::string Kind;   // "ab_entr", "ab_exit", "ab_rout", line signals with "l" as 4th character
    std::string Marks;  // "Y" diverging route in the block ahead, "I" inverted station route
    // 0 dark, 1 stop, 2, 3, 4 permissive, 20, 21, 22 diverging-route aspects.
    int32_t Aspect = 0;
    int32_t LampCode = 0;  // code for the cab signalling: 0 none, 1, 2, 3
    // Entries 1 .. BlockCount: the elements of the block that ends here, each
    // as its element number minus one.
    std::vector<int32_t> BlockElements = std::vector<int32_t>(1);
    int32_t BlockCount = 0;
    std::string SignalName;
    std::string RouteIndicator;
    uint8_t Active = 0;  // passes its aspect back to the signal before it
    int32_t Element = 0;
};

// Track 1's signals first (1 .. Route1SignalCount), then track 2's.
inline std::vector<TSvetofor> Signals(1);  // [0] stays empty
inline int16_t SignalCount = 0;
inline int16_t Route1SignalCount = 0;

// Holders of the route indicator and number plate models, bound by the
// signal drawing.
inline WorldObject RouteIndicatorObject;
inline WorldObject SignalPlateObject;

// The signal ahead of the locomotive.
inline int32_t AlsnTrackCode = 0;  // the code the track sends to the cab
inline int32_t NextSignalLampCode = 0;
inline int32_t NextSignalDistance = 0;  // m
inline std::string NextTargetKind;
inline std::string NextSignalName;
inline std::string NextSignalRouteIndicator;

// Reads both signal files of the route folder and places the signals.
void LoadSignals(const std::string& folder);
// The reader behind LoadSignals for one track (1 or 2), on lines in memory.
void ParseSignalLines(const std::vector<std::string>& lines, const std::string& fileName, int32_t track);

// Single-player automatic-block aspects of the driven direction.
void UpdateSignalAspects();
// Network mode: the aspects come from the server; derives the lamp codes and
// the signal ahead.
void UpdateSignalAhead();
// Finds the signal whose block holds the locomotive.
void FindSignalAhead();

void ResetSignals();
