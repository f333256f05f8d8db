// The ChS4t's cab and overlay on the fake engine: the EPT power flag from
// element 8963, the handles' poses, the signal panel's labelled and group
// lamps with their texts, the crank's hints, the tap drive's picture and
// text, the heat needle, nothing without an open view, and the needles
// turned by their dials' rows to the angles of the desk's instruments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/chs4t/chs4t_fixture.h"

namespace {

class Chs4tCabDrawing : public Chs4tTest {
protected:
    void SetUp() override {
        Chs4tTest::SetUp();
        AnimationFrameFactor = 100.0f;  // every smoothed value jumps to its target
        CircuitsIdle = 1;
    }
    static std::vector<FakeCall> PoseOf(int slot) {
        std::vector<std::vector<FakeCall>> frames = FakeFramesOfDraws(LocoModels[static_cast<std::size_t>(slot)]);
        return frames.empty() ? std::vector<FakeCall>{} : frames.front();
    }
    static std::vector<double> Angles(const std::vector<FakeCall>& frame) {
        std::vector<double> angles;
        for (const char* name : {"RotateX", "RotateY", "RotateZ"})
            for (const FakeCall& call : CallsNamed(frame, name)) angles.push_back(call.Args[0]);
        return angles;
    }
};

TEST_F(Chs4tCabDrawing, EptPowerFollows8963OnlyWhileTheCircuitsIdle) {
    Element(8963).SupplyMark = 1;
    EptPowerOn = 0;
    chs4t_DrawCab();
    EXPECT_EQ(EptPowerOn, 1);
    Element(8963).SupplyMark = 0;
    CircuitsIdle = 0;
    chs4t_DrawCab();
    EXPECT_EQ(EptPowerOn, 1) << "left alone while the circuit step runs";
    CircuitsIdle = 1;
    chs4t_DrawCab();
    EXPECT_EQ(EptPowerOn, 0);
}

TEST_F(Chs4tCabDrawing, HandlesAndSwitchesTakeTheirPositions) {
    struct Case {
        int8_t Controller;
        double Angle, Z;
    };
    const Case cases[] = {{4, 60.0, 3.576}, {5, 10.0, 3.536}, {-2, -30.0, 3.576}};
    for (const Case& c : cases) {
        Control(34021).Position = c.Controller;
        ClearFakeCalls();
        chs4t_DrawCab();
        std::vector<FakeCall> pose = PoseOf(3);
        ASSERT_FALSE(pose.empty());
        EXPECT_EQ(Angles(pose), (std::vector<double>{-7.0, 0.0, c.Angle})) << int{c.Controller};
        EXPECT_NEAR(CallsNamed(pose, "Position3D").back().Args[2], c.Z, 1e-6) << int{c.Controller};
    }
    const std::pair<int8_t, double> reverser[] = {{0, 30.0}, {1, 0.0}, {2, -30.0}};
    for (auto [position, angle] : reverser) {
        Control(3401).Position = position;
        ClearFakeCalls();
        chs4t_DrawCab();
        EXPECT_EQ(Angles(PoseOf(4)), (std::vector<double>{-7.0, 0.0, angle})) << int{position};
    }
    // The driver's view shows no body; with the eye shifted out it does.
    CabEyeLateralShift = 0.0;
    ViewMode = 0;
    ClearFakeCalls();
    chs4t_DrawCab();
    EXPECT_TRUE(FakeFramesOfDraws(LocoModels[1]).empty());
    CabEyeLateralShift = 2.1;
    ClearFakeCalls();
    chs4t_DrawCab();
    EXPECT_FALSE(FakeFramesOfDraws(LocoModels[1]).empty());
}

// The rows the dial faces are drawn from turn the needles to the angles of
// the desk's instruments: a wrong row would show a needle off its face's
// marks.
TEST_F(Chs4tCabDrawing, NeedlesTurnByTheirDialsRows) {
    const double shown[] = {0.0, 8.0, 1.2, 5.3, 4.9, 0.0, 0.0, 500.0, 900.0, 1100.0, 25.0, 3.4, 60.0};  // gauges 1 to 12
    for (int g = 1; g <= 12; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g];
    for (int32_t compressor : {2430, 2480}) FindCircuitElement(compressor)->SupplyMark = 0;
    WhistleOn = 0;
    HornOn = 0;
    LocoSections[1].Sanding = 0;
    // The battery's meters follow at their own slow rates: start them there.
    LocoSections[1].BatteryCurrent = -20.0f;
    LocoSections[1].BatteryVoltage = 50.0f;
    FindCircuitElement(8710)->SupplyMark = 1;
    CabAnimValues[24] = -20.0;
    CabAnimValues[23] = 50.0;
    ControlVoltage = 48.0f;
    ClearFakeCalls();
    chs4t_DrawCab();
    auto angles = [](int slot) {
        std::vector<double> out;
        for (const auto& frame : FakeFramesOfDraws(LocoModels[static_cast<std::size_t>(slot)]))
            out.push_back(CallsNamed(frame, "RotateY").at(0).Args.at(0));
        return out;
    };
    const std::vector<double> pressure = angles(7), meters = angles(9);
    ASSERT_EQ(pressure.size(), 5u);
    ASSERT_EQ(meters.size(), 8u);
    EXPECT_NEAR(pressure[0], 130.0 - 26.9 * 4.9, 1e-3) << "brake pipe";
    EXPECT_NEAR(pressure[1], 130.0 - 27.1 * 5.3, 1e-3) << "equalising reservoir";
    EXPECT_NEAR(pressure[2], 130.0 - 25.8 * 3.4, 1e-3) << "reservoir 3580";
    EXPECT_NEAR(pressure[3], 130.0 - 16.4 * 8.0, 1e-3) << "main reservoir";
    EXPECT_NEAR(pressure[4], 130.0 - 25.8 * 1.2, 1e-3) << "brake cylinder";
    EXPECT_NEAR(meters[0], 115.0 - 0.115 * 1100.0, 1e-3) << "wheelset 6's current";
    EXPECT_NEAR(meters[1], 115.0 - 0.115 * 900.0, 1e-3) << "wheelset 1's current";
    EXPECT_NEAR(meters[2], 115.0 - 0.23 * 500.0, 1e-3) << "motor voltage";
    EXPECT_NEAR(meters[3], 115.0 - 4.4 * 25.0, 1e-3) << "line voltage";
    EXPECT_NEAR(meters[4], 115.0 - 1.5 * 60.0, 1e-3) << "desk ammeter";
    EXPECT_NEAR(meters[5], 30.0, 1e-3) << "battery current";
    EXPECT_NEAR(meters[6], 115.0 - 2.3 * 50.0, 1e-3) << "battery voltage";
    EXPECT_NEAR(meters[7], 115.0 - 2.4 * 48.0, 1e-3) << "control voltage";
    // A large discharge holds the battery ammeter's needle at its stop.
    CabAnimValues[24] = -100.0;
    LocoSections[1].BatteryCurrent = -100.0f;
    ClearFakeCalls();
    chs4t_DrawCab();
    EXPECT_NEAR(angles(9).at(5), 115.0, 1e-3);
}

TEST_F(Chs4tCabDrawing, DeskLampsFollowTheirElements) {
    Element(4240).ReturnMark = 1;  // the first desk lamp, model 11 with lamp texture 4
    ClearFakeCalls();
    chs4t_DrawCab();
    bool lit = false;
    for (const FakeCall& call : FakeCallsOf("Color3D")) lit = lit || call.Args[1] == 255.0;
    EXPECT_TRUE(lit);
    // The lamp's texture is set before its draw.
    std::vector<double> textures;
    for (const FakeCall& call : FakeCallsOf("SetTexture")) textures.push_back(call.Args[0]);
    EXPECT_NE(std::find(textures.begin(), textures.end(), static_cast<double>(chs4t::LampTextures[4])),
              textures.end());
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const FakeCall& call : FakeCallsOf("DrawText2D")) texts.push_back(call.Text);
    return texts;
}

