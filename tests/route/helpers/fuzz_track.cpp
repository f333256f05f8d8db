// Fuzz target: a track file, then everything that reads the track.
#include <cmath>

#include "route/track.h"
#include "state/process_state.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzReset();
    std::vector<std::string> lines = FuzzLines(data, size);
    for (int route = 1; route <= 2; ++route) {
        Route = route;
        std::vector<TrackElement> elements;
        ParseTrackLines(lines, "route1.trk", elements);
        CheckTrackLinks(elements, "route1.trk");
        for (int track = 1; track <= 3; ++track) EditTrackArrays()[track] = elements;
        TrackElementCount = static_cast<int32_t>(elements.size()) - 1;
        // The same bytes as a speeds file, and as distances to move by.
        ApplySpeedLines(lines, "speeds1.dat");
        // The first elements and the ones just beyond the track are enough:
        // every element goes through the same code.
        for (int32_t element = 0; element <= TrackElementCount + 1 && element <= 60; ++element) {
            double x = 0, y = 0, heading = 0;
            CalcTrackBezier(element, x, y, heading, element * 7.0, -3.0);
            double px = IsTrackElement(route, element) ? TrackArrays[route][element].X1 : 0.0, py = 0, pz = 0;
            double pitch = 0;
            int32_t at = element;
            double distance = size > 0 ? (static_cast<int>(data[element % size]) - 128) * 3.7 : 10.0;
            MoveAlongTrack(px, py, pz, route, at, pitch, heading, distance);
            MoveAlongTrack(px, py, pz, 3, at, pitch, heading, -distance);
        }
        // One move far beyond either end.
        double x = 0, y = 0, z = 0, pitch = 0, heading = 0;
        int32_t at = 1;
        MoveAlongTrack(x, y, z, route, at, pitch, heading, 1e12);
        MoveAlongTrack(x, y, z, route, at, pitch, heading, -1e12);
        DrawTrackDebug(0, 0);
        ClearFakeCalls();
        console::btrack = static_cast<int16_t>(size % 40);
        console::bshift = static_cast<int16_t>(size > 0 ? data[0] - 100 : 5);
        ShiftTrackPoints();
    }
    return 0;
}
