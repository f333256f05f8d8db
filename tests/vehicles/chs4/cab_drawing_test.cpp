// The ChS4's cab and overlay drawing by the calls it makes to a fake engine:
// the needles for given gauge values, the handles for given positions, the
// lamps that follow the circuit marks only between circuit steps, the
// pantographs seen from outside, the cab's rocking, and the overlay's dial,
// tap drive, thermometer and meters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/track.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "vehicles/chs4/chs4.h"

namespace {

using namespace chs4;

class Chs4CabDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ParseSettingsLines({"LocNum=001"});
        ApplySettings();
        AddSupplyAndReturnElements();
        chs4_LoadResources();
        ResModels.assign(48, 0);
        ResModelCount = 47;
        for (int slot = 1; slot <= 47; ++slot) ResModels[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(8000 + slot);
        AnimationFrameFactor = 100.0f;  // every smoothed value jumps to its target
        CircuitsIdle = 1;
        ClearFakeCalls();
    }
    void TearDown() override { ResetAllState(); }

    static void Draw() {
        ClearFakeCalls();
        chs4_DrawCab();
    }
    static std::vector<double> First(const std::vector<FakeCall>& frame, const std::string& name) {
        std::vector<FakeCall> calls = CallsNamed(frame, name);
        return calls.empty() ? std::vector<double>{} : calls.front().Args;
    }
    // The alpha each draw of a model was tinted with.
    static double AlphaOfLamp(int32_t texture) {
        for (const auto& frame : FakeFramesOfDraws(Models.Lamp))
            if (First(frame, "SetTexture")[0] == texture) return First(frame, "Color3D")[1];
        return -1.0;
    }
    static void SetReturnMark(int32_t id, uint8_t mark) {
        if (CircuitElement* element = FindCircuitElement(id)) element->ReturnMark = mark;
    }
    static void SetSupplyMark(int32_t id, uint8_t mark) {
        if (CircuitElement* element = FindCircuitElement(id)) element->SupplyMark = mark;
    }
};

TEST_F(Chs4CabDrawing, NeedlesTurnByTheirGaugesShownValues) {
    const double values[] = {0, 9.0, 3.5, 5.0, 4.8, 0, 0, 800.0, 650.0, 720.0, 25.0};
    for (int gauge = 1; gauge <= 10; ++gauge) Gauges[static_cast<std::size_t>(gauge)].ShownValue = values[gauge];
    SetSupplyMark(50, 1);
    ControlVoltage = 50.0;
    LoadAmmeterReading = 40.0;
    Draw();

    auto pressure = FakeFramesOfDraws(Models.PressureNeedle);
    ASSERT_EQ(pressure.size(), 4u);
    const double pressureAngles[] = {130 - 16.4 * 9.0, 130 - 24.5 * 3.5, 130 - 25.8 * 5.0, 130 - 25.8 * 4.8};
    const float pressureYs[] = {0.045f, -0.1f, -0.244f, -0.385f};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(First(pressure[k], "RotateX")[0], pressureAngles[k], 1e-4) << "pressure needle " << k;
        EXPECT_EQ(First(pressure[k], "RotateY")[0], -20.0);
        EXPECT_EQ(First(pressure[k], "Position3D"), (std::vector<double>{1.034f, pressureYs[k], -0.457f}));
    }
    auto ammeters = FakeFramesOfDraws(Models.AmmeterNeedle);
    ASSERT_EQ(ammeters.size(), 8u);
    const double ammeterAngles[] = {115 - 0.115 * 650, 115 - 0.115 * 720, 115 - 4.4 * 25,  115 - 0.23 * 800,
                                    115 - 1.5 * 40,    0.0,               115 - 2.4 * 50, 115.0};
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(First(ammeters[k], "RotateX")[0], ammeterAngles[k], 1e-3) << "ammeter " << k;

    // The bogie voltmeter reads only while its switch (element 50) is on.
    SetSupplyMark(50, 0);
    Draw();
    EXPECT_NEAR(First(FakeFramesOfDraws(Models.AmmeterNeedle)[3], "RotateX")[0], 115.0, 1e-6);
}

