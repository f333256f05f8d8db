// Shared by the route's fuzz targets: the input as the file readers see it,
// and a small sound track for the readers that need one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "program/reset.h"
#include "route/track.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

// Lines split at "\n" with a trailing "\r" dropped, as ReadTextLines gives them.
inline std::vector<std::string> FuzzLines(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A clean state with the fake engine in place.
inline void FuzzReset() {
    ResetAllState();
    InstallFakeEngine();
}

// Twenty straight 50 m elements along +x on track 1, 4 m to the left on
// track 2; element 8 is a junction.
inline void FuzzStraightTrack() {
    for (int track = 1; track <= 2; ++track) {
        std::vector<std::string> lines;
        for (int i = 1; i <= 20; ++i) {
            std::string y = track == 1 ? "0" : "4";
            lines.push_back(std::to_string((i - 1) * 50) + "," + y + ",0," + std::to_string(i * 50) + "," + y + ",1," +
                            (i == 1 ? "-1" : std::to_string(i - 1)) + "," + (i == 20 ? "-2" : std::to_string(i + 1)) +
                            "," + (i == 8 ? "b" : "") + ",25,0,");
        }
        std::vector<TrackElement> elements;
        ParseTrackLines(lines, "fuzz", elements);
        EditTrackArrays()[track] = elements;
    }
    EditTrackArrays()[3] = TrackArrays[DrivenTrack()];
    TrackElementCount = 20;
}
