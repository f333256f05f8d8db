// Small helpers shared by the route tests: fixture paths and tracks built
// from track-file lines in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/track.h"
#include "state/registries.h"
#include "state/variables.h"

// Fixture folders are named the way the program names route folders.
inline std::string RouteFixture(const std::string& name) {
    return std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/route/" + name;
}

// Puts a track made of track-file lines into both tracks (and the copy), as
// LoadTrack would, without files.
inline void UseTrackLines(const std::vector<std::string>& lines1, const std::vector<std::string>& lines2) {
    std::vector<TrackElement> track1, track2;
    ASSERT_TRUE(ParseTrackLines(lines1, "route1.trk", track1));
    ASSERT_TRUE(ParseTrackLines(lines2, "route2.trk", track2));
    ASSERT_EQ(track1.size(), track2.size());
    CheckTrackLinks(track1, "route1.trk");
    CheckTrackLinks(track2, "route2.trk");
    EditTrackArrays()[1] = track1;
    EditTrackArrays()[2] = track2;
    EditTrackArrays()[3] = TrackArrays[DrivenTrack()];
    TrackElementCount = static_cast<int32_t>(track1.size()) - 1;
}

// A straight track along +x of n elements of the given length, starting at
// the origin; track 2 runs beside it 4 m to the left (+y).
inline std::vector<std::string> StraightTrackLines(int n, double length, double y = 0.0) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
        double x1 = (i - 1) * length, x2 = i * length;
        lines.push_back(std::to_string(x1) + "," + std::to_string(y) + ",0," + std::to_string(x2) + "," +
                        std::to_string(y) + ",0," + (i == 1 ? "-1" : std::to_string(i - 1)) + "," +
                        (i == n ? "-2" : std::to_string(i + 1)) + ",,25," + std::to_string(i * 100) + ",");
    }
    return lines;
}

// Registers locomotive section 1 standing at (x, y) on the track.
inline void AddLocomotiveSection(double x, double y) {
    AddSection(2, 0, 0, 0, 0, 0);
    LocoSections[1].PosX = x;
    LocoSections[1].PosY = y;
}

inline std::vector<std::string> MissingFileMessages() {
    return std::vector<std::string>(MissingFiles.begin() + 1, MissingFiles.begin() + 1 + MissingFileCount);
}