TEST_F(Chs4CabDrawing, NeedlesShakeWhileACompressorRuns) {
    Gauges[1].ShownValue = 5.0;
    AnimationPhase = 2.0f;
    SetSupplyMark(2430, 1);
    Draw();
    EXPECT_NEAR(First(FakeFramesOfDraws(Models.PressureNeedle)[0], "RotateX")[0], 130 - 16.4 * 5 + std::cos(10.0),
                1e-4);
}

TEST_F(Chs4CabDrawing, ControllerHandleSwingsBetweenItsTwoRanges) {
    struct Case {
        const char* Name;
        int8_t Position;
        double Angle;
        float Z;
        double Frame;
    };
    const Case cases[] = {
        {"notch -2", -2, -60, -0.585f, 0}, {"notch 0", 0, -30, -0.585f, 0}, {"notch 2", 2, 0, -0.585f, 0},
        {"notch 5, the lower step", 5, -20, -0.62f, 1}, {"notch 9", 9, 20, -0.62f, 1},
    };
    for (const Case& c : cases) {
        FindCabControl(34021)->Position = c.Position;
        Draw();
        auto handle = FakeFramesOfDraws(Models.ControllerHandle);
        ASSERT_EQ(handle.size(), 1u) << c.Name;
        EXPECT_EQ(First(handle[0], "RotateZ")[0], c.Angle) << c.Name;
        EXPECT_EQ(First(handle[0], "Position3D")[2], static_cast<double>(c.Z)) << c.Name;
        bool found = false;
        for (const FakeCall& call : FakeCallsOf("DrawModel"))
            if (call.Args[0] == Models.ControllerHandle) {
                EXPECT_EQ(call.Args[1], c.Frame) << c.Name;
                found = true;
            }
        EXPECT_TRUE(found) << c.Name;
    }

    // At a good frame rate the handle follows in steps, its angle rounded.
    AnimationFrameFactor = 10.0f;
    FindCabControl(34021)->Position = 0;
    Draw();  // 20 - (20 - -30) / 4 = 7.5, shown as 8
    EXPECT_EQ(First(FakeFramesOfDraws(Models.ControllerHandle)[0], "RotateZ")[0], 8.0);
    EXPECT_DOUBLE_EQ(Drawn.ControllerAngle, 7.5);
}

TEST_F(Chs4CabDrawing, LampsFollowTheCircuitMarksOnlyBetweenCircuitSteps) {
    const int32_t block850 = LampTextures[LampBlock850];
    const int32_t buchholz = LampTextures[LampBuchholz];
    SetReturnMark(8890, 1);
    SetSupplyMark(822, 1);
    SetElementClosed(151612, 0);
    Draw();
    EXPECT_EQ(AlphaOfLamp(block850), 255.0);
    EXPECT_EQ(AlphaOfLamp(buchholz), 255.0);

    // In the middle of a circuit step the marks are being rebuilt: the lamps
    // keep what they showed.
    CircuitsIdle = 0;
    SetReturnMark(8890, 0);
    SetElementClosed(151612, 1);
    Draw();
    EXPECT_EQ(AlphaOfLamp(block850), 255.0);
    EXPECT_EQ(AlphaOfLamp(buchholz), 255.0);

    CircuitsIdle = 1;
    Draw();
    EXPECT_EQ(AlphaOfLamp(block850), 0.0);
    EXPECT_EQ(AlphaOfLamp(buchholz), 0.0);

    // A mark of 2 lights the lamp fully, no brighter.
    SetReturnMark(8890, 2);
    Draw();
    EXPECT_EQ(AlphaOfLamp(block850), 255.0);
}

