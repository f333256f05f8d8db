// The real program on the shipped data with the TEP70 chosen, in a window
// on the test display, once with the speedometer (number 001) and once with
// the KLUB (number 176): it loads every file it asks for without a
// missing-file message; its cab standing and under power, the machine-room
// plan and the locomotive from outside with its exhaust smoking are kept as
// pictures under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dynamics/safety_alsn.h"
#include "program/program.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/helpers/scripted_shots.h"
#include "vehicles/tep70/tep70.h"

namespace {

using namespace scripted_shots;

// The frames pictured, each after the values it shows have been set for a
// few frames (the drawn handles and needles follow); the outside view comes
// last, when the running diesel's smoke has had time to rise.
enum Shot : int { CabAtRest, CabRunning, MachineRoom, Orbit, ShotCount };
constexpr const char* ShotNames[ShotCount] = {"cab", "cab_running", "machine_room", "orbit"};

// The driver's state for each shot, set under the state lock before the
// frame is drawn.
void ScriptFrame(int shot) {
    GameClockSeconds = 10 * 3600.0;
    Hour = 10;
    Minute = 0;
    const bool running = shot != CabAtRest;
    Tep70DieselState = running ? 1.0f : 0.0f;
    if (SectionCount >= 1) LocoSections[1].TapPosition = running ? 15.0f : 0.0f;
    if (SectionCount >= 1) LocoSections[1].FieldStep = running ? 1.2f : 1.0f;
    if (BogieCount >= 1) Bogies[1].Direction = running ? 1 : 0;
    if (WheelsetCount >= 1) Wheelsets[1].WheelSpeedKmh = running ? 90.0f : 0.0f;
    if (CabControlCount >= 1) FindCabControl(tep70::CabLightSwitch)->Position = 1;
    HeadlightLevel = running ? 0.5 : 0.0;
    ViewMode = shot == Orbit ? 1 : 0;
    if (shot == Orbit) {
        CameraYaw = 60.0;
        CameraPitch = -20.0;
        OrbitDistance = 22.0;
    }
    OpenCabView = shot == MachineRoom ? 1 : 0;
    LocoSignalLamp = LampGreen;
}

class Tep70ScreenTest : public ScriptedShotsTest {
protected:
    // The shipped settings with the TEP70 of this number chosen; the
    // pictures are kept as tep70_<variant>_<shot>.png.
    void RunAndKeep(const std::string& number, const std::string& variant, uint8_t klub) {
        AddSettings("LocomotiveType=2070\r\nLocNum=" + number + "\r\n");
        ASSERT_TRUE(PrepareProgram());
        ASSERT_EQ(LocomotiveType, 2070);
        RunScript({.Shots = ShotCount, .LastShotFrames = 120, .Frame = ScriptFrame});

        EXPECT_EQ(KlubFitted, klub);
        std::vector<std::string> names;
        for (const char* shot : ShotNames) names.push_back("tep70_" + variant + "_" + shot + ".png");
        KeepPictures(names);
        // The body's red fills much of the outside picture.
        const Screenshot& orbit = Pictures[Orbit];
        const int red = PixelsWhere(orbit, [](int r, int g, int b) { return r > 100 && r > g + 50 && r > b + 50; });
        EXPECT_GT(red, orbit.Width * orbit.Height / 40);
    }
};

TEST_F(Tep70ScreenTest, SpeedometerCabOutsideAndMachineRoom) { RunAndKeep("001", "speedometer", 0); }

TEST_F(Tep70ScreenTest, KlubCabOutsideAndMachineRoom) { RunAndKeep("176", "klub", 1); }

}  // namespace
