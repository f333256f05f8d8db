// The tap changer of a DC passenger locomotive whose controller steps its
// motors through three groupings (series, series-parallel, parallel), a
// quarter position at a time on every 10 Hz step. The positions that end
// the first two groupings are running positions, as is the top; a single
// notch from a running position passes over the first position of the next
// grouping, which only bridges the change of grouping.
//
// The logic is the locomotive's own, apart from its numbers, so another
// locomotive of the family gives its own layout.
#pragma once

#include <array>
#include <cstdint>

namespace tap_changer {

struct Layout {
    float Top;                       // highest position, a running position
    std::array<float, 2> GroupEnds;  // the running positions that end the first two groupings
};

// The state one step changes: the position (0..Top in quarters), the stop
// after a notch (0 free, 1 one notch done, 2 end of a grouping reached) and
// the run-down (0 idle, 1 asked, 2 running).
struct State {
    float& Position;
    int8_t& Lock;
    int8_t& RunDown;
};

// Controller handle positions the tap changer reads.
enum Handle : int8_t {
    RunDownToZero = -2,
    NotchDown = -1,
    Neutral = 0,
    NotchUp = 1,
    AutoUp = 2,
};

constexpr float Quarter = 0.25f;

// The fractional part of a position at which the notch contactor sounds:
// every quarter while notching, every half while running down to zero.
constexpr float EveryQuarter = 0.25f;
constexpr float EveryHalf = 0.5f;

bool IsRunningPosition(const Layout& layout, float position);
bool IsWhole(float position);
// The notch sounds when a step leaves the position at this fractional part.
bool SoundsAt(float position, float phase);
// One quarter up (not past the top) or down (not below 0).
void StepUp(const Layout& layout, float& position);
void StepDown(float& position);
// The first position of a grouping after a running position.
bool IsBridgePosition(const Layout& layout, float position);

// One step of the handle (and of the safety devices switched off, which
// run the tap changer to 0 whatever the handle says). True when the notch
// sounds.
bool StepHandle(const Layout& layout, const State& state, int8_t handle, bool safetyOff);

// One step of the run-down to the next lower running position (or 0): the
// first step moves half a position, every later one a quarter. True when
// the notch sounds.
bool StepRunDown(const Layout& layout, const State& state, int8_t handle);

}  // namespace tap_changer