TEST_F(Chs4CabDrawing, EptLampsShowTheCommandWhileTheEptHasSupply) {
    struct Case {
        const char* Name;
        uint8_t Supply;
        uint8_t Command;
        int32_t PowerOn;
        double SupplyLamp, LapLamp, BrakeLamp;
    };
    const Case cases[] = {
        {"supplied, release", 1, EptRelease, 1, 255, 0, 0},
        {"supplied, lap", 1, EptLap, 1, 255, 255, 0},
        {"supplied, brake", 1, EptBrake, 1, 255, 0, 255},
        {"no supply", 0, EptBrake, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetSupplyMark(8963, c.Supply);
        EptCommand = c.Command;
        Draw();
        EXPECT_EQ(EptPowerOn, c.PowerOn) << c.Name;
        EXPECT_EQ(AlphaOfLamp(LampTextures[LampEptSupply]), c.SupplyLamp) << c.Name;
        EXPECT_EQ(AlphaOfLamp(LampTextures[LampEptLap]), c.LapLamp) << c.Name;
        EXPECT_EQ(AlphaOfLamp(LampTextures[LampEptBrake]), c.BrakeLamp) << c.Name;
    }
}

TEST_F(Chs4CabDrawing, TapNeedleMovesGraduallyEvenWhenOtherValuesJump) {
    SetSupplyMark(205, 1);
    SetSupplyMark(3550, 1);
    LocoSections[1].TapPosition = 20.0f;
    Draw();
    EXPECT_DOUBLE_EQ(Drawn.TapIndicator, 20.0 * 15.0 / 40.0);
    auto needle = FakeFramesOfDraws(Models.TapIndicatorNeedle);
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_NEAR(First(needle[0], "RotateX")[0], 141 - 9.9 * 7.5, 1e-4);
    // Without supply it sinks towards 4.
    SetSupplyMark(3550, 0);
    Draw();
    EXPECT_DOUBLE_EQ(Drawn.TapIndicator, 7.5 + (4.0 - 7.5) * 8.0 / 40.0);
}

TEST_F(Chs4CabDrawing, PantographsShowFromOutsideRaisedAQuarterHigher) {
    LocoSections[1].PantographHeight1 = 1.0;
    LocoSections[1].PantographHeight2 = 0.0;
    Draw();
    EXPECT_TRUE(FakeFramesOfDraws(8020).empty()) << "from the driver's seat";

    ViewMode = 1;
    Draw();
    auto bases = FakeFramesOfDraws(8020);
    auto heads = FakeFramesOfDraws(8021);
    ASSERT_EQ(bases.size(), 2u);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(First(bases[0], "Position3D"), (std::vector<double>{0.0, 4.9f, 4.46f}));
    EXPECT_EQ(First(bases[1], "Position3D"), (std::vector<double>{0.0, -4.9f, 4.46f}));
    EXPECT_NEAR(First(heads[0], "Position3D")[2], 0.515 + 1.15, 1e-6);
    EXPECT_NEAR(First(heads[1], "Position3D")[2], 0.515, 1e-6);
    EXPECT_EQ(FakeFramesOfDraws(Models.Body).size(), 1u);

    // Leaning far out of the side window shows them too.
    ViewMode = 0;
    CabEyeLateralShift = 2.1;
    Draw();
    EXPECT_EQ(FakeFramesOfDraws(8020).size(), 2u);
}

TEST_F(Chs4CabDrawing, CabRocksByTheDistanceRunScaledByTheSpeed) {
    // A train standing after 1000 m: no speed, so no rocking. Passing the
    // distance as the speed would throw the cab about.
    Odometer = 1000.0;
    TrainSpeedAbsMs = 0.0;
    LocoSections[1].DrawX = 10.0;
    LocoSections[1].DrawY = 20.0;
    CabHeading = 30.0;
    Draw();
    auto body = FakeFramesOfDraws(Models.Body);
    ASSERT_EQ(body.size(), 1u);
    std::vector<std::string> turns;
    for (const FakeCall& call : body[0]) {
        if (call.Name.rfind("Rotate", 0) != 0) continue;
        turns.push_back(call.Name);
        if (turns.size() == 1) {
            EXPECT_EQ(call.Args[0], 60.0);  // 90 - the heading
        } else if (turns.size() > 2) {
            EXPECT_EQ(call.Args[0], 0.0) << call.Name << " " << turns.size();
        }
    }
    EXPECT_GE(turns.size(), 3u);
    EXPECT_EQ(First(body[0], "Position3D"), (std::vector<double>{10.0, 20.0, 0.0}));
}

// The desk is marked in the depth buffer and the walls drawn before the
// world, in the very pose the cab then draws the rest in, though the roll of
// the cab into a curve moves on only once a frame. The walls are not drawn a
// second time in that frame.
// Rain and the night's shade go over the world but not over the cab: with
// either, the walls only mark the depth buffer before the world too, and the
// cab drawing draws them after the weather.
TEST_F(Chs4CabDrawing, UnderRainOrByNightTheWallsOnlyMarkTheDepthBeforeTheWorld) {
    struct Case {
        const char* Name;
        int16_t Rain;
        uint8_t Night;
    };
    for (const Case& c : {Case{"rain", 60, 0}, Case{"night", 0, 1}}) {
        RainIntensity = c.Rain;
        NightFlag = c.Night;
        ClearFakeCalls();
        chs4_DrawCabOccluders();
        EXPECT_EQ(FakeCallsOf("GlDepthOnly").size(), 4u) << c.Name;
        EXPECT_EQ(FakeFramesOfDraws(Models.Walls, true).size(), 1u) << c.Name;
        Draw();
        EXPECT_EQ(FakeFramesOfDraws(Models.Walls, true).size(), 1u) << c.Name << ": drawn for real after the weather";
    }
}

TEST_F(Chs4CabDrawing, WallsAndDeskHideTheWorldFromWhereTheCabDrawsThem) {
    EditTrackArrays()[1].resize(2);
    EditTrackArrays()[1][1].Marker = "800";  // a curve of 800 m
    TrackElementCount = 1;
    CurrentTrackElement = 1;
    Odometer = 123.0;
    TrainSpeedAbsMs = 20.0;
    TrainSpeedAbsKmh = 72.0;
    CabRollOffset = 0.1;
    ClearFakeCalls();
    chs4_DrawCabOccluders();
    EXPECT_EQ(CabRollOffset, 0.1);
    const std::vector<std::string> names = FakeCallNames();
    ASSERT_EQ(FakeCallsOf("GlDepthOnly").size(), 2u);
    EXPECT_EQ(FakeCallsOf("GlDepthOnly")[0].Args[0], 1.0);
    EXPECT_EQ(FakeCallsOf("GlDepthOnly")[1].Args[0], 0.0);
    EXPECT_EQ(names.back(), "EndObj3D");
    int depthOnly = 0, drawn = 0;
    bool on = false;
    for (const std::string& name : names) {
        if (name == "GlDepthOnly") on = !on;
        if (name == "DrawModel") ++(on ? depthOnly : drawn);
    }
    EXPECT_EQ(depthOnly, 1) << "the desk";
    EXPECT_EQ(drawn, 1) << "the walls";
    const auto occluderWalls = FakeFramesOfDraws(Models.Walls, true);
    const auto occluderDesk = FakeFramesOfDraws(Models.Desk, true);
    ASSERT_EQ(occluderWalls.size(), 1u);
    ASSERT_EQ(occluderDesk.size(), 1u);
    const auto poseOf = [](const std::vector<FakeCall>& frame) {
        std::vector<std::pair<std::string, std::vector<double>>> pose;
        for (const FakeCall& call : frame)
            if (call.Name.rfind("Rotate", 0) == 0 || call.Name == "Position3D") pose.emplace_back(call.Name, call.Args);
        return pose;
    };

    Draw();
    EXPECT_NE(CabRollOffset, 0.1) << "the cab drawing leans into the curve";
    EXPECT_TRUE(FakeFramesOfDraws(Models.Walls, true).empty()) << "drawn already in this frame";
    const auto desk = FakeFramesOfDraws(Models.Desk, true);
    ASSERT_EQ(desk.size(), 1u);
    // The cab's desk frame turns once more per item; the desk itself is not
    // turned on its own.
    EXPECT_EQ(poseOf(occluderDesk[0]), poseOf(desk[0]));

    // A frame without the pass before the world draws the walls itself, in
    // the same place.
    CabRollOffset = 0.1;
    Draw();
    const auto walls = FakeFramesOfDraws(Models.Walls, true);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(poseOf(occluderWalls[0]), poseOf(walls[0]));
}

TEST_F(Chs4CabDrawing, DeskCarriesItsBrakeValvesSpeedometerAndCabSignal) {
    LocoBrakeHandleDrawPos = 2.0;
    TrainBrakeHandleDrawPos = 4.0;
    LocoSignalLamp = LampYellow;
    Draw();
    // The locomotive valve's handle pressed down two notches, the train
    // valve's handle in notch 4, the yellow lamp of the cab signal.
    EXPECT_EQ(First(FakeFramesOfDraws(8017)[0], "RotateZ")[0], -90.0);
    EXPECT_EQ(First(FakeFramesOfDraws(8034)[0], "RotateZ")[0], -70.0);
    EXPECT_EQ(FakeFramesOfDraws(8013).size(), 1u);
    auto speedometer = FakeFramesOfDraws(8002, true);
    ASSERT_EQ(speedometer.size(), 1u);
    // The desk frame, then the speedometer's pose.
    auto moves = CallsNamed(speedometer[0], "Position3D");
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves[moves.size() - 2].Args, (std::vector<double>{0.55f, 7.8f, 3.45f}));
    EXPECT_EQ(moves.back().Args, (std::vector<double>{0.8f, -0.5f, -0.275f}));
    EXPECT_EQ(CallsNamed(speedometer[0], "RotateZ").back().Args[0], 130.0);
    // The fifteen lamps of the panel and the radio set's two backlights.
    EXPECT_EQ(FakeFramesOfDraws(Models.Lamp).size(), 15u);
    EXPECT_EQ(FakeFramesOfDraws(Models.RadioBacklight).size(), 2u);
}

