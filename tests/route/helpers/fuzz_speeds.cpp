// Fuzz target: a speeds file on a small track.
#include "route/track.h"
#include "state/process_state.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Reset happens only once: the second pass reads the lines on top of what the first left.
    FuzzReset();
    std::vector<std::string> lines = FuzzLines(data, size);
    for (int route = 1; route <= 2; ++route) {
        Route = route;
        // 0 on route 1 and 1 on route 2.
        KlubFitted = static_cast<uint8_t>(route - 1);
        FuzzStraightTrack();
        ApplySpeedLines(lines, "speeds.dat");
    }
    return 0;
}
