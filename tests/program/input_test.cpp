/*
 * Tests drive the per-tick input handler through the fake platform from the frame test support.
 * Each test sets globals and the fake key, mouse and wheel state, calls HandleInput for some
 * ticks, then checks the globals and the recorded fake calls. The fixture helpers keep a fixed
 * order: hold keys, run ticks, release. Settle is run between presses so one press's repeat guard
 * does not swallow the next. Table cases call ResetAllState before each case so globals do not
 * carry from one case into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "links/panel.h"
#include "platform/cp1251.h"
#include "program/input.h"
#include "program/trip_recording.h"
#include "render/cameras.h"
#include "render/frame.h"
#include "render/frame_layers.h"
#include "render/world_pass.h"
#include "render/widgets.h"
#include "route/route_objects.h"
#include "route/scenario.h"
#include "route/track.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "state/cab_views.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "tests/support/frame_test_support.h"

namespace {

// Fixture whose static helpers only change the fake input state and tick the handler; held keys
// persist between ticks until Hold or Release replaces them.
class InputTest : public frame_test::FrameTest {
protected:
    // Replaces the whole held set, so any key left out is released, a modifier included; the lock
    // guards against the fake being read while the set changes.
    static void Hold(std::initializer_list<int32_t> keys) {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = keys;
    }
    static void Release() { Hold({}); }
    // Runs ticks with the keys held, then releases them.
    static void Ticks(int count, std::initializer_list<int32_t> keys = {}) {
        // Mouse position, buttons and wheel are left as they are, so they apply on every one of
        // these ticks, and the keys are released afterwards even when count is zero.
        Hold(keys);
        for (int i = 0; i < count; ++i) HandleInput();
        Release();
    }
    // The delta is seen on every tick of the call, not just the first, so ticks above one repeat
    // the wheel step as often as the guard allows.
    static void Wheel(int32_t delta, int ticks = 1, bool ctrl = false) {
        Fake.WheelDelta = delta;
        if (ctrl)
            Ticks(ticks, {VkControl});
        else
            Ticks(ticks);
        // Cleared so later ticks in the same test do not keep zooming.
        Fake.WheelDelta = 0;
    }
    // Lets the common guard run out.
    static void Settle() {
        Release();
        // Twelve ticks outlast the ten-tick guard shown in GuardedKeyActsOnceInTenTicks, so the
        // next press acts on its first tick.
        for (int i = 0; i < 12; ++i) HandleInput();
    }
};

// --- The common repeat guard --------------------------------------------------

TEST_F(InputTest, GuardedKeyActsOnceInTenTicks) {
    // The sheet vector gets one slot past the count, matching the 1-based SchematicSheets[1] used
    // further down.
    SchematicSheetCount = 5;
    SchematicSheets.resize(6);
    std::vector<int32_t> pages;
    Hold({VkF3});
    for (int tick = 1; tick <= 25; ++tick) {
        HandleInput();
        pages.push_back(SchematicPage);
    }
    // pages[i] is the page after tick i+1, so F3 acts on ticks 1, 11 and 21 and is held off in
    // between.
    EXPECT_EQ(pages[0], 1);
    EXPECT_EQ(pages[9], 1);
    EXPECT_EQ(pages[10], 2);
    EXPECT_EQ(pages[20], 3);
    EXPECT_EQ(pages[24], 3);
}

TEST_F(InputTest, UpWithNothingSelectedStillHoldsOffOtherKeys) {
    Ticks(1, {VkUp});
    EXPECT_EQ(KeyRepeatDelay, 10);
    EXPECT_EQ(console::x, 0);
    // Up changed no value but still set the guard, so the divide key, held from tick 2, is blocked
    // up to tick 10.
    Hold({VkNumPadDivide});
    for (int tick = 2; tick <= 10; ++tick) HandleInput();
    EXPECT_EQ(ViewMode, 0);
    HandleInput();  // tick 11: the guard has run out
    EXPECT_EQ(ViewMode, 1);
}

TEST_F(InputTest, ShiftUpActsAloneInItsTick) {
    struct Case {
        const char* Name;
        uint8_t Select;
        int32_t ExpectedX;
        double ExpectedForward;
    };
    // With selection 0, Shift+Up moves the eye forward by 0.1 and leaves x; with selection 1 it
    // adds ten to x and leaves the eye, so one tick does only one of the two.
    const Case cases[] = {{"EyeForward", 0, 0, 5.1}, {"ConsoleValueX", 1, 10, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        CabEyeForward = 5.0;
        ConsoleEditorSelect = c.Select;
        Ticks(1, {VkShift, VkUp});
        EXPECT_EQ(console::x, c.ExpectedX);
        EXPECT_NEAR(CabEyeForward, c.ExpectedForward, 1e-9);
    }
}

TEST_F(InputTest, ConsoleEditorValuesStepByOneAndTen) {
    ConsoleEditorSelect = 4;  // a
    Ticks(1, {VkUp});
    // Settling between presses lets each press act; without it the next key would fall inside the
    // guard and be lost.
    Settle();
    Ticks(1, {VkShift, VkDown});
    Settle();
    Ticks(1, {VkDown});
    EXPECT_EQ(console::a, 1 - 10 - 1);
    Settle();
    // With selection 0, Down puts the side shift and the yaw back to 0 rather than stepping a
    // value.
    ConsoleEditorSelect = 0;
    CabEyeLateralShift = 1.5;
    CameraYaw = 180;
    Ticks(1, {VkDown});
    EXPECT_EQ(CabEyeLateralShift, 0);
    EXPECT_EQ(CameraYaw, 0);
}

TEST_F(InputTest, CtrlF9StepsTheConsoleEditorRound) {
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        Ticks(1, {VkControl, VkF9});
        seen.push_back(ConsoleEditorSelect);
        Settle();
    }
    // Seven positions: the selection runs 1 to 6, then wraps to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
    EXPECT_EQ(ShowDebugText, 0);  // F9 with Ctrl leaves the debug text alone
}

// --- Clock ---------------------------------------------------------------------------

TEST_F(InputTest, CtrlUpRunsTheClockFourHundredSecondsASecond) {
    // Forty ticks add 400 seconds, ten seconds a tick.
    GameClockSeconds = 36000;
    Ticks(40, {VkControl, VkUp});
    EXPECT_DOUBLE_EQ(GameClockSeconds, 36400);
}

TEST_F(InputTest, CtrlUpBringsPassedScenarioTroublesNearer) {
    struct Case {
        const char* Name;
        int32_t RouteNumber;
        int16_t Element;
        int32_t Delay;
        uint8_t Done;
        uint8_t Scenery;
        int32_t Expected;
    };
    // The train stands on element 50. On route 1 an element below it has been passed, on route 2
    // one above it has. Three ticks take 30 off a delay and stop at 0: 25 ends at 0 and 45 ends at
    // 15. Done troubles and scenery other than 4 are left alone.
    const Case cases[] = {
        {"PassedOnTrack1", 1, 40, 25, 0, 4, 0},    {"AheadOnTrack1", 1, 60, 25, 0, 4, 25},
        {"PassedOnTrack2", 2, 60, 25, 0, 4, 0},    {"AheadOnTrack2", 2, 40, 25, 0, 4, 25},
        {"AlreadyDone", 1, 40, 25, 1, 4, 25},      {"FreeDriving", 1, 40, 25, 0, 3, 25},
        {"PartlyNearer", 1, 50, 45, 0, 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        Route = c.RouteNumber;
        CurrentTrackElement = 50;
        scenery = c.Scenery;
        // The trouble is pushed after the existing record 0, so it sits at index 1 and the count
        // is 1.
        SceneryTroubles.push_back({c.Element, 5, 1, c.Delay, c.Done, ""});
        SceneryTroubleCount = 1;
        Ticks(3, {VkControl, VkUp});
        EXPECT_EQ(SceneryTroubles[1].Delay, c.Expected);
    }
}

// --- Field of view, views and orbit ----------------------------------------------------

TEST_F(InputTest, FieldOfViewHeldWithinItsRange) {
    // Each wheel step down widens the target by 5 from 60, so twenty steps would pass 120 and are
    // held there; forty steps up stop at 10.
    for (int i = 0; i < 20; ++i) {
        Wheel(-1);
        Settle();
    }
    EXPECT_DOUBLE_EQ(FieldOfViewTarget, 120);
    for (int i = 0; i < 40; ++i) {
        Wheel(+1);
        Settle();
    }
    EXPECT_DOUBLE_EQ(FieldOfViewTarget, 10);
    // The shown angle only eases toward the target, so it ends near 10 rather than exactly on it.
    EXPECT_NEAR(FieldOfView, 10, 0.1);
}

TEST_F(InputTest, FieldOfViewEasesAndRebuildsTheProjectionWhileMoving) {
    Wheel(-1);
    EXPECT_DOUBLE_EQ(FieldOfViewTarget, 65);
    // One tick moves the angle an eighth of the remaining gap: 60 + 5/8 = 60.625.
    EXPECT_DOUBLE_EQ(FieldOfView, 60 + 5 * 5 / 40.0);
    auto projections = FakeCallsOf("GlResetProjection");
    ASSERT_EQ(projections.size(), 1u);
    // The projection is rebuilt with the current angle, a 1024/768 aspect, near plane 0.1 and far
    // plane 1500.
    EXPECT_EQ(projections[0].Args, (std::vector<double>{FieldOfView, 1024.0 / 768.0, 0.1, 1500}));
    ClearFakeCalls();
    Ticks(100);
    EXPECT_LE(std::fabs(FieldOfView - 65), 0.1);
    size_t rebuilt = FakeCallsOf("GlResetProjection").size();
    EXPECT_GT(rebuilt, 5u);
    ClearFakeCalls();
    Ticks(10);
    // Once the angle is within reach of the target, ticks stop rebuilding the projection.
    EXPECT_TRUE(FakeCallsOf("GlResetProjection").empty());
}

TEST_F(InputTest, ProjectionWithoutScreenSizeKeepsAnAspect) {
    // With a zero screen size the aspect falls back to 1024/768 instead of coming from the size.
    ScreenWidth = 0;
    ScreenHeight = 0;
    FieldOfViewTarget = 70;
    Ticks(1);
    auto projections = FakeCallsOf("GlResetProjection");
    ASSERT_EQ(projections.size(), 1u);
    EXPECT_DOUBLE_EQ(projections[0].Args[1], 1024.0 / 768.0);
}

TEST_F(InputTest, LeftClickInTheCabResetsTheView) {
    FieldOfViewTarget = 100;
    CabEyeLateralShift = 1.0;
    CameraPitch = 12;
    InfoWindowMode = 1;
    // A left click at (500, 300) in the cab puts the angle back to 60, clears the side shift and
    // pitch, and moves the info window mode from 1 to 2.
    Fake.MouseX = 500;
    Fake.MouseY = 300;
    Fake.LeftButton = true;
    Ticks(1);
    EXPECT_DOUBLE_EQ(FieldOfViewTarget, 60);
    EXPECT_EQ(CabEyeLateralShift, 0);
    EXPECT_EQ(CameraPitch, 0);
    EXPECT_EQ(InfoWindowMode, 2);
}

TEST_F(InputTest, OrbitDistanceMovesInStepsOfTen) {
    ViewMode = 1;
    std::vector<double> distances;
    for (int i = 0; i < 4; ++i) {
        // In view mode 1, Ctrl and wheel down add 10 to the orbit distance from 25, up to 55;
        // wheel up takes 10 off, down to 15.
        Wheel(-1, 1, true);
        distances.push_back(OrbitDistance);
        Settle();
    }
    for (int i = 0; i < 6; ++i) {
        Wheel(+1, 1, true);
        distances.push_back(OrbitDistance);
        Settle();
    }
    EXPECT_EQ(distances, (std::vector<double>{35, 45, 55, 55, 45, 35, 25, 15, 15, 15}));
}

TEST_F(InputTest, CtrlWheelInTheCabRaisesAndLowersTheEye) {
    // In the cab view, Ctrl and the wheel raise the eye instead, and the orbit distance stays at
    // 25.
    for (int i = 0; i < 15; ++i) {
        Wheel(-1, 1, true);
        Settle();
    }
    EXPECT_NEAR(CabEyeHeightShift, 0.5, 1e-9);
    EXPECT_EQ(OrbitDistance, 25);
}

TEST_F(InputTest, ViewModesCycleAndSkipTheLastCarWithoutWagons) {
    struct Case {
        const char* Name;
        int32_t Wagons;
        std::vector<int32_t> Expected;
    };
    // With wagons the divide key cycles modes 0, 1, 2; with no wagons mode 2 is skipped.
    const Case cases[] = {{"WithWagons", 10, {1, 2, 0, 1}}, {"LocomotiveAlone", 0, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        WagonsAmount = c.Wagons;
        std::vector<int32_t> seen;
        for (int i = 0; i < 4; ++i) {
            Ticks(1, {VkNumPadDivide});
            seen.push_back(ViewMode);
            Settle();
        }
        EXPECT_EQ(seen, c.Expected);
    }
}

TEST_F(InputTest, LeaningOutOfTheWindowLooksBack) {
    // The pointer at the left edge, at mid height, leans the eye out to about 2.7 and turns the
    // camera back; at the right edge it comes back in within ten ticks.
    Fake.MouseX = 0;
    Fake.MouseY = 384;
    Ticks(100);
    EXPECT_GE(CabEyeLateralShift, 2.65);
    EXPECT_LT(CabEyeLateralShift, 2.75);
    EXPECT_EQ(CameraYaw, 180);
    Fake.MouseX = 1023;
    Ticks(10);
    EXPECT_LT(CabEyeLateralShift, 2.5);
    EXPECT_EQ(CameraYaw, 0);
}

TEST_F(InputTest, ArrowKeysShiftTheEyeEveryOtherTick) {
    // Ten ticks of Left give 0.25 in all.
    Ticks(10, {VkLeft});
    EXPECT_NEAR(CabEyeLateralShift, 0.25, 1e-9);
}

// --- Brake handles -------------------------------------------------------------------------

TEST_F(InputTest, TrainBrakeHandleHeldWithinItsPositions) {
    std::vector<int32_t> positions;
    // The quote key raises the handle to 6 and no further; the semicolon lowers it to 0. Valve
    // positions are logged only when they change, and 50 shows between 5 and 4.
    Hold({VkQuote});
    for (int tick = 0; tick < 80; ++tick) HandleInput();
    EXPECT_EQ(TrainBrakeHandle, 6);
    EXPECT_EQ(BrakeValvePosition, 6);
    Hold({VkSemicolon});
    for (int tick = 0; tick < 80; ++tick) {
        HandleInput();
        if (positions.empty() || positions.back() != BrakeValvePosition) positions.push_back(BrakeValvePosition);
    }
    Release();
    EXPECT_EQ(TrainBrakeHandle, 0);
    EXPECT_EQ(positions, (std::vector<int32_t>{5, 50, 4, 3, 2, 1}));
}

TEST_F(InputTest, TrainBrakeHandleStepsEveryEighthTick) {
    // Nine ticks give two steps, on tick 1 and tick 9.
    Hold({VkQuote});
    for (int tick = 0; tick < 9; ++tick) HandleInput();
    EXPECT_EQ(TrainBrakeHandle, 2);
}

TEST_F(InputTest, TrainBrakeHandleByMenuKeyAndDigit) {
    // The menu key with a digit sets the handle at once, here to 5, and the valve follows.
    Ticks(1, {VkApps, '8'});
    EXPECT_EQ(TrainBrakeHandle, 5);
    EXPECT_EQ(BrakeValvePosition, 5);
}

TEST_F(InputTest, LocoBrakeReleaseSpringsBack) {
    // The release position -1 holds only while the key is down and returns to 0 on the next empty
    // tick. The other bracket stops at 4, and the menu key with minus sets 1 directly.
    Ticks(1, {VkOpenBracket});
    EXPECT_EQ(LocoBrakeHandle, -1.0f);
    Ticks(1);
    EXPECT_EQ(LocoBrakeHandle, 0.0f);
    Ticks(40, {VkCloseBracket});
    EXPECT_EQ(LocoBrakeHandle, 4.0f);
    Ticks(1, {VkApps, VkMinus});
    EXPECT_EQ(LocoBrakeHandle, 1.0f);
}

TEST_F(InputTest, DeskPanelSetsTheHandles) {
    // With the desk panel on, its inputs set the handles and the vigilance button on a single
    // tick, and F7 turns the panel off.
    LptPanelActive = 1;
    LptInputs[32] = 0;
    LptInputs[21] = 1;
    Ticks(1);
    EXPECT_EQ(LocoBrakeHandle, 4.0f);
    EXPECT_EQ(TrainBrakeHandle, 2);
    LptInputs[21] = 0;
    LptInputs[39] = 1;
    LptInputs[22] = 1;
    Ticks(1);
    EXPECT_EQ(TrainBrakeHandle, 4);
    EXPECT_EQ(VigilanceButton2, 1);
    Ticks(1, {VkF7});
    EXPECT_EQ(LptPanelActive, 0);
}

TEST_F(InputTest, CutOutCockByL) {
    // Switch 77 is made the cut-out cock; Shift+L sets its state to 1 and L alone sets it back to
    // 0.
    RegisterCabSwitch(77, 0, 0, 0, 0, 0, 1.0f, 1);
    BrakeValveCockId = 77;
    Ticks(1, {VkShift, VkL});
    EXPECT_EQ(CabSwitchById(77).State, 1);
    Ticks(1, {VkL});
    EXPECT_EQ(CabSwitchById(77).State, 0);
}

// --- Pause menu ---------------------------------------------------------------------------

TEST_F(InputTest, PauseMenuOpensFadesInAndCloses) {
    // Escape opens the menu at alpha 0; each tick adds 16 up to 160, and a second Escape closes
    // it.
    frame_test::AddPauseMenu();
    Ticks(1, {VkEscape});
    EXPECT_EQ(PauseState.load(), 1);
    EXPECT_EQ(PauseMenuAlpha(), 0);
    std::vector<int32_t> alphas;
    for (int i = 0; i < 11; ++i) {
        Ticks(1);
        alphas.push_back(PauseMenuAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<int32_t>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 160}));
    Ticks(1, {VkEscape});
    EXPECT_EQ(PauseState.load(), 0);
}

TEST_F(InputTest, PauseMenuStateMachine) {
    struct Case {
        const char* Name;
        bool Right;
        bool Left;
        uint8_t Hover;
        int32_t Key;
        uint8_t Expected;
        bool Quits;
    };
    // A right click, or a left click on no entry or on entry 1, closes the menu. Entry 3 or Enter
    // sets state 2 and calls QuitEngine once, and with no input the menu stays open.
    const Case cases[] = {
        {"RightClickCloses", true, false, 0, 0, 0, false},
        {"ClickOutsideCloses", false, true, 0, 0, 0, false},
        {"ContinueCloses", false, true, 1, 0, 0, false},
        {"QuitEntry", false, true, 3, 0, 2, true},
        {"EnterQuits", false, false, 0, VkEnter, 2, true},
        {"NothingStaysOpen", false, false, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        // The fake engine records the QuitEngine call counted below.
        InstallFakeEngine();
        frame_test::AddPauseMenu();
        PauseState = 1;
        OptionsMenuHover = c.Hover;
        Fake.RightButton = c.Right;
        Fake.LeftButton = c.Left;
        if (c.Key)
            Ticks(1, {c.Key});
        else
            Ticks(1);
        EXPECT_EQ(PauseState.load(), c.Expected);
        EXPECT_EQ(FakeCallsOf("QuitEngine").size(), c.Quits ? 1u : 0u);
    }
}

TEST_F(InputTest, PausedVehicleGetsNoKeys) {
    // Type 523 gives a vehicle whose HandleInput runs on every tick, except while paused.
    LocomotiveType = 523;
    Ticks(1);
    EXPECT_EQ(FakeCallsOf("vehicle.HandleInput").size(), 1u);
    PauseState = 1;
    ClearFakeCalls();
    Ticks(1);
    EXPECT_TRUE(FakeCallsOf("vehicle.HandleInput").empty());
}

TEST_F(InputTest, PauseMenuCheckBoxesToggle) {
    frame_test::AddPauseMenu();
    PauseState = 1;
    Fake.LeftButton = true;
    struct Case {
        const char* Name;
        uint8_t Entry;
        uint8_t* Flag;
    };
    // Each flag is reached by pointer, so one loop checks entries 4, 5, 6 and 8.
    const Case cases[] = {{"Lighting", 4, &console::lighting},
                          {"CullFace", 5, &CullFaceEnabled},
                          {"TrackDebug", 6, &console::ShowTrackDebug},
                          {"Shadows", 8, &ShadowsEnabled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OptionsMenuHover = c.Entry;
        uint8_t before = *c.Flag;
        RefreshPauseMenuEntries();
        Ticks(1);
        EXPECT_EQ(*c.Flag, before ? 0 : 1);
        // Within the guard a held click does nothing more.
        RefreshPauseMenuEntries();
        Ticks(5);
        EXPECT_EQ(*c.Flag, before ? 0 : 1);
        Fake.LeftButton = false;
        // Releasing and settling makes the next click a new one, which toggles the flag back.
        Settle();
        Fake.LeftButton = true;
        RefreshPauseMenuEntries();
        Ticks(1);
        EXPECT_EQ(*c.Flag, before);
        Fake.LeftButton = false;
        Settle();
        Fake.LeftButton = true;
    }
}

TEST_F(InputTest, SimplifiedModeEntryPutsTheLocomotiveInOrder) {
    frame_test::AddPauseMenu();
    LocomotiveType = 523;
    PauseState = 1;
    OptionsMenuHover = 7;
    Fake.LeftButton = true;
    Professional = 0;
    RefreshPauseMenuEntries();
    // With type 523 and Professional 0, entry 7 is of kind 2; clicking it sets Professional and
    // readies the vehicle once.
    EXPECT_EQ(OptionsMenu[7].Kind, 2);
    Ticks(1);
    EXPECT_EQ(Professional, 1);
    EXPECT_EQ(FakeCallsOf("vehicle.SetReadyState").size(), 1u);

    Settle();
    MultiPlayer = 1;
    RefreshPauseMenuEntries();
    Ticks(1);
    EXPECT_EQ(Professional, 1);  // not in multiplayer
}

TEST_F(InputTest, SaveOutsideAScenarioShowsAMessage) {
    frame_test::AddPauseMenu();
    // Save is entry 2; outside a scenario it shows LangText[82] at full alpha and scale 1 and
    // keeps the menu open.
    LangText[82] = "Сохранение только в сценарии"_cp;
    PauseState = 1;
    OptionsMenuHover = 2;
    Fake.LeftButton = true;
    Ticks(1);
    EXPECT_EQ(ScreenMessage, LangText[82]);
    EXPECT_EQ(ScreenMessageAlpha, 255);
    EXPECT_EQ(MessageTextScale, 1.0);
    EXPECT_EQ(PauseState.load(), 1);
}

// --- Function keys and the rest ----------------------------------------------------------------

TEST_F(InputTest, FunctionKeysShareTheirOwnGuard) {
    // F1 and F9 share a guard apart from the common one: F9 is blocked for the next five ticks
    // while KeyRepeatDelay stays 0, and acts after ten empty ticks.
    Ticks(1, {VkF1});
    EXPECT_EQ(ShowInfo, 0);
    Ticks(5, {VkF9});
    EXPECT_EQ(ShowDebugText, 0);  // F1's guard still holds it
    EXPECT_EQ(KeyRepeatDelay, 0);  // and the common guard is free
    Ticks(10);
    Ticks(1, {VkF9});
    EXPECT_EQ(ShowDebugText, 1);
}

TEST_F(InputTest, InformationWindowSkipsTheTimetableOutsideAScenario) {
    std::vector<int> modes;
    // Outside a scenario F2 goes 1, 0, 1, skipping mode 2; with scenery 4 it goes on to 2, then 0,
    // then 1.
    for (int i = 0; i < 3; ++i) {
        Ticks(1, {VkF2});
        modes.push_back(InfoWindowMode);
        Ticks(10);
    }
    scenery = 4;
    for (int i = 0; i < 3; ++i) {
        Ticks(1, {VkF2});
        modes.push_back(InfoWindowMode);
        Ticks(10);
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 0, 1, 2, 0, 1}));
}

TEST_F(InputTest, CullFaceAndCabInteriorKeys) {
    // Ctrl+F8 turns culling on with mode 2, F8 alone turns it off with mode 1; Ctrl+F6 hides the
    // cab interior and F6 shows it.
    Ticks(1, {VkControl, VkF8});
    EXPECT_EQ(CullFaceEnabled, 1);
    EXPECT_EQ(CullFaceMode, 2);
    Ticks(1, {VkF8});
    EXPECT_EQ(CullFaceEnabled, 0);
    EXPECT_EQ(CullFaceMode, 1);
    Ticks(1, {VkControl, VkF6});
    EXPECT_EQ(CabInteriorShown, 0);
    Ticks(1, {VkF6});
    EXPECT_EQ(CabInteriorShown, 1);
}

TEST_F(InputTest, WiperSpeedsUpBothWaysAndSlowsToRest) {
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        // Shift+Backspace raises the speed by 4 up to 8, and from -4 it goes to -8 in the same
        // direction; Backspace alone brings -8 back to -4.
        Ticks(1, {VkShift, VkBackspace});
        speeds.push_back(WiperSpeed);
        Settle();
    }
    WiperSpeed = -4;
    Ticks(1, {VkShift, VkBackspace});
    speeds.push_back(WiperSpeed);
    Settle();
    Ticks(1, {VkBackspace});
    speeds.push_back(WiperSpeed);
    EXPECT_EQ(speeds, (std::vector<float>{4, 8, 8, -8, -4}));
}

TEST_F(InputTest, CtrlNumPadPlusJumpsFourElementsOnACurve) {
    struct Case {
        const char* Name;
        const char* Marker;
        int8_t Direction;
        int32_t Key;
        int32_t Expected;
    };
    // From element 10 a step goes to 11, but on a curve it jumps to 14. Markers 750 and -750 count
    // as curves, 499 does not, and on route 2 NumPadMinus gives 14.
    const Case cases[] = {
        {"Straight", "0", 1, VkNumPadPlus, 11}, {"Curve", "-750", 1, VkNumPadPlus, 14},
        {"SmallRadiusIsNoCurve", "499", 1, VkNumPadPlus, 11}, {"BackOnTrack2", "750", -1, VkNumPadMinus, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        // Twenty-one slots hold elements 1 to 20.
        EditTrackArrays()[1].assign(21, TrackElement{});
        EditTrackArrays()[2].assign(21, TrackElement{});
        TrackElementCount = 20;
        Route = c.Direction == 1 ? 1 : 2;
        RouteDirection = c.Direction;
        CurrentTrackElement = 10;
        EditTrackArrays()[Route][10].Marker = c.Marker;
        Ticks(1, {VkControl, c.Key});
        EXPECT_EQ(console::goto_, c.Expected);
    }
}

TEST_F(InputTest, F5PutsTheTrainBackAfterACrash) {
    // F5 after a crash clears the crash, derail and obstacle state. It sets the catenary voltage
    // from the element's electrification, resets the pantograph and fills the brake pipe to the
    // charging pressure. It moves the named world object to Z 10, clears trouble 68 and takes the
    // heading from section 1.
    AddSections(2);
    EditTrackArrays()[1].assign(11, TrackElement{});
    EditTrackArrays()[1][5].Electrification = 3;
    TrackElementCount = 10;
    CurrentTrackElement = 5;
    ChargingPressure = 5.0f;
    CrashLevel = 1;
    LastWagonDerailed = 1;
    ObstacleX = 12;
    LocoSections[2].PantographCommand1 = -1;
    LocoSections[2].PantographWearDistance1 = 1500;
    LocoSections[2].Brakes.BrakePipe.Pressure = 0;
    LocoSections[1].SectionHeading = 77;
    WorldObjects.push_back(WorldObject{});
    WorldObjects[1].Name = "kamaz";
    WorldObjects[1].Z = 30;
    WorldObjectCount = 1;
    RegisterTroubles();
    Troubles[68].State = 1;
    Ticks(1, {VkF5});
    EXPECT_EQ(CrashLevel, 0);
    EXPECT_EQ(LastWagonDerailed, 0);
    EXPECT_EQ(ObstacleX, 0);
    EXPECT_EQ(CatenaryVoltage, 3.3);
    EXPECT_EQ(LocoSections[2].PantographCommand1, 0);
    EXPECT_EQ(LocoSections[2].PantographWearDistance1, 0);
    EXPECT_EQ(LocoSections[2].Brakes.BrakePipe.Pressure, 5.0f);
    EXPECT_EQ(WorldObjects[1].Z, 10);
    EXPECT_EQ(Troubles[68].State, 0);
    EXPECT_EQ(CabHeading, 77);
}

TEST_F(InputTest, F5DoesNothingInMultiplayer) {
    // In multiplayer F5 leaves the crash as it is.
    MultiPlayer = 1;
    CrashLevel = 1;
    Ticks(1, {VkF5});
    EXPECT_EQ(CrashLevel, 1);
}

TEST_F(InputTest, FaultKeysPickACandidate) {
    // Ctrl+Insert turns the candidate into a fault with no delay; Insert alone, after settling,
    // adds nothing.
    AddFaultCandidate(500, 1);
    Ticks(1, {VkControl, VkInsert});
    auto faults = LocTroublesSnapshot();
    ASSERT_EQ(faults.size(), 2u);  // one fault, after the empty record 0
    EXPECT_EQ(faults[1].ElementId, 500);
    EXPECT_EQ(faults[1].FaultKind, 1);
    EXPECT_EQ(faults[1].Delay, 0);
    Settle();
    Ticks(1, {VkInsert});
    EXPECT_EQ(LocTroubleCount(), 2);
}

TEST_F(InputTest, TabMarksTheTripRecording) {
    // Tab sets the journal offset to 500 and asks for a journal line.
    Ticks(1, {VkTab});
    EXPECT_EQ(JournalDistanceOffset, 500);
    EXPECT_EQ(JournalLineDue, 1);
}

TEST_F(InputTest, WalkAroundEndsWhenTheTrainRuns) {
    // View -1 walks round the train: Left moves the eye by 0.1 forward and places it at -2.5 side
    // and 2.25 height. Once the speed reaches 11 km/h the walk ends and the shift clears.
    OpenCabView = -1;
    Ticks(3, {VkLeft});
    EXPECT_NEAR(CabEyeForwardShift, 0.1, 1e-9);
    EXPECT_EQ(CabEyeLateralShift, -2.5);
    EXPECT_EQ(CabEyeHeightShift, 2.25);
    TrainSpeedAbsKmh = 11;
    Ticks(1);
    EXPECT_EQ(OpenCabView, 0);
    EXPECT_EQ(CabEyeLateralShift, 0);
}

TEST_F(InputTest, SchematicSheetScrollsAndZoomsWithinItsEdges) {
    // A 2000 by 1000 sheet at scale 1 with the pointer on it.
    AddSchematicSheet("", "sheet");
    SchematicSheets[1].Width = 2000;
    SchematicSheets[1].Height = 1000;
    SchematicPage = 1;
    SchematicSheets[1].Scale = 1.0f;
    Fake.MouseX = 500;
    Fake.MouseY = 300;
    Ticks(100, {VkRight});
    // Stops once the sheet's right edge is in: x <= 1024 + 10 - 2000.
    EXPECT_EQ(SchematicSheets[1].X, -980);
    Ticks(100, {VkLeft});
    // Scrolling back stops at the sheet's left edge, 0.
    EXPECT_EQ(SchematicSheets[1].X, 0);
    Wheel(+1);
    // On the schematic the wheel zooms the sheet by 1.2 and leaves the view angle at 60.
    EXPECT_FLOAT_EQ(SchematicSheets[1].Scale, 1.2f);
    EXPECT_DOUBLE_EQ(FieldOfViewTarget, 60);
}

}  // namespace