TEST_F(Chs4CabDrawing, VigilanceLampsLightWithTheAlarmEveryFrame) {
    CircuitsIdle = 0;  // they do not wait for the circuit step
    VigilanceAlarm = 1;
    Draw();
    auto lamps = FakeFramesOfDraws(LocoModels[1]);
    ASSERT_EQ(lamps.size(), 3u);
    EXPECT_EQ(First(lamps[0], "Color3D")[1], 255.0);
    EXPECT_EQ(First(lamps[1], "Color3D")[1], 255.0);
    EXPECT_EQ(First(lamps[2], "Color3D")[1], 0.0);
    EXPECT_EQ(First(lamps[0], "RotateY")[0], -18.0);
}

class Chs4Overlay : public Chs4CabDrawing {
protected:
    static void DrawView(int32_t view) {
        OpenCabView = view;
        ClearFakeCalls();
        chs4_DrawOverlay();
    }
};

TEST_F(Chs4Overlay, MainSwitchDialSettlesWhereItsLampsSendIt) {
    CabViews[25].X = 100;
    CabViews[25].Y = 50;
    struct Case {
        const char* Name;
        uint8_t OnMark, OffMark;
        double Angle;
    };
    const Case cases[] = {
        {"neither lamp: -90", 0, 0, -90.0}, {"off lamp: 45", 0, 1, 45.0}, {"on lamp wins: -45", 1, 1, -45.0},
    };
    for (const Case& c : cases) {
        SetReturnMark(3782, c.OnMark);
        SetReturnMark(3781, c.OffMark);
        chs4_DrawCab();
        EXPECT_EQ(Drawn.DialAngle, c.Angle) << c.Name;
        DrawView(25);
        auto lines = FakeCallsOf("DrawLine2D");
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        const double a = (c.Angle + 45.0) * 3.14159265358979323846 / 180.0;
        const double dx = std::nearbyint(15 * std::cos(a)), dy = std::nearbyint(15 * std::sin(a));
        EXPECT_EQ(lines[0].Args[0], 597 - dx) << c.Name;
        EXPECT_EQ(lines[0].Args[1], 96 - dy) << c.Name;
        EXPECT_EQ(lines[0].Args[2], 597 + dx) << c.Name;
        EXPECT_EQ(lines[0].Args[3], 96 + dy) << c.Name;
        EXPECT_EQ(lines[0].Args[6], 2.5) << c.Name;
        EXPECT_EQ(FakeCallsOf("DrawCircle2D_Fill")[0].Args, (std::vector<double>{597, 96, 15, 0xCCCCCC, 255}));
    }
}

