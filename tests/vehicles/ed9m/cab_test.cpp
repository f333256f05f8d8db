// The ED9m's cab on the fake engine: the voltmeter for 25 kV, the gauge
// block and the timetable holder, only its fourteen models and none of the
// ED4m's desk switches, buttons, vigilance lamp or windows, the instrument
// lighting at alpha 100, and the pantographs of its motor cars.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "dynamics/car_placement.h"
#include "dynamics/safety_alsn.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/ed9m/ed9m_fixture.h"

namespace {

// How often each of the unit's model slots is drawn.
std::map<int, int> SlotsDrawn() {
    std::map<int, int> slots;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name != "DrawModel") continue;
        const auto handle = static_cast<uint16_t>(call.Args[0]);
        for (int slot = 1; slot <= LocoModelCount; ++slot)
            if (handle != 0 && LocoModels[static_cast<std::size_t>(slot)] == handle) ++slots[slot];
    }
    return slots;
}

int CallsNamed(const char* name) {
    return static_cast<int>(std::count_if(Fake.Calls.begin(), Fake.Calls.end(),
                                          [name](const FakeCall& call) { return call.Name == name; }));
}

class Ed9mCab : public Ed9mTest {
protected:
    static void DrawCab() {
        AnimationFrameFactor = 100.0f;  // drawn values jump to their targets
        Fake.Calls.clear();
        ed9m_DrawCab();
    }
};

TEST_F(Ed9mCab, VoltmeterReadsTheAlternatingCurrentLine) {
    struct Case {
        const char* Name;
        double Voltage;
        double Needle;
    };
    const Case cases[] = {{"25 kV", 25.0, -27.0}, {"no voltage", 0.0, 118.0}};
    for (const Case& c : cases) {
        Ed9mPantographVoltage = c.Voltage;
        DrawCab();
        const std::vector<CabDrawing> needle = DrawingsOf(LocoModels[8]);
        ASSERT_EQ(needle.size(), 1u) << c.Name;
        EXPECT_NEAR(needle[0].Y, c.Needle, 1e-4) << c.Name;
    }
    // On the sample route's 27.5 kV line the voltage settles and the needle
    // with it.
    CatenaryVoltage = 27.5;
    Ed9mPantographRaised = 1;
    for (int tick = 0; tick < 40 * 20; ++tick) ed9m_StepFast();
    DrawCab();
    EXPECT_NEAR(DrawingsOf(LocoModels[8])[0].Y, -41.5, 1e-3);
}

// Everything on that would light or move an ED4m's extra part: the cab
// draws only its shell, desk, gauge block, timetable holder, needles,
// handles, instrument lighting and beam, once each (four pressure needles).
TEST_F(Ed9mCab, DrawsItsFourteenModelsAndNoneOfTheEd4msExtras) {
    VigilanceAlarm = 1;
    WhistleOn = HornOn = 1;
    DoorsClosedSide1 = DoorsClosedSide2 = 1;
    Ed9mPanelLightOn = 1;
    DrawCab();
    const std::map<int, int> expected = {{2, 1}, {3, 1}, {4, 1},  {5, 4},  {6, 1},
                                         {7, 1}, {8, 1}, {12, 1}, {13, 1}, {14, 1}};
    EXPECT_EQ(SlotsDrawn(), expected);
    const std::vector<CabDrawing> lighting = DrawingsOf(LocoModels[13]);
    ASSERT_EQ(lighting.size(), 1u);
    EXPECT_EQ(lighting[0].Alpha, 100.0);
    // The lamps light as spheres: EPT off, doors closed, breaker open, no
    // voltage.
    EXPECT_EQ(CallsNamed("DrawSphere"), 3);
}

TEST_F(Ed9mCab, PantographOnEveryMotorCar) {
    auto heights = [] {
        std::vector<double> poses;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "Position3D" && call.Args[2] == 4.5) poses.push_back(call.Args[0]);
        return poses;
    };
    for (int32_t k = 1; k <= WagonsAmount; ++k) {
        Wagons[static_cast<std::size_t>(k)].DrawX = 100.0 * k;
        Wagons[static_cast<std::size_t>(k)].Z = 0.0;
    }
    Ed9mPantographRaised = 1;
    Fake.Calls.clear();
    ed9m_DrawExterior();
    EXPECT_EQ(heights(), (std::vector<double>{100.0, 200.0}));
}

}  // namespace
