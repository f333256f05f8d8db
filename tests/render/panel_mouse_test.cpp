// The mouse on the 2D views, scripted over process ticks of the real input
// handler: what a click opens, switches or lays, and what the next circuit
// or brake step makes of it.
#include "render/panel_mouse.h"

#include <gtest/gtest.h>

#include "circuits/circuit_step.h"
#include "dynamics/train_brakes.h"
#include "program/input.h"
#include "render/panels.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "tests/circuits/circuit_test_support.h"
#include "tests/render/helpers/panel_vehicle.h"

using namespace panel_vehicle;

namespace {

class PanelMouseTest : public circuit_test::CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        RegisterTroubles();
        for (const Picture& picture : Pictures) Fake.TextureSizes[picture.File] = {picture.Width, picture.Height};
        for (const Picture& picture : SharedPictures) Fake.TextureSizes[picture.File] = {picture.Width, picture.Height};
        LoadSharedPictures();
        ScreenWidth = 1024;
        ScreenHeight = 768;
        Register();
        MoveTo(512, 384);
    }

    static void MoveTo(int x, int y) {
        Fake.MouseX = x;
        Fake.MouseY = y;
    }
    static void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) HandleInput();
    }
    static void Hold(int key, bool down) {
        if (down)
            Fake.KeysDown.insert(key);
        else
            Fake.KeysDown.erase(key);
    }
    // Press for one tick, let go, and wait until the click guard is down.
    static void Click(int x, int y) {
        MoveTo(x, y);
        Fake.LeftButton = true;
        Tick();
        Fake.LeftButton = false;
        Tick(11);
    }
    static void RightClick(int x, int y) {
        MoveTo(x, y);
        Fake.RightButton = true;
        Tick();
        Fake.RightButton = false;
        Tick();
    }
    static void OpenPanel() {
        RightClick(512, 600);
        ASSERT_EQ(OpenCabView, 1);
        Click(130, 350);
        ASSERT_EQ(OpenCabView, PanelView);
    }
};

}  // namespace

TEST_F(PanelMouseTest, APanelOpensFromThePlanAndClosesBackToTheCab) {
    // A right click in the cab opens the plan and puts the eye back.
    CabEyeForwardShift = 0.4;
    SchematicPage = 1;
    RightClick(512, 600);
    EXPECT_EQ(OpenCabView, 1);
    EXPECT_EQ(CabEyeForwardShift, 0.0);
    EXPECT_EQ(SchematicPage, 0);
    // Its click area on the plan opens the panel.
    Click(130, 350);
    EXPECT_EQ(OpenCabView, PanelView);
    // A click beside the panel's picture goes back to the plan, a right
    // click on the plan back to the cab.
    Click(700, 300);
    EXPECT_EQ(OpenCabView, 1);
    RightClick(512, 600);
    EXPECT_EQ(OpenCabView, 0);
    // A right click on the panel steps back to its parent as well.
    OpenPanel();
    RightClick(200, 200);
    EXPECT_EQ(OpenCabView, 1);
    // Back to the cab through the plan's cab area.
    Click(40, 340);
    EXPECT_EQ(OpenCabView, 0);
}

// A cock drawn on the plan inside a panel's place (a drain beside a case)
// turns at a click on it and the plan stays open; beside the cock the same
// place still opens the panel.
TEST_F(PanelMouseTest, ACockOverAPanelsPlaceTurnsInsteadOfOpeningThePanel) {
    constexpr int32_t PlanCock = 9991;
    RegisterCabSwitch(PlanCock, 140, 390, 0, 1, 1, 0.15, 1);
    RightClick(512, 600);
    ASSERT_EQ(OpenCabView, 1);
    Click(140, 390);
    EXPECT_EQ(OpenCabView, 1);
    EXPECT_EQ(CabSwitchById(PlanCock).State, 1);
    Click(140, 390);
    EXPECT_EQ(CabSwitchById(PlanCock).State, 0);
    Click(130, 350);
    EXPECT_EQ(OpenCabView, PanelView);
    EXPECT_EQ(CabSwitchById(PlanCock).State, 0);
}

TEST_F(PanelMouseTest, BottomPanelsSlideUpAtTheLeftEdgeAndStandAlone) {
    MoveTo(1, 700);
    Tick();
    EXPECT_EQ(OpenCabView, BottomView);
    EXPECT_EQ(CabViews[BottomView].Y, 768 - 150);
    // It has no jumper buttons; a click above it returns to the cab.
    Click(20, 20);
    EXPECT_EQ(JumperToolState, JumperToolIdle);
    EXPECT_EQ(OpenCabView, 0);
}

