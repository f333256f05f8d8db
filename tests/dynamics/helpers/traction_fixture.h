// Common ground of the traction tests: a clean state with the trouble table,
// circuit marks that a test sets by element id, and small locomotives built
// through the registries as a vehicle's loader builds them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/heating.h"
#include "dynamics/traction_step.h"
#include "platform/paths.h"
#include "program/reset.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

// Registers a circuit element (open) unless it exists, and gives it the
// marks the circuit step would have left on it.
inline void MarkElement(int32_t id, uint8_t supplyMark, uint8_t returnMark = 0) {
    if (FindCircuitElement(id) == nullptr) AddCircuitElement(id, id, 0, 0, 0, 0, 0, 0);
    CircuitElement* element = FindCircuitElement(id);
    element->SupplyMark = supplyMark;
    element->ReturnMark = returnMark;
}

// The closed flag of an element; -1 for an element that is not registered.
inline int32_t ContactOf(int32_t id) {
    const CircuitElement* element = FindCircuitElement(id);
    return element ? element->Closed : -1;
}

inline bool Finite(double value) {
    return std::isfinite(value);
}

class TractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        RegisterTroubles();
        CatenaryVoltage = 25.0;
        WheelDiameterRatio = 1.0;
    }

    // A one-section locomotive with one bogie per entry of wheelsetsPerBogie,
    // each bogie registered with that many parallel motor groups; wheelsets of
    // the motor kind, motor elements 301, 302, ..., no brake cylinder.
    static void BuildLocomotive(int16_t motorKind, const std::vector<int>& wheelsetsPerBogie,
                                int16_t currentLimit = 0, int32_t firstRelay = 0) {
        AddSection(1, 0, 0, 0, 0, 0);
        int32_t number = 0;
        for (std::size_t b = 0; b < wheelsetsPerBogie.size(); ++b) {
            AddBogie(0, 0, static_cast<int8_t>(wheelsetsPerBogie[b]), 1, "", 1.0f);
            for (int i = 0; i < wheelsetsPerBogie[b]; ++i) {
                ++number;
                MarkElement(300 + number, 0);
                if (firstRelay != 0) MarkElement(firstRelay + number - 1, 0);
                AddWheelset(0, 0, motorKind, currentLimit, 300 + number, firstRelay == 0 ? 0 : firstRelay + number - 1,
                            0, static_cast<uint8_t>(b + 1), "", 1.0);
            }
        }
    }

    static void SetSpeedKmh(double kmh) {
        TrainSpeedKmh = kmh;
        TrainSpeedAbsKmh = std::fabs(kmh);
        TrainSpeedMs = kmh / 3.6;
        TrainSpeedAbsMs = std::fabs(kmh) / 3.6;
    }

    static void StepTimes(int steps) {
        for (int i = 0; i < steps; ++i) StepTractionPhysics();
    }
};

// The fixture tracks of the traction tests, read through the track reader.
inline std::string TractionFixture(const std::string& name) {
    return std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/traction/" + name;
}

inline void UseFixtureTrack(const std::string& name) {
    std::vector<std::string> lines1, lines2;
    ASSERT_TRUE(ReadTextLines(TractionFixture(name) + "/route1.trk", lines1));
    ASSERT_TRUE(ReadTextLines(TractionFixture(name) + "/route2.trk", lines2));
    std::vector<TrackElement> track1, track2;
    ASSERT_TRUE(ParseTrackLines(lines1, "route1.trk", track1));
    ASSERT_TRUE(ParseTrackLines(lines2, "route2.trk", track2));
    CheckTrackLinks(track1, "route1.trk");
    CheckTrackLinks(track2, "route2.trk");
    EditTrackArrays()[1] = track1;
    EditTrackArrays()[2] = track2;
    EditTrackArrays()[3] = TrackArrays[DrivenTrack()];
    TrackElementCount = static_cast<int32_t>(track1.size()) - 1;
}
