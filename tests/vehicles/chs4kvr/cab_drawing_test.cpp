// The ChS4 KVR's cab and overlay by the calls they make to a fake engine:
// the tap indicator's rest, the main-switch disc's rest, the EPT lamps and
// the EPT supply, the handles' shadows, lamps held to full on a short; the
// transformer pointer, the hand drive's zones, the tap drive and the energy
// meter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "program/reset.h"
#include "render/world_pass.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace {

using chs4kvr::Chs4KvrAmmeterCurrent;
using chs4kvr::Chs4KvrTapIndicator;

class Chs4KvrCabDrawing : public ::testing::Test {
protected:
    // The order is fixed: state is reset before the fake engine goes in, settings are parsed
    // before they are applied, and the call log is cleared last so calls made while loading
    // resources never appear in a test's frames.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ParseSettingsLines({"LocNum=001", "LocomotiveType=524"});
        ApplySettings();
        AddSupplyAndReturnElements();
        chs4kvr_LoadResources();
        // CircuitsIdle = 1 lets the cab draw change the state the tests check, such as the EPT
        // supply and the tap indicator; tests that need a running circuit step set it to 0
        // themselves.
        AnimationFrameFactor = 100.0f;  // every smoothed value jumps to its target
        CircuitsIdle = 1;
        ClearFakeCalls();
    }
    // The globals are reset again so values a test leaves behind cannot reach the next test.
    void TearDown() override { ResetAllState(); }

    // The log is cleared before each draw, so the frames read afterwards hold exactly one cab
    // draw.
    static void Draw() {
        ClearFakeCalls();
        chs4kvr_DrawCab();
    }
    static CircuitElement& Element(int32_t id) { return *FindCircuitElement(id); }
    static int32_t Model(int slot) { return LocoModels[static_cast<std::size_t>(slot)]; }
    // Gives the arguments of the first call with that name in one frame, or an empty vector;
    // callers use .at(0), which throws on an empty vector, so a missing call fails the test
    // instead of reading past the end.
    static std::vector<double> First(const std::vector<FakeCall>& frame, const std::string& name) {
        std::vector<FakeCall> calls = CallsNamed(frame, name);
        return calls.empty() ? std::vector<double>{} : calls.front().Args;
    }
    // The angle the tap-position needle (model 11) was turned by.
    static double TapNeedleAngle() {
        auto frames = FakeFramesOfDraws(Model(11));
        // 1e9 stands for a needle that was never drawn, so any angle comparison against it fails
        // plainly.
        return frames.empty() ? 1e9 : First(frames.front(), "RotateY").at(0);
    }
    // Reads the second argument of the first Color3D call in the first frame that draws the slot's
    // model; the lamp tests take this as the lamp's alpha, from 0 to 255, and -1 marks a model
    // never drawn.
    static double AlphaOf(int slot) {
        auto frames = FakeFramesOfDraws(Model(slot));
        return frames.empty() ? -1.0 : First(frames.front(), "Color3D").at(1);
    }
};

// Each case starts the indicator at 10 and draws 400 frames so it settles; the needle then turns
// by 138 - 9.8 × value, so 20 gives 138 - 196 = -58 degrees and 4 gives 98.8.
TEST_F(Chs4KvrCabDrawing, TapIndicatorSinksToFourWithoutItsSupply) {
    struct Case {
        const char* Name;
        uint8_t Supply205, Supply3550;
        float Tap;
        double Shown;
    };
    const Case cases[] = {
        {"both supplied: the tap position", 1, 1, 20.0f, 20.0},
        {"205 without supply: 4", 0, 1, 20.0f, 4.0},
        {"3550 without supply: 4", 1, 0, 0.0f, 4.0},
    };
    for (const Case& c : cases) {
        Element(205).SupplyMark = c.Supply205;
        Element(3550).SupplyMark = c.Supply3550;
        LocoSections[1].TapPosition = c.Tap;
        Chs4KvrTapIndicator = 10.0;
        for (int frame = 0; frame < 400; ++frame) Draw();
        EXPECT_NEAR(Chs4KvrTapIndicator, c.Shown, 1e-3) << c.Name;
        EXPECT_NEAR(TapNeedleAngle(), 138.0 - 9.8 * Chs4KvrTapIndicator, 1e-3) << c.Name;
    }
    // While the circuit step runs the needle holds.
    CircuitsIdle = 0;
    Element(205).SupplyMark = 1;
    Element(3550).SupplyMark = 1;
    Draw();
    EXPECT_NEAR(Chs4KvrTapIndicator, 4.0, 1e-3);
}