TEST_F(PanelMouseTest, WalkAroundOnlyAtANearStandstill) {
    RightClick(512, 600);
    TrainSpeedAbsKmh = 12;
    Click(940, 400);
    EXPECT_EQ(OpenCabView, 1);
    TrainSpeedAbsKmh = 5;
    Click(940, 400);
    EXPECT_EQ(OpenCabView, -1);
    // A right click ends it and puts the eye back beside the cab.
    RightClick(512, 600);
    EXPECT_EQ(CabEyeLateralShift, 0.0);
    EXPECT_EQ(OpenCabView, 1);
}

TEST_F(PanelMouseTest, BreakerClickedOffAndOnChangesTheCircuitInTheNextStep) {
    OpenPanel();
    circuit_test::Steps(2);
    ASSERT_EQ(circuit_test::Element(LampElement).SupplyMark, 1);

    // The breaker (40, 40, 32 x 80 pixels) takes its click in the circuit step.
    MoveTo(55, 80);
    Fake.LeftButton = true;
    Tick();
    StepCircuits();
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(Relays[1].On, 0);
    EXPECT_EQ(circuit_test::Element(LampElement).SupplyMark, 1) << "the step that took the click";
    StepCircuits();
    EXPECT_EQ(circuit_test::Element(LampElement).SupplyMark, 0);

    circuit_test::Steps(3);
    Fake.LeftButton = true;
    StepCircuits();
    Fake.LeftButton = false;
    EXPECT_EQ(Relays[1].On, 1);
    StepCircuits();
    EXPECT_EQ(circuit_test::Element(LampElement).SupplyMark, 1);
}

TEST_F(PanelMouseTest, JumperBetweenTwoTerminalsConnectsThemInTheNextStep) {
    OpenPanel();
    circuit_test::Steps(2);
    ASSERT_EQ(circuit_test::Element(UnfedLoad).SupplyMark, 0);

    Click(20, 20);  // the add button arms the tool
    ASSERT_EQ(JumperToolState, JumperToolArmed);
    MoveTo(302, 97);
    Fake.LeftButton = true;
    Tick();
    EXPECT_EQ(JumperToolState, JumperToolDrawing);
    ASSERT_EQ(JumperCount, 1);
    EXPECT_EQ(Jumpers[1].TerminalA, 1);
    EXPECT_EQ(Jumpers[1].TerminalB, 0);
    EXPECT_EQ(Jumpers[1].View, PanelView);
    MoveTo(350, 150);
    Tick();
    MoveTo(405, 103);
    Tick();
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(JumperToolState, JumperToolIdle);
    EXPECT_EQ(Jumpers[1].TerminalB, 2);

    StepCircuits();
    EXPECT_EQ(circuit_test::Element(UnfedLoad).SupplyMark, 1);
    EXPECT_EQ(circuit_test::Element(UnfedLoad).ReturnMark, 1);

    // Let go away from any terminal, a started jumper is dropped.
    Tick(11);
    Click(20, 20);
    MoveTo(300, 100);
    Fake.LeftButton = true;
    Tick();
    ASSERT_EQ(JumperCount, 2);
    MoveTo(350, 200);
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(JumperCount, 1);
    EXPECT_EQ(JumperToolState, JumperToolIdle);
}

TEST_F(PanelMouseTest, TheThirtyFirstJumperIsRefused) {
    OpenPanel();
    for (int i = 0; i < MaxJumpers; ++i) AddJumper(1, 2, PanelView);
    Click(20, 20);
    ASSERT_EQ(JumperToolState, JumperToolArmed);
    MoveTo(300, 100);
    Fake.LeftButton = true;
    Tick();
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(JumperCount, MaxJumpers);
    EXPECT_EQ(JumperToolState, JumperToolIdle);
    EXPECT_EQ(Jumpers[MaxJumpers].TerminalB, 2);
}

