// Fuzz target: a signal file on both tracks, then the block logic.
#include "route/trouble_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = FuzzLines(data, size);
    // Each pass starts from FuzzReset, so route 2 sees none of route 1's state.
    for (int route = 1; route <= 2; ++route) {
        FuzzReset();
        RegisterTroubles();
        Route = route;
        FuzzStraightTrack();
        ParseSignalLines(lines, "svetofor1.dat", 1);
        // Keeps the count the first file left, before the same lines are read again as the second
        // track's file.
        Route1SignalCount = SignalCount;
        ParseSignalLines(lines, "svetofor2.dat", 2);
        // Troubles, traffic and the locomotive taken from the input.
        for (std::size_t i = 0; i < size && i < 8; ++i) {
            // Up to the first 8 bytes each give a trouble number from 1 to MaxTroubles and a state
            // of 0, 1 or 2; numbers that Troubles does not hold are skipped.
            int32_t number = 1 + data[i] % MaxTroubles;
            if (number < static_cast<int32_t>(Troubles.size())) Troubles[number].State = data[i] % 3;
        }
        // With one byte of input, only the traffic train moves; BadTrackElement stays 0.
        TrafficTrain.Element = size > 0 ? data[size - 1] % 25 : 0;
        BadTrackElement = size > 1 ? data[size - 2] % 25 : 0;
        // Elements 0, 3, ... 21; elements 0 and 21 lie off the 1..20 track.
        for (int32_t element = 0; element <= 21; element += 3) {
            CurrentTrackElement = element;
            UpdateSignalAspects();
            FindSignalAhead();
            UpdateSignalAhead();
        }
    }
    return 0;
}
