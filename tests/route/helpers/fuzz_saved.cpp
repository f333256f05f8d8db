// Fuzz target: a saved game read and restored on a small scenario trip, then
// written out again.
#include <unistd.h>

#include "dynamics/cab_controls.h"
#include "route/saved_game.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The scenario a saved game names is read from the fixture route "tiny".
    static const bool inFixtures = ::chdir((std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/program").c_str()) == 0;
    (void)inFixtures;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int route = 1; route <= 2; ++route) {
        FuzzReset();
        RegisterTroubles();
        RoutePath = "tiny";
        Route = route;
        RouteDirection = static_cast<int8_t>(route == 2 ? -1 : 1);
        WagonsAmount = 3;
        LocomotiveType = 4100;
        StartMeter = 6;
        FuzzStraightTrack();
        AddSection(2, 0, 0, 0, 0, 0);
        AddCabControl(11, 0, 0, 3, 0, 0, 0, 1.0f);
        AddCabControl(12, 0, 0, -5, 0, 0, 0, 1.0f);
        AddCabControl(13, 0, 0, 0, 0, 0, 0, 1.0f);
        CurrentTrackElement = 6;
        SavedGame game;
        if (ParseSavedGame(text, "saved.sc1", game)) RestoreSavedGame(game, "saved.sc1");
        SavedGameText();
    }
    return 0;
}