TEST_F(Chs4tCabDrawing, SignalPanelDrawsItsLabelledAndGroupLamps) {
    OpenCabView = 3;
    Element(56220).ReturnMark = 1;  // the main switch's lamp
    ClearFakeCalls();
    chs4t_DrawOverlay();
    std::vector<std::string> texts = Texts();
    for (const std::string& label :
         {std::string("380"), "ГВ"_cp, "Ход"_cp, "Тормоз"_cp, "Набор"_cp, "Сброс"_cp, "Резерв"_cp})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    std::vector<FakeCall> boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(boxes.size(), 7u + 36u);
    EXPECT_EQ(boxes[0].Args[5], 0.0) << "380 dark";
    EXPECT_EQ(boxes[1].Args[5], 192.0) << "the main switch's lamp lit";
    // The group lamps: Z before Y in each column, green then red.
    EXPECT_EQ(boxes[7].Args[4], static_cast<double>(0x00FF00));
    EXPECT_EQ(boxes[7].Args[1], CabViews[3].Y + 272.0);
    EXPECT_EQ(boxes[8].Args[4], static_cast<double>(0x0000FF));
    EXPECT_EQ(boxes[8].Args[1], CabViews[3].Y + 220.0);
    EXPECT_EQ(boxes[41].Args[0], CabViews[3].X + 1496.0);
    EXPECT_EQ(boxes[42].Args[0], CabViews[3].X + 1473.0);
    EXPECT_EQ(boxes[41].Args[5], 0.0) << "lamp 18 has no element and stays dark";
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Y1      Y2"); }),
              texts.end());
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Z1      Z2"); }),
              texts.end());

    // While the circuit step runs the panel keeps what it showed.
    Element(56220).ReturnMark = 0;
    CircuitsIdle = 0;
    ClearFakeCalls();
    chs4t_DrawOverlay();
    EXPECT_EQ(FakeCallsOf("DrawRectangle2D")[1].Args[5], 192.0);
}

