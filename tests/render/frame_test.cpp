/*
 * Checks the 3D frame against the fake engine. DrawFrame must emit an exact sequence of structural
 * calls for each view mode, cab visibility and locomotive type, and the weather, display-refresh,
 * pause-menu, eye-lag and whistle-zone steps are checked on top of that. CameraForView's eye and
 * target, ApplyCabSway's pitch target, and the sun and lamp lights from SetSectionLights are then
 * checked with worked numbers. Expected call lists are built from named fragments joined in order.
 * StructureCalls is compared with the whole list, so an added, missing or moved call fails its
 * case.
 */
#include "render/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/car_placement.h"
#include "program/input.h"
#include "render/cameras.h"
#include "render/world_pass.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "tests/support/frame_test_support.h"

namespace {

using frame_test::FrameTest;
using frame_test::StructureCalls;
using Calls = std::vector<std::string>;

// Concatenates the fragments in the order given, keeping duplicates, so repeated fragments such as
// Car appear once per use.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The camera, the sky dome around the eye, then the world frame.
const Calls Camera = {"SetFog", "BeginObj3D", "RotateX", "GlLookAt"};
const Calls SkyAndWorld = {"BeginObj3D", "DeactiveLight", "Position3D",  "RotateZ",
                           "EndObj3D",   "BeginObj3D",    "GlAlphaTest", "GlBlend"};
const Calls Start = Join({Camera, SkyAndWorld});
// From the driver's seat the cab's walls go into the depth buffer before the
// sky and the world they hide.
const Calls StartInCab = Join({Camera, {"vehicle.DrawCabOccluders"}, SkyAndWorld});
// One car of the driven train (or the second section) under the train's lights.
const Calls Car = {"BeginObj3D", "SetLight", "SetLight", "SetLight", "Position3D",
                   "RotateZ",    "RotateY",  "RotateX",  "DeactiveLight", "EndObj3D"};
// The three cars every case couples.
const Calls Train = Join({Car, Car, Car});
// From the seat, the driven train's cars are not drawn; only the alpha-test switch lies between
// the world and the cab.
const Calls InsideCab = {"GlAlphaTest"};
// A section's frame differs from Car by having no RotateY and by staying open for the exterior
// draw.
const Calls SectionFrame = {"BeginObj3D", "SetLight", "SetLight", "SetLight", "Position3D", "RotateZ", "RotateX"};
const Calls SectionEnd = {"DeactiveLight", "EndObj3D"};
// Closes the world, then draws the cab in its own object and closes the outer one.
const Calls Cab = {"EndObj3D", "GlAlphaTest", "BeginObj3D", "vehicle.DrawCab", "EndObj3D", "EndObj3D"};
// The damped rocking of the world while the cab is hidden (a ChS4).
const Calls Rocking = {"RotateZ", "RotateY", "RotateX"};
// Like Cab but without the cab object, for when the cab interior is hidden.
const Calls NoCab = {"EndObj3D", "GlAlphaTest", "EndObj3D"};
// Every frame ends with this 2D pass.
const Calls Flat = {"Begin2D", "vehicle.DrawOverlay", "DrawConsole", "End2D"};

// One frame setup: locomotive type, section count, view mode, the eye's sideways shift, whether
// the cab interior is shown, and the calls expected.
struct FrameOrderCase {
    const char* Name;
    int32_t Type;
    int Sections;
    int32_t View;
    double LateralShift;
    uint8_t CabShown;
    Calls Expected;
};

// The shift decides how far the eye leans out. With the cab shown, 2.3 already draws the train
// from outside. With it hidden, 2.4 still leaves the cab out, while 2.5 or -1.3 bring it back.
// Types 812, 880 and 3154 add exterior draws, and the two-section 880 adds a fourth Car.
const FrameOrderCase FrameOrderCases[] = {
    {"CabView", 523, 1, 0, 0.0, 1, Join({StartInCab, InsideCab, Cab, Flat})},
    {"CabViewTwoSections", 880, 2, 0, 0.0, 1, Join({StartInCab, InsideCab, Cab, Flat})},
    {"CabViewLeaningOut", 523, 1, 0, 2.3, 1, Join({Start, Train, SectionFrame, SectionEnd, Cab, Flat})},
    {"OrbitWithoutExterior", 523, 1, 1, 0.0, 1, Join({Start, Train, SectionFrame, SectionEnd, Cab, Flat})},
    {"LastCarWithoutExterior", 523, 1, 2, 0.0, 1, Join({Start, Train, SectionFrame, SectionEnd, Cab, Flat})},
    {"OrbitExteriorWithoutAlphaTest", 812, 1, 1, 0.0, 1,
     Join({Start, Train, SectionFrame, {"GlAlphaTest", "vehicle.DrawExterior"}, SectionEnd, Cab, Flat})},
    {"OrbitExteriorPerSection", 880, 2, 1, 0.0, 1,
     Join({Start,
           Car,
           Train,
           SectionFrame,
           {"vehicle.DrawExterior"},
           SectionEnd,
           SectionFrame,
           {"vehicle.DrawExterior"},
           SectionEnd,
           Cab,
           Flat})},
    {"LastCarMultipleUnit", 3154, 1, 2, 0.0, 1,
     Join({Start, Train, {"vehicle.DrawExterior"}, SectionFrame, SectionEnd, Cab, Flat})},
    {"CabHiddenInCabView", 523, 1, 0, 0.0, 0, Join({Start, Rocking, InsideCab, NoCab, Flat})},
    {"CabHiddenLeaningOutRight", 523, 1, 0, 2.4, 0,
     Join({Start, Rocking, Train, SectionFrame, SectionEnd, NoCab, Flat})},
    {"CabHiddenButLeaningFarOut", 523, 1, 0, 2.5, 0,
     Join({Start, Rocking, Train, SectionFrame, SectionEnd, Cab, Flat})},
    {"CabHiddenButLeaningFarLeft", 523, 1, 0, -1.3, 0,
     Join({Start, Rocking, Train, SectionFrame, SectionEnd, Cab, Flat})},
    {"CabHiddenOutside", 523, 1, 1, 0.0, 0, Join({Start, Rocking, Train, SectionFrame, SectionEnd, Cab, Flat})},
};

TEST_F(FrameTest, DrawsInItsFixedOrderForEachView) {
    for (const FrameOrderCase& c : FrameOrderCases) {
        SCOPED_TRACE(c.Name);
        // The fixture's SetUp runs once per TEST_F, so each case resets everything and calls it
        // again.
        ResetAllState();
        SetUp();
        LocomotiveType = static_cast<int16_t>(c.Type);
        AddSections(c.Sections);
        WagonsAmount = 3;
        ViewMode = c.View;
        CabEyeLateralShift = c.LateralShift;
        CabInteriorShown = c.CabShown;
        // Tick 1 is not a multiple of 3, so the display refresh (see the tick cases below) stays
        // out of the list.
        TickInSecond = 1;  // no display refresh in this frame
        ClearFakeCalls();
        DrawFrame();
        EXPECT_EQ(StructureCalls(), c.Expected);
        // For the two-section orbit, DrawExterior is given section numbers 1 and 2 in order.
        if (c.Type == 880 && c.View == 1) {
            auto marks = FakeCallsOf("vehicle.DrawExterior");
            ASSERT_EQ(marks.size(), 2u);
            EXPECT_EQ(marks[0].Args[0], 1);
            EXPECT_EQ(marks[1].Args[0], 2);
        }
    }
}

// With culling on in mode 2, CullFace(2) opens the world and CullFace(0) closes it. Rain and the
// night picture are two separate 2D passes laid between the world and the cab.
TEST_F(FrameTest, CullFaceBracketsTheWorldAndWeatherLiesOverIt) {
    AddSections(1);
    TickInSecond = 10;
    CullFaceEnabled = 1;
    CullFaceMode = 2;
    RainIntensity = 100;
    NightFlag = 1;
    DrawFrame();
    Calls expected = Join({StartInCab,
                           {"CullFace", "CullFace"},
                           InsideCab,
                           {"EndObj3D"},
                           {"Begin2D", "DrawTexture2D", "DrawTexture2D", "End2D", "Begin2D", "DrawTexture2D", "End2D"},
                           {"GlAlphaTest", "BeginObj3D", "vehicle.DrawCab", "EndObj3D", "EndObj3D"},
                           Flat});
    EXPECT_EQ(StructureCalls(), expected);
    auto culls = FakeCallsOf("CullFace");
    EXPECT_EQ(culls[0].Args[0], 2);
    EXPECT_EQ(culls[1].Args[0], 0);

    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 3u);
    // Rain at night: half its alpha; 10 ticks into the second it has moved a
    // quarter of the screen height.
    EXPECT_EQ(pictures[0].Args,
              (std::vector<double>{double(ResTextures[21]), 0, 192, 1024, 768, 0, 50, 0xFFFFFF, 0, 0, 0}));
    EXPECT_EQ(pictures[1].Args[2], 192 - 768);
    // The night picture is the full 1024 width, 1536 tall (twice the screen), at alpha 48.
    EXPECT_EQ(pictures[2].Args, (std::vector<double>{double(ResTextures[8]), 0, 0, 1024, 1536, 0, 48, 0, 0, 0, 0}));
}

