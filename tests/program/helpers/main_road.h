// Shared pieces of the main-road tests: a vehicle unit that counts its role
// calls, and a hand-made straight track.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "route/track.h"
#include "state/dispatch.h"

// Role calls of the counting vehicle; atomics because the simulation thread
// counts while a test reads.
struct RoleCounts {
    std::atomic<int> SetReady{0}, Load{0}, Free{0}, Input{0}, Slow{0}, Pneumatics{0}, Fast{0};
};
inline RoleCounts Counts;
inline std::vector<std::string> RoleLog;  // engine-thread roles, in order

inline void ResetRoleCounts() {
    Counts.SetReady = Counts.Load = Counts.Free = Counts.Input = 0;
    Counts.Slow = Counts.Pneumatics = Counts.Fast = 0;
    RoleLog.clear();
}

// The type code the counting vehicle answers to.
constexpr int32_t CountingType = 4100;

inline const VehicleRoles CountingVehicle = {
    "counting",
    [] { ++Counts.SetReady; RoleLog.push_back("SetReady"); },
    [] { ++Counts.Load; RoleLog.push_back("Load"); },
    [] { ++Counts.Free; RoleLog.push_back("Free"); },
    [] { ++Counts.Input; },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [] { ++Counts.Pneumatics; },
    [] { ++Counts.Fast; },
    [] { ++Counts.Slow; },
};

// A straight level track along +x of elements of the given length on both
// tracks, numbered positions every length metres from 1000 on.
// A grade rises (per metre) towards higher element numbers.
inline void MakeStraightTrack(int32_t count, float length = 100.0f, int16_t speedLimit = 0,
                              const std::string& marker = "0", float grade = 0.0f) {
    for (int track = 1; track <= 3; ++track) {
        std::vector<TrackElement>& elements = EditTrackArrays()[track];
        elements.assign(1, TrackElement());
        for (int32_t i = 1; i <= count; ++i) {
            TrackElement e;
            e.X1 = (i - 1) * length;
            e.X2 = i * length;
            e.Y1 = e.Y2 = track == 2 ? 4.0f : 0.0f;
            e.NextIndex = i < count ? i + 1 : NoNextElement;
            e.PrevIndex = i > 1 ? i - 1 : NoPreviousElement;
            e.SpeedLimit = speedLimit;
            e.Marker = marker;
            e.Position = 1000 + static_cast<int32_t>((i - 1) * length);
            e.Heading = 0.0f;
            e.Z1 = (i - 1) * length * grade;
            e.Z2 = i * length * grade;
            e.Length2D = length;
            e.Length3D = length * std::sqrt(1.0f + grade * grade);
            e.Electrification = 3;
            elements.push_back(e);
        }
    }
    TrackElementCount = count;
}
