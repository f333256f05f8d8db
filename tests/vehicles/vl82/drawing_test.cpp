// The VL82m's drawing on the fake engine: where the handles and needles
// turn, the gauge lighting within its range, the EPT lamps' power on the
// locomotives that have them, section 2's exterior and the overlay texts.
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/resources.h"
#include "tests/vehicles/vl82/vl82_fixture.h"

namespace {

using vl82::Vl82ControllerPosition;

using Vl82Drawing = Vl82Test;

// Slots of the drawn parts, whose recorded turns and alphas the tests read.
constexpr int ControllerSlot = 2, ReverserSlot = 3, GaugeLightSlot = 5, SecondHandleSlot = 9;

// The controller turns 2.25 degrees a notch from -42.3 at 0: 38 gives -42.3 + 85.5 = 43.2, and -1
// gives -44.55. The reverser turns 30 degrees a position around position 1, and the second handle
// 20 degrees a position, so 4 gives 80.
TEST_F(Vl82Drawing, HandlesTurnByTheirPositions) {
    LoadReady();
    struct Case {
        int8_t Controller, Reverser, Second;
        double ControllerTurn, ReverserTurn, SecondTurn;
    } cases[] = {{0, 1, 0, -42.3, 0.0, 0.0}, {38, 0, 4, 43.2, 30.0, 80.0}, {-1, 2, -1, -44.55, -30.0, -20.0}};
    for (const Case& c : cases) {
        Vl82ControllerPosition = c.Controller;
        SetControl(vl82::Reverser, c.Reverser);
        SetControl(vl82::SecondHandle, c.Second);
        AnimationFrameFactor = 100.0f;  // a slow frame: every part jumps to its target
        ClearFakeCalls();
        vl82_DrawCab();
        ASSERT_EQ(TurnsOf(ControllerSlot).size(), 1u);
        EXPECT_NEAR(TurnsOf(ControllerSlot)[0], c.ControllerTurn, 1e-4);
        EXPECT_NEAR(TurnsOf(ReverserSlot)[0], c.ReverserTurn, 1e-4);
        EXPECT_NEAR(TurnsOf(SecondHandleSlot)[0], c.SecondTurn, 1e-4);
    }
}

// The main cab light makes the lamp level about 7; the gauge lighting stays
// within the alpha range.
TEST_F(Vl82Drawing, TheGaugeLightNeverPassesFullBrightness) {
    // The alpha grows with the lamp level (0.5 gives 98) and holds at 255 from 1.3 on.
    LoadReady();
    struct Case {
        double Level;
        int32_t Alpha;
    } cases[] = {{0.0, 0}, {0.5, 98}, {1.3, 255}, {7.0, 255}};
    for (const Case& c : cases) {
        CabLampLevel = c.Level;
        ClearFakeCalls();
        vl82_DrawCab();
        ASSERT_EQ(AlphasOf(GaugeLightSlot).size(), 1u);
        EXPECT_EQ(AlphasOf(GaugeLightSlot)[0], c.Alpha) << c.Level;
    }
}

// Locomotive 7 powers the EPT and 42 does not.
TEST_F(Vl82Drawing, TheEptLampsPowerTheBrakeOnlyWithTheEptBlock) {
    struct Case {
        const char* Number;
        int32_t Powered;
    } cases[] = {{"7", 1}, {"42", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        // Each number is loaded on a fresh state and a fresh fake engine, so nothing from the
        // previous locomotive remains.
        ResetAllState();
        InstallFakeEngine();
        LoadReady(c.Number);
        EptPowerOn = 0;
        // 8963 is marked live only if it exists, and EptPowerOn is cleared first, so the draw
        // alone must set it.
        if (CircuitElement* supply = FindCircuitElement(8963)) supply->SupplyMark = 1;
        vl82_DrawCab();
        EXPECT_EQ(EptPowerOn, c.Powered);
    }
}

TEST_F(Vl82Drawing, OnlySectionTwoIsDrawnFromOutside) {
    LoadReady();
    for (int32_t section : {1, 2}) {
        ExteriorSection = section;
        ClearFakeCalls();
        vl82_DrawExterior();
        EXPECT_EQ(FakeCallsOf("DrawModel").empty(), section == 1) << section;
    }
    // Set back to 0 so later tests draw no exterior section.
    ExteriorSection = 0;
}

// Exactly two texts, the controller's and the second handle's. At -1 the second handle's text
// differs from its "ОП n" form.
TEST_F(Vl82Drawing, TheOverlayNamesTheControllerAndTheSecondHandle) {
    LoadReady();
    struct Case {
        int8_t Controller, Second;
        std::string First, Other;
    } cases[] = {{-1, 2, "КМЭ -1"_cp, "ОП 2"_cp}, {25, -1, "КМЭ 25"_cp, "Реостат"_cp}};
    for (const Case& c : cases) {
        Vl82ControllerPosition = c.Controller;
        SetControl(vl82::SecondHandle, c.Second);
        OpenCabView = 0;
        ClearFakeCalls();
        vl82_DrawOverlay();
        auto texts = FakeCallsOf("DrawText2D");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, c.First);
        EXPECT_EQ(texts[1].Text, c.Other);
    }
    // With view 4 open, the overlay draws no text.
    OpenCabView = 4;
    ClearFakeCalls();
    vl82_DrawOverlay();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
    OpenCabView = 0;
}

}  // namespace
