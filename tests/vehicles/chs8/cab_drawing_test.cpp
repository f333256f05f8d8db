// The ChS8's cab, exterior and overlay drawing by the calls it makes to a
// fake engine: the needles for given gauges, the tap-position numbers, the
// lamps that follow the circuit marks only between circuit steps (a short
// no brighter than a lit lamp), the EPT supply flag the drawing switches,
// the body only from outside, section 2's parts only from its own exterior
// call, and the overlay's meters, hints and positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/resources.h"
#include "tests/vehicles/chs8/chs8_fixture.h"
#include "vehicles/chs8/cab_layout.h"

namespace {

using namespace chs8::cab;

// Each test starts from the loaded ChS8 in running order, calls chs8_DrawCab or another drawing
// entry point directly, and reads back the calls the fake engine recorded. Gauges, marks and tap
// positions are set by hand before each draw.
class Chs8CabDrawing : public Chs8Test {
protected:
    void SetUp() override {
        Chs8Test::SetUp();
        ResModels.assign(60, 0);
        ResModelCount = 59;
        // Slots 1 to 59 get model ids of 8000 plus the slot number, so every slot's draws can be
        // told apart and an id such as 8020 below is the model in slot 20. Slot 0 stays 0.
        for (int slot = 1; slot <= 59; ++slot) ResModels[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(8000 + slot);
        AnimationFrameFactor = 100.0f;  // every smoothed value jumps to its target
        // With CircuitsIdle at 1 the drawing treats the circuits as between steps, so lamps and
        // flags follow the marks at once unless a test clears it.
        CircuitsIdle = 1;
        // The thirteen elements the tests light all start with no supply and no return mark, and
        // the calls recorded while loading and readying are then dropped.
        for (int32_t id : {458, 457, 460, 459, 560, 558, 8963, 823, 11201, 22501, 88301, 833, 832})
            SetMarks(id, 0, 0);
        ClearFakeCalls();
    }

    static int32_t ModelId(int slot) { return LocoModels[static_cast<std::size_t>(slot)]; }
    // Draw clears the record first, so the checks after it see only this frame's calls.
    static void Draw() {
        ClearFakeCalls();
        chs8_DrawCab();
    }
    // Returns the arguments of the first call of that name in the frame, or an empty vector when
    // there is none, so a test can show a call is absent by comparing with empty.
    static std::vector<double> First(const std::vector<FakeCall>& frame, const std::string& name) {
        std::vector<FakeCall> calls = CallsNamed(frame, name);
        return calls.empty() ? std::vector<double>{} : calls.front().Args;
    }
    // The alpha of each draw of a model, in order.
    static std::vector<double> Alphas(int slot) {
        std::vector<double> alphas;
        // Takes argument 1, the alpha, of each frame's first Color3D, for every draw of the slot's
        // model in draw order.
        for (const auto& frame : FakeFramesOfDraws(ModelId(slot))) alphas.push_back(First(frame, "Color3D")[1]);
        return alphas;
    }
    static void SetMarks(int32_t id, uint8_t supply, uint8_t ret) {
        // An id with no circuit element is skipped without error, and every lamp then stays as it
        // was.
        if (CircuitElement* element = FindCircuitElement(id)) {
            element->SupplyMark = supply;
            element->ReturnMark = ret;
        }
    }
};

// Each needle's expected angle is a base angle less a per-unit factor times the shown value, while
// its tilt and colour are fixed per needle.
TEST_F(Chs8CabDrawing, PressureAndMeterNeedlesTurnByTheirValues) {
    const double pressures[] = {0, 8.0, 4.8, 5.0, 3.5, 1.2};  // gauges 1 to 5
    // Index 0 is padding. The table below is in draw order, so the second needle, equalising
    // reservoir, reads gauge 3's 5.0 and the third, brake pipe, reads gauge 2's 4.8.
    for (int g = 1; g <= 5; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = pressures[g];
    Gauges[8].ShownValue = 750.0;
    Gauges[9].ShownValue = 900.0;
    Gauges[12].ShownValue = 400.0;
    Gauges[17].ShownValue = 3.0;
    ControlVoltage = 50.0;
    EptCurrent = 2.0;
    chs8::Chs8AmmeterCurrent = 20.0;
    Draw();

    auto pressure = FakeFramesOfDraws(ModelId(ModelPressureNeedle), true);
    // Exactly five draws of the pressure-needle model are expected, one per gauge.
    ASSERT_EQ(pressure.size(), 5u);
    struct Needle {
        const char* Name;
        double Angle;
        double Colour;
    };
    // Worked: main reservoir 134 - 132 = 2 degrees, equalising 134 - 132 = 2, brake pipe 134 -
    // 127.2 = 6.8, brake cylinder 133 - 92.4 = 40.6, air-valve volume 133 - 31.68 = 101.32.
    const Needle needles[] = {
        {"main reservoir", 134 - 16.5 * 8.0, 0x000088}, {"equalising reservoir", 134 - 26.4 * 5.0, 0},
        {"brake pipe", 134 - 26.5 * 4.8, 0},            {"brake cylinder", 133 - 26.4 * 3.5, 0x000088},
        {"air-valve volume", 133 - 26.4 * 1.2, 0x000088},
    };
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(needles[k].Name);
        // The block at the pivot turned 15 degrees, the needle's own tilt and turn.
        const auto positions = CallsNamed(pressure[k], "Position3D");
        ASSERT_GE(positions.size(), 2u);
        // The pivot's placement is the second-to-last Position3D in the frame, and the 15-degree
        // block turn is the second-to-last RotateZ, because the last of each belongs to the needle
        // itself.
        const auto& pivot = positions[positions.size() - 2].Args;
        EXPECT_NEAR(pivot[0], PressurePivots[k].X, 1e-6);
        EXPECT_NEAR(pivot[2], PressurePivots[k].Z, 1e-6);
        auto turns = CallsNamed(pressure[k], "RotateZ");
        ASSERT_GE(turns.size(), 2u);
        EXPECT_EQ(turns[turns.size() - 2].Args[0], 15.0);
        // Every needle tilts 32.5 degrees about X. The last RotateY carries the reading and the
        // last Color3D carries the needle's colour.
        EXPECT_NEAR(CallsNamed(pressure[k], "RotateX").back().Args[0], 32.5, 1e-6);
        EXPECT_NEAR(CallsNamed(pressure[k], "RotateY").back().Args[0], needles[k].Angle, 1e-4);
        EXPECT_EQ(CallsNamed(pressure[k], "Color3D").back().Args[0], needles[k].Colour);
    }

    auto meters = FakeFramesOfDraws(ModelId(ModelMeterNeedle));
    // There is one frame per meter, MeterCount in all, in a fixed order that the indices below
    // follow.
    ASSERT_EQ(meters.size(), static_cast<std::size_t>(MeterCount));
    // Worked: meter 0 from the control voltage 115 - 117 = -2, meter 1 from the EPT current 122 -
    // 31.8 = 90.2, meter 2 from gauge 9 120 - 88.2 = 31.8, meter 5 from gauge 12 120 - 39.2 =
    // 80.8, meter 6 from gauge 8 120 - 180 = -60, meter 7 from gauge 17 117 - 17.7 = 99.3, meter 9
    // from the ammeter 118 - 47 = 71, and meter 11 at its base of 115.
    const struct {
        std::size_t Index;
        double Angle;
    } readings[] = {{0, 115 - 2.34 * 50}, {1, 122 - 15.9 * 2}, {2, 120 - 0.098 * 900}, {5, 120 - 0.098 * 400},
                    {6, 120 - 0.24 * 750}, {7, 117 - 5.9 * 3}, {9, 118 - 2.35 * 20}, {11, 115}};
    for (const auto& r : readings) {
        EXPECT_NEAR(First(meters[r.Index], "RotateY")[0], r.Angle, 1e-3) << "meter " << r.Index;
        EXPECT_EQ(First(meters[r.Index], "RotateX")[0], 32.0) << "meter " << r.Index;
        EXPECT_NEAR(First(meters[r.Index], "Position3D")[1], MeterRowY, 1e-6);
    }
    // Meter 2 is drawn unscaled, while meter 12 gets a single Scale3D of 1.25.
    EXPECT_TRUE(First(meters[2], "Scale3D").empty());
    EXPECT_EQ(First(meters[12], "Scale3D"), (std::vector<double>{1.25}));

    // A running compressor shakes only the main reservoir's needle.
    AnimationPhase = 2.0f;
    SetMarks(22501, 1, 0);
    Draw();
    pressure = FakeFramesOfDraws(ModelId(ModelPressureNeedle), true);
    // The shaken needle reads its rest angle plus cos(10.0), about 2 - 0.839 = 1.161 degrees,
    // while the equalising needle still reads exactly 2.
    EXPECT_NEAR(CallsNamed(pressure[0], "RotateY").back().Args[0], 134 - 16.5 * 8.0 + std::cos(10.0), 1e-4);
    EXPECT_NEAR(CallsNamed(pressure[1], "RotateY").back().Args[0], 134 - 26.4 * 5.0, 1e-4);
}

// Section 1's number is rounded half to even. With the KLUB fitted it is zero-padded to two
// digits; without it, a one-digit number is written as two spaces and the digit, while a two-digit
// number looks the same either way.
TEST_F(Chs8CabDrawing, TapNumbersTakeTwoPlacesRoundedHalvesToEven) {
    struct Case {
        const char* Name;
        float Tap;
        uint8_t Klub;
        const char* Text;
    };
    const Case cases[] = {
        {"7 with the KLUB", 7.0f, 1, "07"},   {"7 without", 7.0f, 0, "  7"},   {"7.5 rounds up to 8", 7.5f, 1, "08"},
        {"6.5 rounds down to 6", 6.5f, 1, "06"}, {"12 with the KLUB", 12.0f, 1, "12"}, {"12 without", 12.0f, 0, "12"},
    };
    // Supply on 11201 stays on through every case, so the frame left by the last case can still be
    // searched for the lit lamp.
    SetMarks(11201, 1, 0);
    for (const Case& c : cases) {
        KlubFitted = c.Klub;
        LocoSections[1].TapPosition = c.Tap;
        LocoSections[2].TapPosition = 31.0f;
        Draw();
        auto texts = FakeCallsOf("Write3D");
        // Each frame writes exactly two numbers: section 1's first, then section 2's 31.
        ASSERT_EQ(texts.size(), 2u) << c.Name;
        EXPECT_EQ(texts[0].Text, c.Text) << c.Name;
        EXPECT_EQ(texts[1].Text, "31") << c.Name;
    }
    // Lit red while element 11201 has supply, dark without.
    auto colours = FakeCallsOf("Color3D");
    bool lit = false;
    // The colours come from the last case's frame, and the lamp counts as lit if any Color3D there
    // has colour 0x0000FF and alpha 200.
    for (const FakeCall& call : colours) lit = lit || (call.Args[0] == 0x0000FF && call.Args[1] == 200);
    EXPECT_TRUE(lit);
}

// Marks 833 and 832 drive the pair's two draws, section 1 at x 0 and section 2 at x -0.601. A
// return mark of 1 gives alpha 255 and a mark of 0 gives alpha 0.
TEST_F(Chs8CabDrawing, LampPairsShowBothSectionsAndFollowMarksOnlyBetweenCircuitSteps) {
    SetMarks(833, 0, 1);
    SetMarks(832, 0, 0);
    Draw();
    auto pair = FakeFramesOfDraws(ModelId(ModelFirstLampPair));
    ASSERT_EQ(pair.size(), 2u);
    // The expected values are float literals widened to double, so they match only if the drawing
    // passes the same float values.
    EXPECT_EQ(First(pair[0], "Position3D"), (std::vector<double>{0.0, -0.005f, 0.0}));
    EXPECT_EQ(First(pair[1], "Position3D"), (std::vector<double>{-0.601f, -0.005f, 0.0}));
    EXPECT_EQ(Alphas(ModelFirstLampPair), (std::vector<double>{255, 0}));

    // In the middle of a circuit step the marks are half rebuilt: the lamps
    // keep what they showed.
    CircuitsIdle = 0;
    // The marks swap here from {833 lit, 832 dark} to the reverse, yet the alphas stay {255, 0}
    // until CircuitsIdle is back at 1.
    SetMarks(833, 0, 0);
    SetMarks(832, 0, 1);
    Draw();
    EXPECT_EQ(Alphas(ModelFirstLampPair), (std::vector<double>{255, 0}));
    CircuitsIdle = 1;
    Draw();
    EXPECT_EQ(Alphas(ModelFirstLampPair), (std::vector<double>{0, 255}));

    // A short (a return mark of 2) shows the lamp fully lit, no brighter.
    SetMarks(833, 0, 2);
    // Return mark 2 on 833 still gives section 1 alpha 255, and on 88301 it gives the sign lamp's
    // single draw alpha 255.
    SetMarks(88301, 0, 2);
    Draw();
    EXPECT_EQ(Alphas(ModelFirstLampPair)[0], 255.0);
    EXPECT_EQ(Alphas(ModelSignLamp), (std::vector<double>{255}));
}

// The cases run in order against shared state. Each mid-step case expects exactly what the case
// before it left: first the powered brake state, then the unpowered one, even though its own
// supply and command differ.
TEST_F(Chs8CabDrawing, EptLampsAndSupplyFlagFollowTheEptSupplyBetweenCircuitSteps) {
    struct Case {
        const char* Name;
        uint8_t Idle;
        uint8_t Supply;
        uint8_t Command;
        int32_t PowerOn;
        double SupplyLamp, LapLamp, BrakeLamp;
    };
    // With supply, the supply lamp shows 255, lap lights only the lap lamp, brake lights only the
    // brake lamp, and release lights neither.
    const Case cases[] = {
        {"supplied, release", 1, 1, EptRelease, 1, 255, 0, 0},
        {"supplied, lap", 1, 1, EptLap, 1, 255, 255, 0},
        {"supplied, brake", 1, 1, EptBrake, 1, 255, 0, 255},
        {"supply lost during a circuit step: nothing changes", 0, 0, EptBrake, 1, 255, 0, 255},
        {"no supply", 1, 0, EptBrake, 0, 0, 0, 0},
        {"supply back during a circuit step: nothing changes", 0, 1, EptLap, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CircuitsIdle = c.Idle;
        SetMarks(8963, c.Supply, 0);
        EptCommand = c.Command;
        Draw();
        // EptPowerOn is written by the drawing itself from the supply on element 8963, and the
        // mid-step cases show it keeps its value while circuits are mid-step.
        EXPECT_EQ(EptPowerOn, c.PowerOn) << c.Name;
        EXPECT_EQ(Alphas(ModelEptSupplyLamp), (std::vector<double>{c.SupplyLamp})) << c.Name;
        EXPECT_EQ(Alphas(ModelEptLapLamp), (std::vector<double>{c.LapLamp})) << c.Name;
        EXPECT_EQ(Alphas(ModelEptBrakeLamp), (std::vector<double>{c.BrakeLamp})) << c.Name;
    }
}

// The release lamp is drawn only while element 823 has supply and a tested cylinder holds enough
// air. In the first cylinder, 0.5 is not enough and 0.6 is.
TEST_F(Chs8CabDrawing, ReleaseLampLightsWhileSuppliedAndABrakeCylinderHoldsAir) {
    struct Case {
        const char* Name;
        uint8_t Supply;
        float Cylinder1, Cylinder4;
        std::size_t Draws;
    };
    const Case cases[] = {
        {"released, supplied", 1, 0.5f, 0.0f, 0}, {"section 1 braked", 1, 0.6f, 0.0f, 1},
        {"section 2's last bogie braked", 1, 0.0f, 2.0f, 1}, {"braked, no supply", 0, 3.0f, 3.0f, 0},
    };
    for (const Case& c : cases) {
        // All four pressures are zeroed in each case so no air carries over from the case before;
        // then only 91212 and 91278 are set.
        for (int32_t id : {91212, 91234, 91256, 91278}) Air(id).Pressure = 0.0f;
        Air(91212).Pressure = c.Cylinder1;
        Air(91278).Pressure = c.Cylinder4;
        SetMarks(823, c.Supply, 0);
        Draw();
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelReleaseLamp)).size(), c.Draws) << c.Name;
    }
}

