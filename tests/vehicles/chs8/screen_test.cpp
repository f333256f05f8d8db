// The real program on the shipped data with the ChS8 chosen, in a window on
// the test display: the ChS8 loads every file it asks for without a
// missing-file message; its cab, the plan of both sections, the
// high-voltage chamber with its tap drive, a terminal assembly and the two
// sections from outside are kept as pictures under the build folder for a
// person to look at.
#include <gtest/gtest.h>

#include "dynamics/safety_alsn.h"
#include "program/program.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/helpers/scripted_shots.h"
#include "vehicles/chs8/chs8.h"

namespace {

using namespace scripted_shots;

// The frames pictured, each after the values it shows have been set for a
// few frames.
enum Shot : int { Cab, Plan, HighVoltage, Terminals, Orbit, ShotCount };

// The driver's state for each shot, set under the state lock before the
// frame is drawn.
void ScriptFrame(int shot) {
    GameClockSeconds = 10 * 3600.0;
    Hour = 10;
    Minute = 0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 60.0;
        CameraPitch = -25.0;
        OrbitDistance = 16.0;
    }
    OpenCabView = shot == Plan ? 1 : shot == HighVoltage ? 15 : shot == Terminals ? 11 : 0;
    LocoSignalLamp = LampGreen;
}

using Chs8ScreenTest = ScriptedShotsTest;

TEST_F(Chs8ScreenTest, CabPlanViewsAndBothSections) {
    // The shipped settings with the ChS8 chosen.
    AddSettings("LocomotiveType=812\r\nLocNum=001\r\n");
    ASSERT_TRUE(PrepareProgram());
    ASSERT_EQ(LocomotiveType, 812);
    RunScript({.Shots = ShotCount, .LastShotFrames = 60, .Frame = ScriptFrame});
    KeepPictures({"chs8_cab.png", "chs8_plan.png", "chs8_high_voltage.png", "chs8_terminals.png", "chs8_orbit.png"});

    // The bodies' blue fills much of the outside picture.
    const Screenshot& orbit = Pictures[Orbit];
    const int blue = PixelsWhere(orbit, [](int r, int g, int b) { return b > 90 && b > r + 40 && b > g + 20; });
    EXPECT_GT(blue, orbit.Width * orbit.Height / 40);
}

}  // namespace
