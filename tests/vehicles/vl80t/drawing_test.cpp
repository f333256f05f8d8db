// The VL80t's drawing on the fake engine: where the handles and needles
// turn, the lamps' brightness from their elements, the EPT block and its
// power only on the locomotives that have it, the outside parts by the eye's
// place, section 2's exterior, and the overlay's two lines.
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "links/panel.h"
#include "platform/cp1251.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/resources.h"
#include "tests/vehicles/vl80t/vl80t_fixture.h"

namespace {

// Indices into the cab's model list whose fake calls these tests read; EptPanelSlot is also used
// directly as an index into LocoModels.
constexpr int ControllerSlot = 3, ReverserSlot = 4, PressureNeedleSlot = 7, MeterNeedleSlot = 6, LampSlot = 8,
              EptPanelSlot = 12;

class Vl80tDrawing : public Vl80tTest {
protected:
    static void Draw() {
        AnimationFrameFactor = 100.0f;  // a slow frame: every part jumps to its target
        // Clearing the fake calls first leaves only this frame's calls for TurnsOf, AlphasOf and
        // FakeCallsOf to read.
        ClearFakeCalls();
        vl80t_DrawCab();
    }
};

TEST_F(Vl80tDrawing, HandlesAndNeedlesTurnByTheirValues) {
    LoadReady();
    struct Case {
        int8_t Controller, Reverser;
        double ControllerTurn, ReverserTurn;
    } cases[] = {{6, -1, 108.0, 50.0}, {0, 0, -30.0, 30.0}, {-1, 4, -53.0, -50.0}};
    for (const Case& c : cases) {
        SetControl(vl80t::Controller, c.Controller);
        SetControl(vl80t::Reverser, c.Reverser);
        Draw();
        // Exactly one RotateZ on the controller slot per frame; asserting the size first keeps the
        // [0] below in range.
        ASSERT_EQ(TurnsOf(ControllerSlot, "RotateZ").size(), 1u);
        EXPECT_NEAR(TurnsOf(ControllerSlot, "RotateZ")[0], c.ControllerTurn, 1e-4);
        EXPECT_NEAR(TurnsOf(ReverserSlot, "RotateZ")[0], c.ReverserTurn, 1e-4);
    }
    // Gauge 3 (main reservoir) at 9 atm, gauge 1 (equalising) at 5; the
    // line voltmeter at 25 kV on its cramped scale.
    Gauges[1].ShownValue = 5.0;
    Gauges[3].ShownValue = 9.0;
    Gauges[7].ShownValue = 25000.0;
    // The marks and the whistle, horn and sanding flags are cleared before the gauge frame is
    // drawn.
    ClearMarks();
    WhistleOn = HornOn = 0;
    Sec(1).Sanding = 0;
    Draw();
    const auto pressure = TurnsOf(PressureNeedleSlot, "RotateY");
    // Four turns on the pressure slot; only indices 1 and 3 are checked, and the size is asserted
    // first so that indexing is in range.
    ASSERT_EQ(pressure.size(), 4u);
    EXPECT_NEAR(pressure[1], -17.6, 1e-4);
    EXPECT_NEAR(pressure[3], 0.0, 1e-4);
    const auto meters = TurnsOf(MeterNeedleSlot, "RotateY");
    ASSERT_EQ(meters.size(), 6u);
    // The last of the six meter turns is the voltmeter at 25000, expected at -53.375.
    EXPECT_NEAR(meters.back(), -53.375, 1e-4);
}

TEST_F(Vl80tDrawing, DeskLampsFollowTheirElements) {
    LoadReady();
    ClearMarks();
    // Return mark 1 gives alpha 196; mark 2 gives 392, which is beyond a byte, so that lamp is
    // expected at 255.
    Element(30101).ReturnMark = 1;
    Element(30301).ReturnMark = 2;
    Draw();
    const auto alphas = AlphasOf(LampSlot);
    // Seventeen alpha calls are expected on the lamp slot while no vigilance lamp is lit.
    ASSERT_EQ(alphas.size(), 17u) << "no vigilance lamp lit";
    EXPECT_EQ(alphas[0], 196);
    EXPECT_EQ(alphas[1], 255) << "392 is drawn at full brightness";
    EXPECT_EQ(alphas[2], 0);
    EXPECT_EQ(alphas[9], 0) << "slot 12 never lights";
}

TEST_F(Vl80tDrawing, TheEptBlockOnlyOnTheLocomotivesThatHaveIt) {
    struct Case {
        const char* Number;
        int32_t Powered;
        std::size_t Panels;
    } cases[] = {{"1422", 1, 1}, {"1423", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        // Each number needs a fresh load, so all state is reset and the fake engine reinstalled
        // before loading.
        ResetAllState();
        InstallFakeEngine();
        LoadReady(c.Number);
        // The power flag is cleared so that only the draw can set it; the supply mark is set on
        // element 8963 only if that element exists.
        EptPowerOn = 0;
        if (CircuitElement* supply = FindCircuitElement(8963)) supply->SupplyMark = 1;
        Draw();
        EXPECT_EQ(EptPowerOn, c.Powered);
        // Counts the frames in which the EPT panel model is drawn.
        EXPECT_EQ(FakeFramesOfDraws(LocoModels[EptPanelSlot]).size(), c.Panels);
    }
}

TEST_F(Vl80tDrawing, TheBodyOnlyFromOutsideAndSectionTwoAlone) {
    LoadReady();
    const int32_t body = Sec(1).BodyModel;
    // The body is expected only once the eye's lateral shift is past 2.0: absent at 0.0, present
    // at 2.1.
    for (double shift : {0.0, 2.1}) {
        CabEyeLateralShift = shift;
        Draw();
        bool bodyDrawn = false;
        for (const auto& call : FakeCallsOf("DrawModel"))
            if (static_cast<int32_t>(call.Args[0]) == body) bodyDrawn = true;
        EXPECT_EQ(bodyDrawn, shift > 2.0) << shift;
    }
    CabEyeLateralShift = 0.0;
    // Exterior drawing for section 1 is expected to draw no model; section 2 draws at least one.
    for (uint8_t section : {1, 2}) {
        ClearFakeCalls();
        vl80t_DrawExterior(section);
        EXPECT_EQ(FakeCallsOf("DrawModel").empty(), section == 1) << static_cast<int>(section);
    }
}

TEST_F(Vl80tDrawing, TheOverlayLines) {
    LoadReady();
    SetControl(vl80t::Controller, 3);
    SetControl(vl80t::Reverser, 2);
    Sec(1).TapPosition = 20.0f;
    Wheelsets[1].ArmatureCurrent = 1234.5f;
    Wheelsets[1].FieldCurrent = -0.4f;
    Wheelsets[1].Flux = 0.5f;
    Bogies[1].SupplyVoltage = 0.4f;
    // Currents are rounded to whole numbers (1234.5 gives 1235, -0.4 gives -0), the flux is shown
    // to two places and the bogie voltage 0.4 shows as 0.
    EXPECT_EQ(vl80t::PositionLine(), "КМЭ ФВ  ВП ОП1  Pos=20  Ia=1235  Ib=-0  cF=0.50  U=0"_cp);
    struct Name {
        int8_t Controller;
        const char* Text;
    } names[] = {{-1, "КМЭ БВ  "}, {0, "КМЭ 0  "}, {1, "КМЭ АВ  "}, {4, "КМЭ ФП  "}, {5, "КМЭ РП  "},
                 {6, "КМЭ АП  "},  {7, ""}};
    for (const Name& n : names) {
        SetControl(vl80t::Controller, n.Controller);
        // rfind with position 0 is a prefix test; controller 7 has an empty name, so the line must
        // begin directly with the reverser part.
        EXPECT_EQ(vl80t::PositionLine().rfind(Utf8ToCp1251(n.Text) + "ВП ОП1  Pos="_cp, 0), 0u) << n.Text;
    }

    Element(41).Closed = 1;
    Bogies[1].Direction = -1;
    vl80t::ReceiverAcceptedText.clear();
    // The receiver text is cleared first, so the line ends with an empty PelqorReceiver field.
    EXPECT_EQ(vl80t::ReceiverLine(), " Поз=17  Напр=1 Рев=-1 PelqorReceiver="_cp);

    struct Case {
        const char* Name;
        int32_t Panel;
        uint8_t Receiver;
        int32_t View;
        std::size_t Texts;
    } cases[] = {{"cab alone", 0, 0, 0, 1}, {"receiver", 0, 1, 0, 2}, {"desk", 1, 0, 0, 2},
                 {"a view open", 0, 0, 4, 0}, {"receiver over a view", 0, 1, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LptPanelActive = c.Panel;
        ReceiverPresent = c.Receiver;
        OpenCabView = c.View;
        ClearFakeCalls();
        vl80t_DrawOverlay();
        EXPECT_EQ(FakeCallsOf("DrawText2D").size(), c.Texts);
    }
    // These globals are set back to zero so the last case's values do not outlive the test.
    LptPanelActive = 0;
    ReceiverPresent = 0;
    OpenCabView = 0;
}

}  // namespace
