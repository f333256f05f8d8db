/*
 * Keeps a 1-based list of distinct missing-file messages, capped at MaxMissingFiles, and puts the
 * shared clock, view and trip-recording values back to their load-time state.
 */
#include "state/variables.h"

void AddMissingFile(const std::string& message) {
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        if (MissingFiles[i] == message) return;
    }
    // The list keeps the first hundred; later ones are dropped.
    if (MissingFileCount >= MaxMissingFiles) return;
    ++MissingFileCount;
    // Slot 0 stays empty, so the vector always holds the count plus one.
    MissingFiles.resize(MissingFileCount + 1);
    MissingFiles[MissingFileCount] = message;
}

void ResetVariables() {
    TicksPerSecond = 40.0;
    Hour = 10;
    Minute = 0;
    Second = 0;
    GameClockSeconds = 0.0;
    FieldOfViewTarget = 60.0;
    FieldOfView = 60.0;
    IsWriteStrip = 0;
    MissingFiles.assign(1, std::string());
    MissingFileCount = 0;
}