TEST_F(PanelMouseTest, DeletingShowsTheNewestJumpersPanelFirst) {
    OpenPanel();
    AddJumper(1, 2, PanelView);
    RightClick(200, 200);
    ASSERT_EQ(OpenCabView, 1);
    // On the plan the delete button (48..96) first opens the jumper's panel...
    Click(70, 20);
    EXPECT_EQ(OpenCabView, PanelView);
    EXPECT_EQ(JumperCount, 1);
    // ...and removes it there.
    Click(70, 20);
    EXPECT_EQ(JumperCount, 0);
    EXPECT_EQ(Jumpers[1].TerminalA, 0);
    EXPECT_EQ(JumperToolState, JumperToolIdle);
    // With none left a delete request does nothing.
    Click(70, 20);
    EXPECT_EQ(OpenCabView, PanelView);
    EXPECT_EQ(JumperCount, 0);
}

TEST_F(PanelMouseTest, EndCockClickedShutStopsTheBrakePipeFlowToTheTrain) {
    ParseSettingsLines({"TMPressure=5.0", "ChargingPressure=5.0", "TMdensity=0", "BrakePressureOn100=33"});
    ApplySettings();
    ScreenWidth = 1024;  // the settings put the screen size back
    ScreenHeight = 768;
    WagonsAmount = 10;
    WagonsCoupled = 1;
    BuildWagonGroups();
    ASSERT_GE(WagonGroupCount, 1);
    Reservoir& loco = LocoSections[1].Brakes.BrakePipe;
    auto flowToTrain = [&] {
        loco.Pressure = 5.0f;
        WagonGroups[1].BrakePipe.Pressure = 3.0f;
        StepTrainBrakes(static_cast<uint8_t>(CabSwitchById(RearEndCockId).State));
        return 5.0f - loco.Pressure;
    };
    ASSERT_EQ(CabSwitchById(RearCock).State, 1);
    EXPECT_GT(flowToTrain(), 0.0f);

    OpenPanel();
    Click(500, 100);
    EXPECT_EQ(CabSwitchById(RearCock).State, 0);
    EXPECT_EQ(flowToTrain(), 0.0f);
    Click(500, 100);
    EXPECT_EQ(CabSwitchById(RearCock).State, 1);
    EXPECT_GT(flowToTrain(), 0.0f);
}

TEST_F(PanelMouseTest, AirValveOpensWhileHeldAndLatchesWithCtrl) {
    OpenPanel();
    AirValve& valve = AirValves[1];
    MoveTo(310, 310);
    Fake.LeftButton = true;
    Tick();
    EXPECT_EQ(valve.ManualFlag, 1);
    Tick(15);
    EXPECT_EQ(valve.ManualFlag, 1);
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(valve.ManualFlag, 0);

    Hold(VkControl, true);
    Fake.LeftButton = true;
    Tick();
    Fake.LeftButton = false;
    Hold(VkControl, false);
    Tick(20);
    EXPECT_EQ(valve.ManualFlag, 2);
    // A plain click and release lets it go.
    Fake.LeftButton = true;
    Tick();
    EXPECT_EQ(valve.ManualFlag, 1);
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(valve.ManualFlag, 0);
}

TEST_F(PanelMouseTest, DoorOpensItsInterlockAtOnceAndTheStepPropagatesIt) {
    OpenPanel();
    circuit_test::Steps(2);
    ASSERT_EQ(circuit_test::Element(41).SupplyMark, 1);
    Click(550, 300);
    EXPECT_EQ(Doors[1].State, 0);
    EXPECT_EQ(circuit_test::Element(DoorElement).Closed, 0);
    StepCircuits();
    EXPECT_EQ(circuit_test::Element(41).SupplyMark, 0);
    // Opened at its right hinge it shows only its last 20 pixels (620..640).
    Click(550, 300);
    EXPECT_EQ(Doors[1].State, 0) << "the open door is no longer there";
    Click(630, 300);
    EXPECT_EQ(Doors[1].State, 1);
    EXPECT_EQ(circuit_test::Element(DoorElement).Closed, 1);
}

TEST_F(PanelMouseTest, DeviceAndHandBrakeClicks) {
    OpenPanel();
    MachineRoomDevice& device = MachineRoomDevices[1];
    // Position 1 only: 0 <-> 1, closing its element through the circuit step.
    Click(220, 270);
    EXPECT_EQ(device.Position, 1);
    EXPECT_EQ(circuit_test::Element(DeviceElement).Silent, 1);
    StepCircuits();
    EXPECT_EQ(circuit_test::Element(DeviceElement).Closed, 1);
    EXPECT_EQ(circuit_test::Element(31).SupplyMark, 1);
    Click(220, 270);
    EXPECT_EQ(device.Position, 0);
    // A device left free by a ready state comes to 0.
    device.Position = -1;
    Click(220, 270);
    EXPECT_EQ(device.Position, 0);
    // With the jumper tool armed, devices do not switch.
    Click(20, 20);
    Click(220, 270);
    EXPECT_EQ(device.Position, 0);

    RightClick(200, 200);
    ASSERT_EQ(OpenCabView, 1);
    uint8_t applied = Handbrakes[1].Applied;
    Click(30, 420);
    EXPECT_EQ(Handbrakes[1].Applied, applied ? 0 : 1);
}