// From the seat the cab's walls and the sky go to the renderer before the
// world, and the world, its limit to the windows lifted, before the cab.
TEST_F(FrameTest, TheFrameIsHandedOverInPartsAndTheWorldsLimitLiftedBeforeTheCab) {
    AddSections(1);
    TickInSecond = 1;
    DrawFrame();
    // Keeps only flushes, limit lifts and cab draws. The occluders go first, and the limit is
    // lifted between the two flushes, before the cab.
    Calls seen;
    for (const std::string& name : FakeCallNames())
        if (name == "GlFlush" || name == "GlLiftLimit" || name.rfind("vehicle.DrawCab", 0) == 0) seen.push_back(name);
    EXPECT_EQ(seen, (Calls{"vehicle.DrawCabOccluders", "GlFlush", "GlLiftLimit", "GlFlush", "vehicle.DrawCab"}));
}

// Snow uses the animation phase rather than the tick, and is not halved by day: intensity 60 gives
// alpha 60.
TEST_F(FrameTest, SnowFallsByTheAnimationPhase) {
    AddSections(1);
    RainIntensity = 60;
    Winter = 1;
    AnimationPhase = 5;
    DrawFrame();
    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].Args[2], 96);  // 768 * 5 / 40
    EXPECT_EQ(pictures[0].Args[6], 60);
}

