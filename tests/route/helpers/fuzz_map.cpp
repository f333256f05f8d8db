// Fuzz target: a route map, its ordering and track flags, and placing objects.
#include "route/route_objects.h"
#include "route/track.h"
#include "state/process_state.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzReset();
    FuzzStraightTrack();
    ParseRouteMapLines(FuzzLines(data, size), "route1.map");
    ArrangeRouteObjects();
    MoveShadowedObjectsLast();
    // Only the first 50 parsed objects are placed, however many the map holds; object numbers
    // start at 1.
    for (int32_t i = 1; i <= WorldObjectCount && i <= 50; ++i) {
        // The object's X, truncated, serves as the current element, so map bytes pick the start
        // element, including elements off the 20-element track.
        CurrentTrackElement = static_cast<int32_t>(WorldObjects[i].X);
        PlaceObjectAhead(WorldObjects[i].Name, WorldObjects[i].Y, WorldObjects[i].Z, WorldObjects[i].AngleX);
        // AngleZ, truncated, serves as the element number here.
        PlaceObjectAtElement(WorldObjects[i].Name, static_cast<int32_t>(WorldObjects[i].AngleZ), WorldObjects[i].Y);
    }
    return 0;
}