// Lateral shifts strictly beyond 2 or strictly below -0.8 count as outside, as does view mode 1.
// At the boundary values themselves, neither body, roof nor the model in slot 20 is drawn.
TEST_F(Chs8CabDrawing, BodyRoofAndPantographShowOnlyFromOutside) {
    struct Case {
        const char* Name;
        double Shift;
        int32_t Mode;
        bool Outside;
    };
    const Case cases[] = {
        {"driver's seat", 0.0, 0, false},       {"leaning out exactly 2", 2.0, 0, false},
        {"leaning out 2.01", 2.01, 0, true},    {"exactly -0.8", -0.8, 0, false},
        {"-0.81", -0.81, 0, true},              {"orbit camera", 0.0, 1, true},
    };
    LocoSections[1].PantographHeight1 = 1.0;
    for (const Case& c : cases) {
        CabEyeLateralShift = c.Shift;
        ViewMode = c.Mode;
        Draw();
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelBody1)).size(), c.Outside ? 1u : 0u) << c.Name;
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelRoof)).size(), c.Outside ? 1u : 0u) << c.Name;
        // 8020 is the model in resource slot 20 under the SetUp numbering.
        EXPECT_EQ(FakeFramesOfDraws(8020).size(), c.Outside ? 1u : 0u) << c.Name;
    }
    // The pantograph stands on section 1's roof forward of the middle.
    auto bases = FakeFramesOfDraws(8020);
    ASSERT_EQ(bases.size(), 1u);
    // The last case, the orbit camera, leaves one base draw at y 2.4 and z 4.7 in float precision.
    EXPECT_EQ(First(bases[0], "Position3D"), (std::vector<double>{0.0, 2.4f, 4.7f}));
}