TEST_F(Chs4tCabDrawing, HighVoltageChamberTapDriveHintsAndHeatNeedle) {
    OpenCabView = 9;
    Section().TapPosition = 12.25f;
    chs4t::TapDrivePhase = 20;
    if (HeatedElement* heat = FindHeatedElement(15)) heat->Heat = 100.0f;
    struct Case {
        int32_t X, Y;
        std::string Hint;
    };
    const Case cases[] = {
        {60, 600, "вращать против часовой"_cp},
        {100, 600, "вращать по часовой"_cp},
        {93, 600, ""},
        {100, 577, ""},
        {100, 657, ""},
    };
    for (const Case& c : cases) {
        HoldMouse(false, c.X, c.Y);
        ClearFakeCalls();
        chs4t_DrawOverlay();
        std::vector<std::string> texts = Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "12.25"), texts.end());
        bool hinted = false;
        for (const FakeCall& call : Fake.Calls) hinted = hinted || (!c.Hint.empty() && call.Text == c.Hint);
        EXPECT_EQ(hinted, !c.Hint.empty()) << c.X << "," << c.Y;
        EXPECT_EQ(FakeCallsOf("DrawTexture2D").size(), 1u);
    }
    std::vector<FakeCall> lines = FakeCallsOf("DrawLine2D");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Args[0], 533.0);
    EXPECT_EQ(lines.back().Args[2], 545.0);

    // A phase that is no phase leaves the picture out but keeps the text.
    chs4t::TapDrivePhase = 12;
    Section().TapPosition = 3.0f;
    ClearFakeCalls();
    chs4t_DrawOverlay();
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty());
    std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());

    OpenCabView = 0;
    ClearFakeCalls();
    chs4t_DrawOverlay();
    EXPECT_TRUE(Fake.Calls.empty());
}

TEST_F(Chs4tCabDrawing, SecondWallEnergyAndEarthRelays) {
    OpenCabView = 5;
    Section().EnergyTotal = 12.6f;
    Element(860212).Closed = 1;
    ClearFakeCalls();
    chs4t_DrawOverlay();
    std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100013"), texts.end());
    EXPECT_EQ(FakeCallsOf("DrawCircle2D_Fill").size(), 1u);
}

}  // namespace
