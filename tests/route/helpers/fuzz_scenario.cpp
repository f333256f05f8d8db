// Fuzz target: a scenario file read on both tracks, then played for a while
// in the scenario mode and in a random-event mode.
#include "platform/random.h"
#include "route/scenario.h"
#include "route/scenario_progress.h"
#include "route/signals.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = FuzzLines(data, size);
    for (int route = 1; route <= 2; ++route) {
        FuzzReset();
        RandomSeed(static_cast<uint32_t>(size));
        // The scenario step seeds again each second: with a fixed seed, so
        // that every run tries the same events.
        FixRandomizeSeed(static_cast<uint32_t>(size) + 1);
        RegisterTroubles();
        Route = route;
        RouteDirection = static_cast<int8_t>(route == 2 ? -1 : 1);
        FuzzStraightTrack();
        AddSection(2, 0, 0, 0, 0, 0);
        LocoSections[1].PosX = 520.0;
        CurrentTrackElement = 11;
        TailTrackElement = 8;
        for (double x : {300.0, 700.0}) {
            TSvetofor signal;
            signal.X = x;
            Signals.push_back(signal);
        }
        SignalCount = 2;
        AddFaultCandidate(4051, 1);
        AddFaultCandidate(4052, 3);
        ApplyScenarioSettingsLines(lines, "fuzz.sc");
        ParseScenarioLines(lines, "fuzz.sc");
        // The train runs through every element and past both ends.
        const int modes[] = {4, 1 + static_cast<int>(size % 3)};
        for (int mode : modes) {
            scenery = static_cast<uint8_t>(mode);
            for (int step = 0; step < 30; ++step) {
                CurrentTrackElement = (step * 7 + (size > 0 ? data[step % size] : 0)) % 23;
                TailTrackElement = CurrentTrackElement - 3;
                TrafficTrain.Element = (step * 5) % 24 - 1;
                WagonsUncoupled = static_cast<uint8_t>(step % 5 == 0);
                TrainSpeedAbsKmh = step * 4.0;
                Perestuk = step % 2;
                GameClockSeconds += 60.0;
                Odometer += 300.0;
                if (step % 7 == 0) SetTroubleState(43, 0);
                StepScenario();
            }
        }
    }
    return 0;
}