// From the seat the desk and the shell are drawn before the world, the desk
// first, once a frame; the world is then limited to the three openings.
TEST_F(Chs8CabDrawing, DeskAndShellAreDrawnOnceBeforeTheWorldAndLimitItToTheWindows) {
    // Without rain or night the occluders are drawn once for real, desk then shell, with no
    // depth-only pass and a single GlEyeInside call.
    chs8_DrawCabOccluders();
    std::vector<int32_t> drawn;
    for (const FakeCall& call : FakeCallsOf("DrawModel")) drawn.push_back(static_cast<int32_t>(call.Args[0]));
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], ModelId(ModelDesk));
    EXPECT_EQ(drawn[1], ModelId(ModelCab));
    EXPECT_TRUE(FakeCallsOf("GlDepthOnly").empty());
    ASSERT_EQ(FakeCallsOf("GlEyeInside").size(), 1u);
    // The first cab draw after the occluders skips both models. The one after that draws the shell
    // again, so the skip holds for one frame only.
    Draw();
    EXPECT_TRUE(FakeFramesOfDraws(ModelId(ModelCab)).empty()) << "drawn already in this frame";
    EXPECT_TRUE(FakeFramesOfDraws(ModelId(ModelDesk)).empty()) << "drawn already in this frame";
    Draw();
    EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelCab)).size(), 1u) << "a frame without the occluders";
}

