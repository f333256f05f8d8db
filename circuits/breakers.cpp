/*
 * Runs the panel breakers once per call. A left click on a breaker of the open cab view switches
 * its handle. Current through the breaker's element heats its overload counter, and no current
 * cools it. The handle, and for trip-free breakers the arming, then set the element's closed flag,
 * and an overload past the trip level trips the breaker. Element slots are cached per breaker
 * across calls.
 */
#include "circuits/breakers.h"

#include <limits>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/slot_cache.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"

namespace {

// The element of each breaker, kept with its slot.
std::vector<CachedSlot> BreakerElementSlots;

// Steps a clicked breaker ignores further clicks.
constexpr uint8_t BreakerClickDebounce = 3;

enum BreakerKind : uint8_t {
    // Trips free: the handle stays on while the contacts open.
    BreakerTripsFree = 2,
};

// The rectangle is shifted by the open cab view's origin, or by nothing when that view number is
// out of range; a mouse exactly on an edge is outside.
bool MouseInsideBreaker(const Relay& relay, const QbPoint& mouse) {
    double originX = 0, originY = 0;
    if (OpenCabView >= 1 && OpenCabView < static_cast<int32_t>(CabViews.size())) {
        originX = CabViews[OpenCabView].X;
        originY = CabViews[OpenCabView].Y;
    }
    double left = originX + relay.X;
    double top = originY + relay.Y;
    double right = left + BreakerWidth * static_cast<double>(relay.Scale);
    double bottom = top + BreakerHeight * static_cast<double>(relay.Scale);
    return mouse.x > left && mouse.x < right && mouse.y > top && mouse.y < bottom;
}

}  // namespace

void HandlePanelItemClicks() {
    bool pressed = qb::IsLeftMouseButtonPressed() != 0;
    QbPoint mouse = qb::GetMousePos();
    std::vector<CachedSlot>& slots = CachedSlotsFor(BreakerElementSlots, RelayCount);
    for (int32_t i = 1; i <= RelayCount; ++i) {
        Relay& relay = Relays[i];
        // The debounce is set to 3 and counted down to 2 in this same call, so the next two calls
        // ignore presses.
        if (pressed && relay.Panel == OpenCabView && relay.ClickDebounce == 0 && KeyRepeatDelay == 0 &&
            MouseInsideBreaker(relay, mouse)) {
            relay.ClickDebounce = BreakerClickDebounce;
            if (relay.On == 0) {
                // A hot breaker will not stay in: it can be closed only once cooled.
                if (relay.Overload < BreakerReclosableBelow) relay.On = 1;
            } else {
                relay.On = 0;
            }
            // A handle left off re-arms the breaker, including after a refused reclose.
            if (relay.On == 0) relay.Armed = 1;
        }
        if (relay.ClickDebounce > 0) --relay.ClickDebounce;

        CircuitElement* element = RecordAt(CircuitElements, slots[i].Of(CircuitElementIndex, relay.ElementId));
        bool current = element && element->ReturnMark == 1;
        // Only return mark 1 heats. From cold, 41 steps of current reach 123, which is above 120;
        // it then takes 84 quiet steps to fall below 40 and be reclosable.
        if (current) {
            if (relay.Overload <= std::numeric_limits<int16_t>::max() - 3) relay.Overload += 3;
        } else if (relay.Overload > 0) {
            --relay.Overload;
        }

        if (relay.Kind == BreakerTripsFree) {
            if (element) element->Closed = (relay.On != 0 && relay.Armed != 0) ? 1 : 0;
            if (relay.On == 0) relay.Armed = 1;
        } else if (element) {
            element->Closed = relay.On != 0 ? 1 : 0;
        }

        // The trip comes after this call's write to the element, so the element opens on the next
        // call.
        if (relay.Overload > BreakerTripLevel) {
            if (relay.Kind == BreakerTripsFree)
                relay.Armed = 0;
            else
                relay.On = 0;
        }
    }
}
