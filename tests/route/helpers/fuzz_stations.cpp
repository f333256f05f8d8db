// Fuzz target: a station table on both tracks and in both languages, the
// next stop from every element, and the stops passed in free driving.
#include "route/station_table.h"
#include "route/scenario_progress.h"
#include "state/process_state.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = FuzzLines(data, size);
    FuzzReset();
    for (int route = 1; route <= 2; ++route) {
        for (const char* language : {"Lang=Russian.lng", "Lang=English.lng"}) {
            ParseSettingsLines({language});
            Route = route;
            FuzzStraightTrack();
            CurrentTrackElement = size > 0 ? data[0] % 22 : 5;
            ParseStationTableLines(lines, "start_kilometers.dat");
            for (int32_t element = 0; element <= 21; ++element) {
                CurrentTrackElement = element;
                FindNextStop();
                TrainSpeedAbsKmh = element;
                scenery = static_cast<uint8_t>(element % 2 == 0 ? 0 : 4);
                StepScenario();
            }
        }
    }
    return 0;
}