// Rain and the night's shade go over the world but not over the cab: with
// either, the desk and shell only mark the depth buffer before the world and
// are drawn for real in the cab drawing, after them.
TEST_F(Chs8CabDrawing, UnderRainOrByNightDeskAndShellOnlyMarkTheDepthBeforeTheWorld) {
    struct Case {
        const char* Name;
        int16_t Rain;
        uint8_t Night;
    };
    // Each case sets both rain and night, so the other one is off: rain 60 by day, then no rain at
    // night.
    for (const Case& c : {Case{"rain", 60, 0}, Case{"night", 0, 1}}) {
        RainIntensity = c.Rain;
        NightFlag = c.Night;
        ClearFakeCalls();
        chs8_DrawCabOccluders();
        // Two GlDepthOnly calls are recorded, the first with argument 1, around the same two model
        // draws. The cab drawing that follows then draws shell and desk once each.
        ASSERT_EQ(FakeCallsOf("GlDepthOnly").size(), 2u) << c.Name;
        EXPECT_EQ(FakeCallsOf("GlDepthOnly")[0].Args[0], 1.0) << c.Name;
        EXPECT_EQ(FakeCallsOf("DrawModel").size(), 2u) << c.Name;
        Draw();
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelCab)).size(), 1u) << c.Name;
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelDesk)).size(), 1u) << c.Name;
    }
}