// Displays refresh only on ticks divisible by 3 (0 and 3, not 4), only while CircuitsIdle is set,
// and never with WeakComputer set.
TEST_F(FrameTest, DisplayTexturesOnEveryThirdTickWhileCircuitsAreIdle) {
    struct Case {
        const char* Name;
        int32_t Tick;
        uint8_t CircuitsIdleFlag;
        uint8_t Weak;
        size_t Expected;
    };
    const Case cases[] = {
        {"Tick0", 0, 1, 0, 1},           {"Tick3", 3, 1, 0, 1},        {"Tick4", 4, 1, 0, 0},
        {"CircuitStepRuns", 3, 0, 0, 0}, {"WeakComputer", 3, 1, 1, 0},
    };
    AddSections(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TickInSecond = c.Tick;
        CircuitsIdle = c.CircuitsIdleFlag;
        WeakComputer = c.Weak;
        ClearFakeCalls();
        DrawFrame();
        EXPECT_EQ(FakeCallsOf("vehicle.RenderDisplays").size(), c.Expected);
    }
}

TEST_F(FrameTest, PauseMenuDrawnWithTheFadeAlpha) {
    AddSections(1);
    frame_test::AddPauseMenu();
    PauseState = 1;
    KeyRepeatDelay = 4;
    console::lighting = 0;
    DrawFrame();
    // Entry 4 shows the lighting switch off.
    EXPECT_EQ(OptionsMenu[4].Kind, 1);
    EXPECT_EQ(PauseMenuAlpha(), 96);
    EXPECT_FALSE(FakeCallsOf("DrawText2D").empty());
}

// In the cab, the drawn position moves a quarter of the way to the real one each frame: 0 to 10
// and 0 to -5, then 10 + (40 - 10) / 4 = 17.5. In orbit view it jumps straight to (40, -20).
TEST_F(FrameTest, DriversEyeFollowsTheTrackWithALagInTheCabOnly) {
    AddSections(1);
    LocoSection& head = LocoSections[1];
    head.PosX = 40;
    head.PosY = -20;
    TickInSecond = 1;
    DrawFrame();
    EXPECT_DOUBLE_EQ(head.DrawX, 10);
    EXPECT_DOUBLE_EQ(head.DrawY, -5);
    DrawFrame();
    EXPECT_DOUBLE_EQ(head.DrawX, 17.5);
    ViewMode = 1;
    DrawFrame();
    EXPECT_DOUBLE_EQ(head.DrawX, 40);
    EXPECT_DOUBLE_EQ(head.DrawY, -20);
}