// The table pins the disc's angle for each pair of return marks: -90 with neither, -45 for on, 45
// for off; with both set it shows -45, so on wins.
TEST_F(Chs4KvrCabDrawing, MainSwitchDiscRestsAtMinusNinety) {
    struct Case {
        const char* Name;
        uint8_t On, Off;  // return marks of 3782 and 3781
        double Angle;
    };
    const Case cases[] = {{"neither", 0, 0, -90.0}, {"on", 1, 0, -45.0}, {"off", 0, 1, 45.0}, {"both", 1, 1, -45.0}};
    for (const Case& c : cases) {
        Element(3782).ReturnMark = c.On;
        Element(3781).ReturnMark = c.Off;
        Draw();
        EXPECT_EQ(CabDrawnValues[22], c.Angle) << c.Name;
        auto discs = FakeFramesOfDraws(Model(9));
        // Model 9 is drawn twice per frame; only the first draw's turn about z is checked against
        // the angle stored in slot 22.
        ASSERT_EQ(discs.size(), 2u) << c.Name;
        EXPECT_EQ(First(discs[0], "RotateZ").at(0), c.Angle) << c.Name;
    }
}

// Command 1 lights only the lap lamp and command 2 only the brake lamp; without supply on element
// 8963 the EPT power drops from 1 to 0; while a circuit step runs, the power stays at 0 and every
// lamp keeps the zeroed value, even with supply.
TEST_F(Chs4KvrCabDrawing, EptLampsSetTheEptSupplyOnlyBetweenCircuitSteps) {
    struct Case {
        const char* Name;
        uint8_t Idle, Supply;
        uint8_t Command;
        int32_t PowerBefore, PowerAfter;
        double Supplied, Lap, Brake;  // the three lamps' alphas
    };
    const Case cases[] = {
        {"supplied, lap", 1, 1, 1, 0, 1, 255, 255, 0},
        {"supplied, brake", 1, 1, 2, 0, 1, 255, 0, 255},
        {"no supply", 1, 0, 2, 1, 0, 0, 0, 0},
        {"circuit step running keeps it", 0, 1, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CircuitsIdle = 0;
        // Slots 23 to 25 are zeroed before each case, so a lamp lit in the previous case cannot
        // carry over.
        for (int slot : {23, 24, 25}) CabDrawnValues[static_cast<std::size_t>(slot)] = 0.0;
        CircuitsIdle = c.Idle;
        Element(8963).SupplyMark = c.Supply;
        EptCommand = c.Command;
        EptPowerOn = c.PowerBefore;
        Draw();
        EXPECT_EQ(EptPowerOn, c.PowerAfter) << c.Name;
        EXPECT_EQ(AlphaOf(14), c.Supplied) << c.Name;
        EXPECT_EQ(AlphaOf(15), c.Lap) << c.Name;
        EXPECT_EQ(AlphaOf(16), c.Brake) << c.Name;
    }
}

TEST_F(Chs4KvrCabDrawing, LampsOnAShortLightNoBrighterThanFull) {
    // A return mark of 2 must still give lamp 17 an alpha of 255, the same as mark 1 gives lamp
    // 18.
    Element(8890).ReturnMark = 2;  // "Лампа блок защит 850"
    Element(8880).ReturnMark = 1;
    Draw();
    EXPECT_EQ(AlphaOf(17), 255.0);
    EXPECT_EQ(AlphaOf(18), 255.0);
    EXPECT_EQ(AlphaOf(19), 0.0) << "the gas relay's lamp without its supply";
}

// Handle shadows are drawn once each only when it is day, the fog target distance is 4500 rather
// than 500, and shadows are enabled; the exact fog threshold between those two values is not
// pinned.
TEST_F(Chs4KvrCabDrawing, HandleShadowsOnlyByDayInClearWeather) {
    struct Case {
        const char* Name;
        uint8_t Night;
        double Fog;
        uint8_t Enabled;
        std::size_t Shadows;
    };
    const Case cases[] = {
        {"day, clear, enabled", 0, 4500, 1, 1},
        {"night", 1, 4500, 1, 0},
        {"fog", 0, 500, 1, 0},
        {"shadows off", 0, 4500, 0, 0},
    };
    for (const Case& c : cases) {
        NightFlag = c.Night;
        FogTargetDistance = c.Fog;
        ShadowsEnabled = c.Enabled;
        Draw();
        EXPECT_EQ(FakeFramesOfDraws(Model(35)).size(), c.Shadows) << c.Name << ": controller";
        EXPECT_EQ(FakeFramesOfDraws(Model(36)).size(), c.Shadows) << c.Name << ": reverser";
    }
}

// The cab is drawn in the section's frame, with no frame of another desk
// between: the speedometer, the vigilance lamps and the needles' tilt are
// where the cab's models are built round them.
TEST_F(Chs4KvrCabDrawing, FixedPartsStandInTheSectionsFrame) {
    // Fills the model table with distinct handles 8001 to 8047, leaving index 0 at 0, so each
    // slot's draws can be picked out by handle; the speedometer is slot 2, handle 8002.
    ResModels.assign(48, 0);
    ResModelCount = 47;
    for (int slot = 1; slot <= 47; ++slot) ResModels[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(8000 + slot);
    KlubFitted = 0;
    VigilanceAlarm = 1;
    Draw();
    auto speedometer = FakeFramesOfDraws(8002, true);
    ASSERT_EQ(speedometer.size(), 1u);
    auto moves = CallsNamed(speedometer[0], "Position3D");
    ASSERT_GE(moves.size(), 2u);
    // The expected values are float literals widened to double, so the exact comparison holds for
    // coordinates the code keeps as float; 0.3 written as a double would not equal 0.3f.
    EXPECT_EQ(moves[moves.size() - 2].Args, (std::vector<double>{0.0, 0.0f, 0.3f})) << "the cab frame, then its pose";
    EXPECT_EQ(moves.back().Args, (std::vector<double>{1.123f, 8.697f, 3.317f}));
    EXPECT_EQ(CallsNamed(speedometer[0], "RotateZ").back().Args[0], 48.0);

    auto lamps = FakeFramesOfDraws(Model(31));
    // With no KLUB fitted and the vigilance alarm raised, the lamp model is drawn three times,
    // each at its own x and z, all at y 9.003.
    ASSERT_EQ(lamps.size(), 3u);
    const float lampXs[] = {-0.378f, 0.671f, 0.949f};
    const float lampZs[] = {3.296f, 3.295f, 3.296f};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(First(lamps[k], "Position3D"), (std::vector<double>{lampXs[k], 9.003f, lampZs[k]})) << k;

    auto switches = FakeFramesOfDraws(Model(6));
    // All 11 draws of model 6, and the first draws of models 7 and 8, tilt by -8 degrees about x.
    ASSERT_EQ(switches.size(), 11u);
    for (const auto& frame : switches) EXPECT_EQ(First(frame, "RotateX").at(0), -8.0);
    for (int slot : {7, 8}) EXPECT_EQ(First(FakeFramesOfDraws(Model(slot)).at(0), "RotateX").at(0), -8.0) << slot;
}

// Each needle turns about y by its instrument's angle, over a panel leaning
// back 32 degrees; the dial faces are drawn from the same rows.
TEST_F(Chs4KvrCabDrawing, NeedlesTurnByTheirInstrumentsAngles) {
    // Index 0 is unused; gauges 1 to 4 are the four pressure needles, gauge 7 is motor voltage, 8
    // and 9 are wheelsets 1 and 6, and 10 is the line kilovoltmeter.
    const double shown[] = {0, 8.0, 3.5, 5.0, 4.8, 0, 0, 600.0, 900.0, 1100.0, 27.0};  // gauges 1 to 10
    for (int g = 1; g <= 10; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g];
    for (int32_t compressor : {2430, 2480}) Element(compressor).SupplyMark = 0;
    WhistleOn = 0;
    HornOn = 0;
    LocoSections[1].Sanding = 0;
    EptCurrent = 2.0f;
    Chs4KvrAmmeterCurrent = 40.0;
    ControlVoltage = 50.0f;
    // The control supply's meters follow slowly: start them at rest.
    CabDrawnValues[4] = 0.0;
    CabDrawnValues[5] = 0.0;
    LocoSections[1].BatteryCurrent = 0.0f;
    LocoSections[1].BatteryVoltage = 0.0f;
    Draw();
    // Collects each draw's turn about y for one model, checking on the way that every draw leans
    // back 32 degrees about x.
    auto angles = [](int slot) {
        std::vector<double> out;
        for (const auto& frame : FakeFramesOfDraws(Model(slot))) {
            EXPECT_EQ(First(frame, "RotateX").at(0), 32.0);
            out.push_back(First(frame, "RotateY").at(0));
        }
        return out;
    };
    const std::vector<double> pressure = angles(10), first = angles(12), second = angles(13);
    ASSERT_EQ(pressure.size(), 4u);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 7u);
    // The main reservoir uses its own scale: 8 gives 136.5 - 136 = 0.5 degrees, while the other
    // three pressure needles use 138 - 26.8 per unit.
    EXPECT_NEAR(pressure[0], 136.5 - 17.0 * 8.0, 1e-3) << "main reservoir";
    EXPECT_NEAR(pressure[1], 138.0 - 26.8 * 3.5, 1e-3) << "brake cylinder";
    EXPECT_NEAR(pressure[2], 138.0 - 26.8 * 5.0, 1e-3) << "equalising reservoir";
    EXPECT_NEAR(pressure[3], 138.0 - 26.8 * 4.8, 1e-3) << "brake pipe";
    // EPT current 2 gives 121 - 31.6 = 89.4 degrees; load current 40 below gives 116 - 97.6 =
    // 18.4.
    EXPECT_NEAR(first[0], 121.0 - 15.8 * 2.0, 1e-3) << "EPT ammeter";
    EXPECT_NEAR(first[1], 116.0 - 5.9 * 27.0, 1e-3) << "line kilovoltmeter";
    EXPECT_NEAR(second[0], 118.0 - 0.123 * 1100.0, 1e-3) << "wheelset 6's current";
    EXPECT_NEAR(second[1], 118.0 - 0.123 * 900.0, 1e-3) << "wheelset 1's current";
    EXPECT_NEAR(second[2], 116.0 - 0.238 * 600.0, 1e-3) << "motor voltage";
    EXPECT_NEAR(second[3], 116.0 - 2.44 * 40.0, 1e-3) << "load ammeter";
    // With battery current and voltage at 0 and their smoothed slots started at 0, the
    // control-supply ammeter rests at 1 degree and its voltmeter at 120.
    EXPECT_NEAR(second[4], 1.0, 1e-3) << "control-supply ammeter";
    EXPECT_NEAR(second[5], 120.0, 1e-3) << "control-supply voltmeter";
    EXPECT_NEAR(second[6], 120.0 - 2.45 * 50.0, 1e-3) << "control voltmeter";
}

// DrawView sets the open cab view before drawing the overlay, so each test picks which panel it
// draws; views 9 and 21 are used here.
class Chs4KvrOverlay : public Chs4KvrCabDrawing {
protected:
    static void DrawView(int32_t view) {
        OpenCabView = view;
        ClearFakeCalls();
        chs4kvr_DrawOverlay();
    }
};

// Heat of heated element 15 sets the pointer's line from (X1, 565) to (X2, 588): heat 0 gives 450
// to 441, heat 100 gives 533 to 545; the last four arguments stay 0, 255, 2, 1.
TEST_F(Chs4KvrOverlay, TransformerPointer) {
    struct Case {
        float Heat;
        double X1, X2;
    };
    // X1 moves by 26, 26 and then 31, and X2 by 33, 34 and then 37, so the test pins four points
    // rather than one slope.
    for (const Case& c : {Case{0, 450, 441}, Case{40, 476, 474}, Case{80, 502, 508}, Case{100, 533, 545}}) {
        FindHeatedElement(15)->Heat = c.Heat;
        // MouseY 0 keeps the mouse above the hand drive's zones, which span y 577 to 657 and
        // exclude both edges, so no zone rectangle adds to the draws.
        Fake.MouseY = 0;
        DrawView(9);
        auto lines = FakeCallsOf("DrawLine2D");
        ASSERT_EQ(lines.size(), 1u) << c.Heat;
        EXPECT_EQ(lines[0].Args, (std::vector<double>{c.X1, 565, c.X2, 588, 0, 255, 2, 1})) << c.Heat;
    }
}

TEST_F(Chs4KvrOverlay, HandDriveZonesAreExclusive) {
    struct Case {
        const char* Name;
        int32_t X, Y;
        double Left;  // of the lit rectangle, -1 for none
    };
    // The down half starts at x 50 and the up half at x 93, each 43 wide; a point on x 93 or on
    // either horizontal edge lights neither half, so every bound is strict.
    const Case cases[] = {
        {"down half", 60, 600, 50}, {"up half", 100, 600, 93}, {"on the middle line", 93, 600, -1},
        {"on the upper edge", 60, 577, -1}, {"on the lower edge", 100, 657, -1},
    };
    for (const Case& c : cases) {
        Fake.MouseX = c.X;
        Fake.MouseY = c.Y;
        DrawView(9);
        // The lit half is 43 by 80 (the label's box is drawn too).
        std::vector<FakeCall> rectangles;
        // Only rectangles 43 by 80 are kept, because the label's box is drawn as a rectangle too.
        for (const FakeCall& call : FakeCallsOf("DrawRectangle2D"))
            if (call.Args[2] == 43 && call.Args[3] == 80) rectangles.push_back(call);
        if (c.Left < 0) {
            EXPECT_TRUE(rectangles.empty()) << c.Name;
            continue;
        }
        ASSERT_EQ(rectangles.size(), 1u) << c.Name;
        EXPECT_EQ(rectangles[0].Args[0], c.Left) << c.Name;
    }
}

TEST_F(Chs4KvrOverlay, TapDrivePictureByPhase) {
    Fake.MouseY = 0;
    // Phase 45 draws texture 13 as the tap drive's picture; phase 12 draws no picture, while the
    // tap position text is still drawn once.
    chs4kvr::Chs4KvrTapMotorPhase = 45;
    DrawView(9);
    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], LocoTextures[13]);
    chs4kvr::Chs4KvrTapMotorPhase = 12;
    DrawView(9);
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty()) << "no phase, no picture";
    EXPECT_EQ(FakeCallsOf("DrawText2D").size(), 1u) << "the tap position still shows";
}

TEST_F(Chs4KvrOverlay, EnergyMeterEndsAt845) {
    // An energy total of 0 shows "100000"; its second argument is 845 minus the width of six
    // characters at 1.5 times the fake's per-character width, so the text ends at x 845.
    LocoSections[1].EnergyTotal = 0.0;
    DrawView(21);
    auto texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    const double width = 6 * Fake.TextWidthPerChar * 1.5;  // "100000"
    EXPECT_EQ(texts[0].Text, "100000");
    EXPECT_EQ(texts[0].Args[1], 845.0 - width);
    EXPECT_TRUE(FakeCallsOf("DrawLine2D").empty()) << "nothing of view 9";
}

}  // namespace