TEST_F(PanelMouseTest, ControlsStepByKeyAndByMouse) {
    CabControl& stopping = *FindCabControl(StoppingControl);
    CabControl& cycling = *FindCabControl(CyclingControl);
    cycling.KeyCode = 0x4A;  // J
    struct Case {
        const char* name;
        CabControl* control;
        int key;
        bool shift;
        int8_t from, to;
        uint8_t click;
    } cases[] = {
        {"stops at its top", &stopping, KeyK, true, 3, 3, 0},
        {"steps up", &stopping, KeyK, true, 1, 2, 1},
        {"steps down", &stopping, KeyK, false, 2, 1, 1},
        {"stops at 0", &stopping, KeyK, false, 0, 0, 0},
        {"cycles over the top", &cycling, 0x4A, true, 3, 0, 0},
        {"cycles under 0", &cycling, 0x4A, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        c.control->Position = c.from;
        c.control->Debounce = 0;
        ControlClickPending = 0;
        Hold(VkShift, c.shift);
        Hold(c.key, true);
        Tick();
        Hold(c.key, false);
        Hold(VkShift, false);
        EXPECT_EQ(c.control->Position, c.to) << c.name;
        EXPECT_EQ(ControlClickPending, c.click) << c.name;
        // Held on, the key waits out its debounce.
        Hold(c.key, true);
        Tick(5);
        Hold(c.key, false);
        EXPECT_EQ(c.control->Position, c.to) << c.name;
    }
    // With Ctrl held a key does nothing.
    stopping.Position = 1;
    stopping.Debounce = 0;
    Hold(VkControl, true);
    Hold(KeyK, true);
    Tick();
    Hold(KeyK, false);
    Hold(VkControl, false);
    EXPECT_EQ(stopping.Position, 1);

    // A click steps either control round from 3 to 0.
    OpenPanel();
    stopping.Position = 3;
    cycling.Position = 3;
    Click(210, 390);
    Click(310, 390);
    EXPECT_EQ(stopping.Position, 0);
    EXPECT_EQ(cycling.Position, 0);
    EXPECT_EQ(ControlClickPending, 1);
}

TEST_F(PanelMouseTest, PushButtonsFollowTheButtonOrTheirKey) {
    AddCabControl(80, 0, 0x42, 0, PanelView, 100, 380, 1.0f);
    CabControl& button = *FindCabControl(80);
    button.Pictures[0] = button.Pictures[1] = LoadPicture("data\\fixture\\switch0.bmp");
    Hold(0x42, true);
    Tick();
    EXPECT_EQ(button.Position, 1);
    Hold(0x42, false);
    Tick();
    EXPECT_EQ(button.Position, 0);
    OpenPanel();
    MoveTo(110, 390);
    Fake.LeftButton = true;
    Tick();
    EXPECT_EQ(button.Position, 1);
    Fake.LeftButton = false;
    Tick();
    EXPECT_EQ(button.Position, 0);
}

TEST_F(PanelMouseTest, FiresArePutOutOnThePlan) {
    HeatedElements[1].HeatState = 1;
    RightClick(512, 600);
    Click(450, 200);
    EXPECT_EQ(HeatedElements[1].HeatState, 2);
}

TEST_F(PanelMouseTest, RightDragTurnsTheViewHalfADegreePerPixel) {
    CameraYaw = 5;
    CameraPitch = 0;
    MoveTo(300, 300);
    Fake.RightButton = true;
    Tick();
    MoveTo(320, 290);
    Tick();
    EXPECT_DOUBLE_EQ(CameraYaw, 15.0);
    EXPECT_DOUBLE_EQ(CameraPitch, 5.0);
    Fake.RightButton = false;
    Tick();
    // A drag is no click: the plan stays shut.
    EXPECT_EQ(OpenCabView, 0);
}
