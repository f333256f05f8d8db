// Small circuits for the circuit tests: a live contact line, a test vehicle
// whose circuit logic the test scripts, and circuits written as rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "circuits/propagation.h"
#include "program/reset.h"
#include "route/track.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/circuits/plain_rules.h"
#include "tests/support/fake_engine.h"

namespace circuit_test {

constexpr int16_t TestVehicleType = 4242;

// What the test vehicle's circuit logic does at the start of each step.
inline std::function<void()> VehicleLogic;
inline void RunVehicleLogic() {
    if (VehicleLogic) VehicleLogic();
}
inline const VehicleRoles TestVehicle = [] {
    VehicleRoles roles;
    roles.Unit = "circuit test";
    roles.StepCircuitLogic = RunVehicleLogic;
    return roles;
}();

// Lays both tracks as a straight line of 100 m elements, one per
// electrification code, along +x (or +y); track 2 runs 4 m beside track 1.
inline void LayTrack(const std::vector<int>& electrification, bool alongY = false) {
    int n = static_cast<int>(electrification.size());
    for (int track = 1; track <= 2; ++track) {
        std::vector<std::string> lines;
        std::string side = std::to_string(track == 1 ? 0 : 4);
        for (int i = 1; i <= n; ++i) {
            std::string from = std::to_string((i - 1) * 100), to = std::to_string(i * 100);
            std::string start = alongY ? side + "," + from : from + "," + side;
            std::string end = alongY ? side + "," + to : to + "," + side;
            lines.push_back(start + ",0," + end + ",0," + (i == 1 ? "-1" : std::to_string(i - 1)) + "," +
                            (i == n ? "-2" : std::to_string(i + 1)) + ",," +
                            std::to_string(electrification[static_cast<std::size_t>(i - 1)]) + "," + to + ",");
        }
        std::vector<TrackElement> elements;
        ASSERT_TRUE(ParseTrackLines(lines, "route" + std::to_string(track) + ".trk", elements));
        CheckTrackLinks(elements, "route" + std::to_string(track) + ".trk");
        EditTrackArrays()[static_cast<std::size_t>(track)] = elements;
    }
    EditTrackArrays()[3] = TrackArrays[1];
    TrackElementCount = n;
}

// The locomotive stands under a live contact line.
inline void PowerTheLine() {
    LayTrack({25, 25, 25, 0, 3, 1});
    CurrentTrackElement = 1;
    CatenaryVoltage = 27.5;
}

struct ElementRow {
    int32_t Id;
    int32_t Feeder;
    uint8_t Load;
    uint8_t Closed;
};
struct LinkRow {
    int32_t From, To;
    uint8_t Directional;
};

inline void AddElements(const std::vector<ElementRow>& rows) {
    for (const ElementRow& row : rows) AddCircuitElement(row.Id, row.Feeder, row.Load, row.Closed, 0, 0, 0, 0);
}
inline void AddLinks(const std::vector<LinkRow>& rows) {
    for (const LinkRow& row : rows) AddCircuitLink(row.From, row.To, row.Directional);
}

inline CircuitElement& Element(int32_t id) {
    static CircuitElement missing;
    CircuitElement* element = FindCircuitElement(id);
    EXPECT_NE(element, nullptr) << "element " << id;
    return element ? *element : missing;
}

inline void Steps(int count) {
    for (int i = 0; i < count; ++i) StepCircuits();
}

// The empty record must never pick anything up.
inline bool EmptyRecordUntouched() {
    const CircuitElement& empty = CircuitElements[0];
    return empty.Id == 0 && empty.SupplyMark == 0 && empty.ReturnMark == 0 && empty.Closed == 0 && empty.Load == 0;
}

// Every step a circuit test runs has its marks and closed flags checked
// against the rules walked in full, from the state the propagation starts
// from. The first difference is kept for the test to report.
struct PlainRulesCheck {
    std::vector<CircuitElement> Start;
    int StepsChecked = 0;
    std::string FirstDifference;
};
inline PlainRulesCheck Checked;

inline void CompareWithPlainRules(propagation::Moment moment) {
    if (moment == propagation::Moment::Before) {
        Checked.Start = CircuitElements;
        return;
    }
    ++Checked.StepsChecked;
    if (!Checked.FirstDifference.empty()) return;
    static PlainRules rules;
    const std::vector<CircuitElement>& expected = rules.Run(Checked.Start);
    auto differ = [](const char* what, std::size_t slot, int got, int wanted) {
        Checked.FirstDifference = "step " + std::to_string(Checked.StepsChecked) + ", slot " + std::to_string(slot) +
                                  " (id " + std::to_string(CircuitElements[slot].Id) + "): " + what + " " +
                                  std::to_string(got) + ", the plain rules give " + std::to_string(wanted);
    };
    for (std::size_t slot = 1; slot < expected.size() && slot < CircuitElements.size(); ++slot) {
        const CircuitElement& got = CircuitElements[slot];
        const CircuitElement& wanted = expected[slot];
        if (got.SupplyMark != wanted.SupplyMark) return differ("supply mark", slot, got.SupplyMark, wanted.SupplyMark);
        if (got.ReturnMark != wanted.ReturnMark) return differ("return mark", slot, got.ReturnMark, wanted.ReturnMark);
        if (got.Closed != wanted.Closed) return differ("closed", slot, got.Closed, wanted.Closed);
    }
    if (!rules.EmptyRecordUntouched()) Checked.FirstDifference = "the plain rules marked the empty record";
}

class CircuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        VehicleLogic = nullptr;
        SetVehicleUnitForTests(TestVehicleType, &TestVehicle);
        LocomotiveType = TestVehicleType;
        PowerTheLine();
        AddSupplyAndReturnElements();
        Checked = {};
        propagation::Watcher = CompareWithPlainRules;
    }
    void TearDown() override {
        propagation::Watcher = nullptr;
        EXPECT_EQ(Checked.FirstDifference, "");
        EXPECT_TRUE(EmptyRecordUntouched());
        SetVehicleUnitForTests(TestVehicleType, nullptr);
        VehicleLogic = nullptr;
    }
};

}  // namespace circuit_test