// Below notch 5 the handle turns 15 degrees per notch, so -2 gives -30 and 2 gives 30. From notch
// 5 up it turns 10 degrees per notch above 4, so 5 gives 10 and 9 gives 50, and it sits 0.03 lower
// in Z.
TEST_F(Chs8CabDrawing, ControllerHandleDropsToItsLowerStepFromNotchFive) {
    struct Case {
        const char* Name;
        int8_t Position;
        double Angle;
        double Z;
    };
    const Case cases[] = {
        {"notch -2", -2, -30, ControllerPivot.Z}, {"notch 2", 2, 30, ControllerPivot.Z},
        {"notch 5, the lower step", 5, 10, ControllerPivot.Z - 0.03}, {"notch 9", 9, 50, ControllerPivot.Z - 0.03},
    };
    for (const Case& c : cases) {
        SetControl(chs8::Controller, c.Position);
        Draw();
        auto handle = FakeFramesOfDraws(ModelId(ModelController));
        ASSERT_EQ(handle.size(), 1u) << c.Name;
        EXPECT_NEAR(First(handle[0], "RotateZ")[0], c.Angle, 1e-9) << c.Name;
        EXPECT_NEAR(First(handle[0], "Position3D")[2], c.Z, 1e-6) << c.Name;
    }
    // At a good frame rate the handle swings from 30 back to 10 degrees in
    // steps, even in the middle of a circuit step.
    AnimationFrameFactor = 10.0f;
    CircuitsIdle = 0;
    SetControl(chs8::Controller, 2);
    // The drawn value starts at notch 2's 30 degrees and the target for notch 5 is 10. One draw at
    // factor 10 moves it 10/40 of the gap, to 30 - 20 * 0.25 = 25.
    CabDrawnValues[DrawnController] = 30.0;
    SetControl(chs8::Controller, 5);
    Draw();
    EXPECT_DOUBLE_EQ(CabDrawnValues[DrawnController], 30.0 + (10.0 - 30.0) * 10.0 / 40.0);
}