// The zone is cleared on tick 1 and kept on tick 2.
TEST_F(FrameTest, WhistleZoneClearedOncePerSecond) {
    AddSections(1);
    WhistleZone = 1;
    TickInSecond = 2;
    DrawFrame();
    EXPECT_EQ(WhistleZone, 1);
    TickInSecond = 1;
    DrawFrame();
    EXPECT_EQ(WhistleZone, 0);
}

// --- Cameras ---------------------------------------------------------------------

struct CameraCase {
    const char* Name;
    int32_t View;
    // Heading, Yaw and Pitch are in degrees, while CabPitchRad is in radians (the expected values
    // use cos(0.1)).
    double Heading, CabPitchRad, Yaw, Pitch;
    double ForwardShift, LateralShift, HeightShift;
    CameraPoints Expected;
};

// With heading 90, forward is +Y, so the eye is 5 ahead (y 205), 1 to the side (x 101) and 4 up (z
// 14), with the target one unit further on. Looking back at pitch 30 puts the target cos 30 behind
// and 0.5 up. Orbit views stand 25 units out at 45 degrees, 3.5 above the followed car's height,
// and look at a point 24 out.
TEST_F(FrameTest, CameraForEachViewMode) {
    const double s45 = std::sin(3.14159265358979323846 / 4);
    const double c30 = std::cos(3.14159265358979323846 / 6);
    const CameraCase cases[] = {
        {"CabLookingAhead", 0, 90, 0, 0, 0, 0, 0, 0, {101, 205, 14, 101, 206, 14}},
        {"CabLookingBack", 0, 90, 0, 180, 30, 0, 0, 0, {101, 205, 14, 101, static_cast<float>(205 - c30), 14.5f}},
        {"CabShiftedAndPitched",
         0,
         0,
         0.1,
         0,
         0,
         0.5,
         0.4,
         0.3,
         {static_cast<float>(100 + std::cos(0.1) * 5 + 0.5), 199.4f, static_cast<float>(10 + std::sin(0.1) * 5 + 3.7),
          static_cast<float>(101 + std::cos(0.1) * 5 + 0.5), 199.4f, static_cast<float>(10 + std::sin(0.1) * 5 + 3.7)}},
        {"OrbitLocomotive",
         1,
         90,
         0,
         0,
         0,
         0,
         0,
         0,
         {125, 200, static_cast<float>(13.5 + 25 * s45), 124, 200, static_cast<float>(13.5 + 24 * s45)}},
        {"OrbitLocomotiveTurned", 1, 90, 0, 90, 45, 0, 0, 0, {100, 225, 38.5f, 100, 224, 37.5f}},
        {"OrbitLastCar",
         2,
         90,
         0,
         180,
         0,
         0,
         0,
         0,
         {-25, -300, static_cast<float>(5.5 + 25 * s45), -24, -300, static_cast<float>(5.5 + 24 * s45)}},
    };
    AddSections(1);
    LocoSection& head = LocoSections[1];
    head.DrawX = 100;
    head.DrawY = 200;
    head.PosZ = 10;
    CabEyeForward = 5;
    CabEyeLateral = 1;
    CabEyeHeight = 4;
    WagonsAmount = 7;
    // Wagon 7 is the last car, which view 2 orbits because WagonsAmount is 7.
    Wagons[7].X = 0;
    Wagons[7].Y = -300;
    Wagons[7].Z = 2;
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ViewMode = c.View;
        CabHeading = c.Heading;
        CabPitch = c.CabPitchRad;
        CameraYaw = c.Yaw;
        CameraPitch = c.Pitch;
        CabEyeForwardShift = c.ForwardShift;
        CabEyeLateralShift = c.LateralShift;
        CabEyeHeightShift = c.HeightShift;
        const CameraPoints got = CameraForView();
        EXPECT_NEAR(got.EyeX, c.Expected.EyeX, 1e-3);
        EXPECT_NEAR(got.EyeY, c.Expected.EyeY, 1e-3);
        EXPECT_NEAR(got.EyeZ, c.Expected.EyeZ, 1e-3);
        EXPECT_NEAR(got.TargetX, c.Expected.TargetX, 1e-3);
        EXPECT_NEAR(got.TargetY, c.Expected.TargetY, 1e-3);
        EXPECT_NEAR(got.TargetZ, c.Expected.TargetZ, 1e-3);
    }
}

