#include "vehicles/chs7/tap_changer.h"

#include <cmath>

namespace tap_changer {
namespace {

// A single notch stops on the next whole position that is not a bridge.
void LockAfterNotch(const Layout& layout, const State& state) {
    if (IsWhole(state.Position) && !IsBridgePosition(layout, state.Position)) state.Lock = 1;
}

}  // namespace

bool IsWhole(float position) { return position == std::floor(position); }

bool SoundsAt(float position, float phase) { return position - std::floor(position) == phase; }

void StepUp(const Layout& layout, float& position) {
    if (position < layout.Top) position += Quarter;
}
void StepDown(float& position) {
    if (position > 0.0f) position -= Quarter;
}

bool IsRunningPosition(const Layout& layout, float position) {
    return position == layout.GroupEnds[0] || position == layout.GroupEnds[1] || position == layout.Top;
}

bool IsBridgePosition(const Layout& layout, float position) {
    return position == layout.GroupEnds[0] + 1.0f || position == layout.GroupEnds[1] + 1.0f;
}

bool StepHandle(const Layout& layout, const State& state, int8_t handle, bool safetyOff) {
    float& p = state.Position;
    // With the safety devices off nothing but 0 holds; at 0 the handle acts
    // as usual, and the next step takes its quarter back.
    if (safetyOff && p > 0.0f) {
        StepDown(p);
        return SoundsAt(p, EveryHalf);
    }
    switch (handle) {
        case AutoUp:
            if (state.Lock >= 2) return false;
            StepUp(layout, p);
            if (p == layout.GroupEnds[0] || p == layout.GroupEnds[1]) state.Lock = 2;
            return SoundsAt(p, EveryQuarter);
        case NotchUp:
            if (state.Lock != 0) return false;
            StepUp(layout, p);
            LockAfterNotch(layout, state);
            return SoundsAt(p, EveryQuarter);
        case Neutral:
            state.Lock = 0;
            // Between positions the contactors settle on the nearer one (a
            // half on the even one).
            if (state.RunDown == 0) p = std::nearbyint(p);
            return false;
        case NotchDown:
            if (state.Lock != 0) return false;
            StepDown(p);
            LockAfterNotch(layout, state);
            return SoundsAt(p, EveryQuarter);
        case RunDownToZero:
            StepDown(p);
            return SoundsAt(p, EveryHalf);
        default:  // the field-weakening positions leave the tap changer
            return false;
    }
}

bool StepRunDown(const Layout& layout, const State& state, int8_t handle) {
    float& p = state.Position;
    if (handle != Neutral && handle < 5) state.RunDown = 0;
    if (state.RunDown == 2 && (p == 0.0f || p == layout.GroupEnds[0] || p == layout.GroupEnds[1])) state.RunDown = 0;
    if (state.RunDown == 1) {
        if (p > 0.0f) {
            state.RunDown = 2;
            StepDown(p);
        } else {
            state.RunDown = 0;
        }
    }
    if (state.RunDown == 2 && p > 0.0f) {
        StepDown(p);
        return SoundsAt(p, EveryQuarter);
    }
    return false;
}

}  // namespace tap_changer