// SetUp left all six disc elements unsupplied. With these three supplied, discs 0, 1 and 3 turn to
// +45 or -45 and disc 2 stays at 0; disc 3 also tilts -58 degrees about X.
TEST_F(Chs8CabDrawing, IndicatorDiscsSwingTowardsTheirSuppliedElement) {
    SetMarks(458, 1, 0);
    SetMarks(459, 1, 0);
    SetMarks(558, 1, 0);
    Draw();
    auto discs = FakeFramesOfDraws(ModelId(ModelDisc));
    ASSERT_EQ(discs.size(), 4u);
    EXPECT_EQ(First(discs[0], "RotateZ")[0], 45.0);
    EXPECT_EQ(First(discs[1], "RotateZ")[0], -45.0);
    EXPECT_EQ(First(discs[2], "RotateZ")[0], 0.0);
    EXPECT_EQ(First(discs[3], "RotateZ")[0], -45.0);
    EXPECT_EQ(First(discs[3], "RotateX")[0], -58.0);
    // The overlay's desk view shows discs A and B as its rotary handles.
    EXPECT_EQ(CabDrawnValues[27], 45.0);
    EXPECT_EQ(CabDrawnValues[26], -45.0);
}

// With both pantographs raised, the exterior draws section 2's roof and pantograph base only for
// ExteriorSection 2. Each section gets four wheelsets at z 0.925, and section 2's Y values sit
// 0.002 above section 1's.
TEST_F(Chs8CabDrawing, ExteriorDrawsSection2sRoofAndPantographOnlyForSection2) {
    Sec(1).PantographHeight1 = 1.0;
    Sec(2).PantographHeight1 = 1.0;
    struct Case {
        const char* Name;
        int32_t Section;
        std::size_t Roofs;
        std::vector<double> WheelsetYs;
    };
    // In both sections the wheelsets are spaced 2.98, 4.99 and 2.98 apart along Y.
    const Case cases[] = {
        {"section 1", 1, 0, {5.421f, 2.441f, -2.549f, -5.529f}},
        {"section 2", 2, 1, {5.423f, 2.443f, -2.547f, -5.527f}},
    };
    // Under the SetUp numbering these are the models in slots 26, 20 and 21.
    constexpr int32_t WheelsetModel = 8026, PantographBase = 8020, PantographHead = 8021;
    for (const Case& c : cases) {
        ClearFakeCalls();
        ExteriorSection = c.Section;
        chs8_DrawExterior();
        EXPECT_EQ(FakeFramesOfDraws(ModelId(ModelRoof2)).size(), c.Roofs) << c.Name;
        EXPECT_EQ(FakeFramesOfDraws(PantographBase).size(), c.Roofs) << c.Name;
        std::vector<double> ys;
        for (const auto& frame : FakeFramesOfDraws(WheelsetModel, true)) {
            const std::vector<double> place = First(frame, "Position3D");
            ASSERT_EQ(place.size(), 3u) << c.Name;
            EXPECT_EQ(place[2], static_cast<double>(0.925f)) << c.Name;
            ys.push_back(place[1]);
        }
        EXPECT_EQ(ys, c.WheelsetYs) << c.Name;
    }
    // Section 2's pantograph at its own place, raised 0.92 of its height.
    auto bases = FakeFramesOfDraws(PantographBase);
    // The loop's last case left ExteriorSection at 2, and the exterior draws from here on all use
    // it.
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(First(bases[0], "Position3D"), (std::vector<double>{0.0, -2.4f, 5.0}));
    Sec(2).PantographHeight1 = 0.0;
    ClearFakeCalls();
    chs8_DrawExterior();
    const double lowered = CallsNamed(FakeFramesOfDraws(PantographHead)[0], "Position3D").back().Args[2];
    Sec(2).PantographHeight1 = 1.0;
    ClearFakeCalls();
    chs8_DrawExterior();
    const double raised = CallsNamed(FakeFramesOfDraws(PantographHead)[0], "Position3D").back().Args[2];
    // Raising the first pantograph from height 0 to 1 moves the head's last Position3D up by 0.92
    // in Z.
    EXPECT_NEAR(raised - lowered, 0.92, 1e-6);
}