// The frame passes CameraForView's points unchanged to GlLookAt, with the up vector (0, 0, 1), so
// Z is up.
TEST_F(FrameTest, FrameLooksThroughTheCameraOfItsView) {
    AddSections(1);
    LocoSections[1].PosX = 100;
    WagonsAmount = 2;
    for (int32_t view = 0; view <= 2; ++view) {
        SCOPED_TRACE(view);
        ViewMode = view;
        ClearFakeCalls();
        DrawFrame();
        const CameraPoints& c = CameraLookAt;
        const CameraPoints expected = CameraForView();
        EXPECT_EQ(c.EyeX, expected.EyeX);
        EXPECT_EQ(c.TargetZ, expected.TargetZ);
        auto lookAt = FakeCallsOf("GlLookAt");
        ASSERT_EQ(lookAt.size(), 1u);
        EXPECT_EQ(lookAt[0].Args,
                  (std::vector<double>{c.EyeX, c.EyeY, c.EyeZ, c.TargetX, c.TargetY, c.TargetZ, 0, 0, 1}));
    }
}

TEST_F(FrameTest, SwayFollowsAccelerationAndCouplerSlack) {
    struct Case {
        const char* Name;
        double Acceleration;
        float Slack, SlackMax;
        double Expected;
    };
    // Pulling at 0.4 gives sqrt(10 * 0.4) * 8.5 / 15, about 1.133. Pulling with slack at or past
    // some share of its maximum (0.1 and 0.25 of 0.5) doubles it. Braking halves the share the
    // other way: a coupler stretched or nearly buffered keeps the single value, and 0.3 doubles
    // it.
    const double base = 2 * 8.5 / 15;  // sqrt(10 * 0.4) * 8.5 / 15
    const Case cases[] = {
        {"Standing", 0, 0.3f, 0.5f, 0},
        {"PullingTightCoupler", 0.4, 0.01f, 0.5f, base},
        {"PullingHalfSlack", 0.4, 0.25f, 0.5f, 2 * base},
        {"PullingNearlySlackHeldAtTwice", 0.4, 0.1f, 0.5f, 2 * base},
        {"BrakingStretchedCoupler", -0.4, 0.0f, 0.5f, -base},
        {"BrakingNearlyBuffered", -0.4, 0.495f, 0.5f, -base},
        {"BrakingSlack", -0.4, 0.3f, 0.5f, -2 * base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Acceleration = c.Acceleration;
        CouplerSlack = c.Slack;
        CouplerSlackMax = c.SlackMax;
        CabAccelPitch = 1.5;
        ClearFakeCalls();
        ApplyCabSway();
        EXPECT_NEAR(CabAccelPitchTarget, c.Expected, 1e-4);
        auto rotations = FakeCallsOf("RotateX");
        ASSERT_EQ(rotations.size(), 1u);
        // The rotation applied is the stored pitch of 1.5, not the new target, so the target only
        // steers later frames.
        EXPECT_EQ(rotations[0].Args[0], 1.5);
    }
}

// With CrashLevel above zero, the frame issues no RotateX at all, so neither sway nor rocking is
// applied.
TEST_F(FrameTest, NoSwayAfterACrash) {
    AddSections(1);
    CrashLevel = 0.5f;
    TickInSecond = 1;
    DrawFrame();
    EXPECT_EQ(FakeCallsOf("RotateX").size(), 0u);
}

// --- Sunlight -----------------------------------------------------------------------

TEST_F(FrameTest, SunStrengthAndColourByTimeOfDay) {
    struct Case {
        const char* Name;
        double Clock;
        double Ramp;
        uint32_t Colour;
    };
    // The ramp counts seconds from 05:00 up to 14:00, then counts down to 22:00, and is 0 outside
    // 05:00..22:00. The colour's top byte is 115 plus a share of the ramp (216 at noon, 230 at
    // 28800), and its lower bytes stay E6FF.
    const Case cases[] = {
        {"Noon", 12 * 3600, 25200, 0xD8E6FF},       // blue 115 + round(100.625)
        {"TwoOClock", 14 * 3600, 28800, 0xE6E6FF},  // steps down at 14:00: 22:00 - 14:00
        {"Morning", 6 * 3600, 3600, 0x81E6FF},      // 115 + round(14.375)
        {"NightEnd", 5 * 3600, 0, 0x73E6FF},       {"Midnight", 0, 0, 0x73E6FF}, {"NightStart", 22 * 3600, 0, 0x73E6FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_DOUBLE_EQ(SunRamp(c.Clock), c.Ramp);
        EXPECT_EQ(SunColour(SunRamp(c.Clock)), c.Colour);
    }
    EXPECT_DOUBLE_EQ(SunAzimuth(12 * 3600), -90);
}

// The sun lights take slots 5, 6 and 7, at 700 units from the head at azimuths -90, -180 and 0,
// and 200 above it. The headlight takes slot 1.
TEST_F(FrameTest, SectionLightsAtNoon) {
    AddSections(1);
    LocoSection& head = LocoSections[1];
    head.PosX = 1000;
    head.PosY = 2000;
    head.PosZ = 50;
    head.SectionHeading = 0;
    LocoReversed = 1;
    HeadlightBrightness = 0.5;
    GameClockSeconds = 12 * 3600;
    SetSectionLights();
    auto lights = FakeCallsOf("SetLight");
    ASSERT_EQ(lights.size(), 4u);
    // The sun stands due south (azimuth -90) at noon.
    EXPECT_EQ(lights[0].Args[0], 5);
    EXPECT_NEAR(lights[0].Args[1], 1000, 1e-3);
    EXPECT_NEAR(lights[0].Args[2], 1300, 1e-3);
    EXPECT_EQ(lights[0].Args[3], 250);
    EXPECT_EQ(lights[0].Args[4], 0xD8E6FF);
    EXPECT_FLOAT_EQ(lights[0].Args[5], 9000);
    EXPECT_FLOAT_EQ(lights[0].Args[7], 20);
    EXPECT_EQ(lights[1].Args[0], 6);
    EXPECT_NEAR(lights[1].Args[1], 300, 1e-3);  // azimuth -180
    EXPECT_FLOAT_EQ(lights[1].Args[5], 8000);
    EXPECT_EQ(lights[2].Args[0], 7);
    EXPECT_NEAR(lights[2].Args[1], 1700, 1e-3);  // azimuth 0
    // Driven reversed, the headlight shines the other way.
    EXPECT_EQ(lights[3].Args, (std::vector<double>{1, 945, 2000, 60, 0xCCEEFF, 50, 0, lights[3].Args[7]}));
}

// At 02:00 the three sun lights get strength 0. The five lamps follow in slots 2 to 6, each at its
// own position and strength, and no headlight is set.
TEST_F(FrameTest, SectionLightsAtNight) {
    AddSections(1);
    NightFlag = 1;
    GameClockSeconds = 2 * 3600;
    for (int k = 1; k <= LampCount; ++k) LampList[k] = {float(10 * k), float(20 * k), 11.0f, 100};
    SetSectionLights();
    auto lights = FakeCallsOf("SetLight");
    ASSERT_EQ(lights.size(), 8u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lights[i].Args[5], 0) << "sun light " << i;
    // The lamps take slots 2..6 after the sun, so the last two overwrite it.
    for (int k = 1; k <= LampCount; ++k) {
        const FakeCall& lamp = lights[2 + k];
        EXPECT_EQ(lamp.Args[0], k + 1);
        EXPECT_EQ(lamp.Args[1], 10 * k);
        EXPECT_EQ(lamp.Args[5], 100);
    }
}

// Either the lighting switch being off or pantograph arcing stops SetSectionLights from setting
// any light.
TEST_F(FrameTest, NoLightsWhenSwitchedOffOrArcing) {
    AddSections(1);
    console::lighting = 0;
    SetSectionLights();
    EXPECT_TRUE(FakeCallsOf("SetLight").empty());
    console::lighting = 1;
    PantographArcing = 1;
    SetSectionLights();
    EXPECT_TRUE(FakeCallsOf("SetLight").empty());
}

}  // namespace
