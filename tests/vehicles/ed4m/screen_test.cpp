// The real program on the shipped data with the ED4m chosen on the
// direct-current line, in a window on the test display, once with each desk
// layout (number 163 the first, 164 the second): it loads every file it
// asks for without a missing-file message; its cab standing and under
// power and the unit from outside with the pantographs of its motor cars
// raised are kept as pictures under the build folder for a person to look
// at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "program/program.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/helpers/scripted_shots.h"
#include "vehicles/ed4m/ed4m.h"

namespace {

using namespace scripted_shots;

// The frames pictured, each after the values it shows have been set for a
// few frames (the drawn handles and needles follow).
enum Shot : int { CabAtRest, CabRunning, Orbit, ShotCount };
constexpr const char* ShotNames[ShotCount] = {"cab", "cab_running", "orbit"};

// The driver's state for each shot, set under the state lock before the
// frame is drawn.
void ScriptFrame(int shot) {
    GameClockSeconds = 10 * 3600.0;
    Hour = 10;
    Minute = 0;
    const bool running = shot != CabAtRest;
    Ed4mPantographRaised = running ? 1 : 0;
    Ed4mMainBreakerOn = running ? 1 : 0;
    Ed4mControllerPosition = running ? 3 : 0;
    Ed4mPantographVoltage = running ? 3.3 : 0.0;
    Ed4mPanelLightOn = 1;
    if (SectionCount >= 1) LocoSections[1].TapPosition = running ? 10.0f : 0.0f;
    if (BogieCount >= 1) Bogies[1].Direction = running ? 1 : 0;
    if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = running ? 60.0f : 0.0f;
    DoorsClosedSide1 = DoorsClosedSide2 = running ? 1 : 0;
    EptPowerOn = running ? 1 : 0;
    HeadlightLevel = running ? 0.5 : 0.0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 80.0;
        CameraPitch = -20.0;
        OrbitDistance = 34.0;
    }
    LocoSignalLamp = LampGreen;
}

class Ed4mScreenTest : public ScriptedShotsTest {
protected:
    // The shipped settings with the ED4m of this number on the
    // direct-current line; the pictures are kept as
    // ed4m_<layout>_<shot>.png.
    void RunAndKeep(const std::string& number, const std::string& layout) {
        AddSettings("LocomotiveType=3154\r\nLocNum=" + number +
                    "\r\nRoutePath=sample_dc\r\nWagonsAmount=4\r\nWagonsWithCondition=2\r\n");
        ASSERT_TRUE(PrepareProgram());
        ASSERT_EQ(LocomotiveType, 3154);
        RunScript({.Shots = ShotCount, .LastShotFrames = 60, .Frame = ScriptFrame});

        EXPECT_EQ(ed4m::SecondLayout(), layout == "b");
        std::vector<std::string> names;
        for (const char* shot : ShotNames) names.push_back("ed4m_" + layout + "_" + shot + ".png");
        KeepPictures(names);
        // The red stripe along the cars shows from outside.
        const Screenshot& orbit = Pictures[Orbit];
        const int red = PixelsWhere(orbit, [](int r, int g, int b) { return r > 100 && r > g + 50 && r > b + 50; });
        EXPECT_GT(red, orbit.Width * orbit.Height / 400);
    }
};

TEST_F(Ed4mScreenTest, FirstLayoutCabAndTheUnitOutside) { RunAndKeep("163", "a"); }

TEST_F(Ed4mScreenTest, SecondLayoutCabAndTheUnitOutside) { RunAndKeep("164", "b"); }

}  // namespace