// The overlay tests draw one cab view at a time and read the fake's 2D calls.
class Chs8Overlay : public Chs8CabDrawing {
protected:
    // Selects the view, clears the record and draws only the overlay, so the calls read afterwards
    // belong to that view.
    static void DrawView(int32_t view) {
        OpenCabView = view;
        ClearFakeCalls();
        chs8_DrawOverlay();
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const FakeCall& call : FakeCallsOf("DrawText2D")) texts.push_back(call.Text);
        return texts;
    }
};

// View 7 writes one meter text at 485, 377 and draws exactly one filled circle for the two
// elements set here; view 8 writes the other section's meter. A total of 0 writes 100000 in both
// views.
TEST_F(Chs8Overlay, EnergyMetersOfBothSections) {
    Sec(1).EnergyTotal = 1234.4f;
    Sec(2).EnergyTotal = 56.7f;
    SetElementClosed(8602112, 1);
    SetElementClosed(8612112, 0);
    DrawView(7);
    auto texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "101234");
    EXPECT_EQ(texts[0].Args[1], 485.0);
    EXPECT_EQ(texts[0].Args[2], 377.0);
    auto dots = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].Args, (std::vector<double>{68, 156, 5, 0x0000FF, 255}));

    DrawView(8);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"100567"}));
    Sec(1).EnergyTotal = 0.0f;
    Sec(2).EnergyTotal = 0.0f;
    DrawView(7);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"100000"}));
    DrawView(8);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"100000"}));
}