TEST_F(Chs4Overlay, TransformerThermometerIsContinuousAt80) {
    struct Case {
        const char* Name;
        float Heat;
        double X1, X2;
    };
    const Case cases[] = {
        {"cold", 0.0f, 450, 441}, {"just below 80", 79.99f, 502, 508}, {"at 80", 80.0f, 502, 508},
        {"hot", 100.0f, 533, 545},
    };
    for (const Case& c : cases) {
        FindHeatedElement(15)->Heat = c.Heat;
        DrawView(9);
        auto lines = FakeCallsOf("DrawLine2D");
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        EXPECT_EQ(lines[0].Args, (std::vector<double>{c.X1, 565, c.X2, 588, 0, 255, 2, 0})) << c.Name;
    }
}

TEST_F(Chs4Overlay, TapDriveShowsItsPhaseAndTheHandDriveHints) {
    LocoSections[1].TapPosition = 12.25f;
    TapDrivePhase = 45;
    Fake.MouseX = 60;
    Fake.MouseY = 600;
    DrawView(9);
    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], LocoTextures[8]);
    EXPECT_EQ(pictures[0].Args[1], 50.0);
    EXPECT_EQ(pictures[0].Args[2], 578.0);
    auto texts = FakeCallsOf("DrawText2D");
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "12.25");
    auto boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Args, (std::vector<double>{50, 577, 43, 80, 0x00FFFF, 75, 1}));
    bool hint = false;
    for (const FakeCall& text : FakeCallsOf("DrawText2D")) hint = hint || text.Text == "вращать против часовой"_cp;
    EXPECT_TRUE(hint);

    // On the line between the halves, or outside the band, no hint.
    for (auto [x, y] : {std::pair{93, 600}, std::pair{60, 577}, std::pair{60, 657}}) {
        Fake.MouseX = x;
        Fake.MouseY = y;
        DrawView(9);
        EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").empty()) << x << "," << y;
    }
}

TEST_F(Chs4Overlay, PlanBackWallAndEnergyMeterMarks) {
    SetElementClosed(6, 0);
    DrawView(1);
    auto bars = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].Args, (std::vector<double>{448, 238, 39, 3, 0x0000AA, 255, 1}));
    SetElementClosed(6, 1);
    DrawView(1);
    EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").empty());

    SetElementClosed(860212, 1);
    SetElementClosed(861212, 0);
    DrawView(3);
    auto flags = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].Args, (std::vector<double>{86, 15, 5, 0x0000FF, 255}));

    LocoSections[1].EnergyTotal = 1234.6f;
    DrawView(21);
    auto texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "1235");
    // Right-aligned to 845: the fake's text is 8 pixels a character at scale 1.
    EXPECT_EQ(texts[0].Args[1], 845.0 - 4 * 8 * 1.5);
    EXPECT_EQ(texts[0].Args[2], 224.0);

    DrawView(0);
    EXPECT_TRUE(Fake.Calls.empty());
}

}  // namespace