// Phase 45 draws LocoTextures[18] at 101, 544. The texts are the position as written, 12.25,
// followed by the hint for the zone under the mouse.
TEST_F(Chs8Overlay, TapDriveShowsItsPhaseThePositionAndTheTurningHints) {
    Sec(1).TapPosition = 12.25f;
    chs8::Chs8TapMotorPhase1 = 45;
    Fake.MouseX = 120;
    Fake.MouseY = 600;
    DrawView(15);
    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], LocoTextures[18]);
    EXPECT_EQ(pictures[0].Args[1], 101.0);
    EXPECT_EQ(pictures[0].Args[2], 544.0);
    auto texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "12.25");
    // At x 120 the mouse is in the left zone, whose hint reads turn anticlockwise.
    EXPECT_EQ(texts[1], "вращать против часовой"_cp);
    // The zone, then the label's own box.
    auto boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(boxes.size(), 2u);
    // The zone box spans x 101 to 144 and y 544 to 624, a width of 43 and a height of 80. The
    // label's box begins at x 130.
    EXPECT_EQ(boxes[0].Args, (std::vector<double>{101, 544, 43, 80, 0x00FFFF, 75, 1}));
    EXPECT_EQ(boxes[1].Args[0], 130.0);

    // At x 150 the box frames the right zone, which starts at x 144, and the last text is the
    // clockwise hint.
    Fake.MouseX = 150;
    DrawView(15);
    ASSERT_EQ(FakeCallsOf("DrawRectangle2D").size(), 2u);
    EXPECT_EQ(FakeCallsOf("DrawRectangle2D")[0].Args[0], 144.0);
    EXPECT_EQ(Texts().back(), "вращать по часовой"_cp);

    // On the zones' edges, or outside the band, no hint.
    for (auto [x, y] : {std::pair{101, 600}, std::pair{144, 600}, std::pair{187, 600}, std::pair{120, 544},
                        std::pair{120, 624}}) {
        // The edges at x 101, 144 and 187 and the rows at y 544 and 624 all draw no box, so the
        // zone tests are strict at both ends.
        Fake.MouseX = x;
        Fake.MouseY = y;
        DrawView(15);
        EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").empty()) << x << "," << y;
    }

    // A phase that is none of the eight: no motor, still the position.
    Sec(2).TapPosition = 0.0f;
    // View 16 shows section 2's drive. Phase 47 draws no motor picture, yet the position is still
    // written, 0 as "0" and 12.5 as "12.5" with no trailing zeros.
    chs8::Chs8TapMotorPhase2 = 47;
    DrawView(16);
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0"}));
    Sec(2).TapPosition = 12.5f;
    DrawView(16);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"12.5"}));
}

// View 17 writes control 5601's position at x 60, and view 18 writes control 5602's position.
TEST_F(Chs8Overlay, ControlPositionsRotaryHandlesAndNothingElsewhere) {
    SetControl(5601, 3);
    SetControl(5602, 1);
    DrawView(17);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(FakeCallsOf("DrawText2D")[0].Args[1], 60.0);
    DrawView(18);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1"}));

    // With view 27 at 100, 200, the two discs are drawn at 658, 304 and 723, 304 with size 17 in
    // light grey.
    CabViews[27].X = 100;
    CabViews[27].Y = 200;
    CabDrawnValues[DrawnDiscA] = 45.0;
    CabDrawnValues[DrawnDiscB] = 0.0;
    DrawView(27);
    auto discs = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[0].Args, (std::vector<double>{658, 304, 17, 0xCCCCCC, 255}));
    EXPECT_EQ(discs[1].Args, (std::vector<double>{723, 304, 17, 0xCCCCCC, 255}));
    auto bars = FakeCallsOf("DrawLine2D");
    ASSERT_EQ(bars.size(), 2u);
    // Disc A at 45 degrees: the bar upright, 17 pixels each way.
    EXPECT_EQ(bars[0].Args, (std::vector<double>{658, 287, 658, 321, 0, 255, 8, 0}));
    // Disc B at 0 degrees gets a diagonal bar reaching 17 * cos 45, about 12.02 and drawn as 12,
    // each way: from 711, 292 to 735, 316.
    EXPECT_EQ(bars[1].Args, (std::vector<double>{711, 292, 735, 316, 0, 255, 8, 0}));

    // Views 0, 2 and 9 record no fake calls at all.
    for (int32_t view : {0, 2, 9}) {
        DrawView(view);
        EXPECT_TRUE(Fake.Calls.empty()) << "view " << view;
    }
}

}  // namespace
