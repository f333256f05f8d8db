// The world seen from the seats of the ChS4 and the ChS8 only through their
// window openings: cut to the screen rectangle round the openings, a frame
// shows every pixel it shows with the whole screen open to the world, from
// the seat looking ahead, aside and up, leaning inside the cab and leaning
// out of a window. Each pair of pictures is kept among the build's artefacts.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "program/program.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/program_scenes.h"

namespace {

struct EyePose {
    const char* Name;
    double Yaw, Pitch, LateralShift, HeightShift;
};

const EyePose Poses[] = {
    {"ahead", 0.0, 0.0, 0.0, 0.0},          {"left", 55.0, 0.0, 0.0, 0.0},
    {"right", -55.0, 0.0, 0.0, 0.0},        {"up_and_aside", 30.0, 25.0, 0.0, 0.0},
    {"down", 0.0, -30.0, 0.0, 0.0},         {"leaning_right", -20.0, 0.0, -0.5, 0.2},
    {"leaning_left", 20.0, 0.0, 0.6, -0.2}, {"leaning_out", -60.0, 0.0, -0.95, 0.0},
};

void (*RealLimit)(float, float, float, float, float, float, float, float, float) = nullptr;
// The screen rectangle the world was last cut to, and whether it was.
GLint LastBox[4] = {};
bool Limited = false;

void LimitAndKeepBox(float x, float y, float z, float ux, float uy, float uz, float vx, float vy, float vz) {
    RealLimit(x, y, z, ux, uy, uz, vx, vy, vz);
    glGetIntegerv(GL_SCISSOR_BOX, LastBox);
    Limited = true;
}
void NoLimit(float, float, float, float, float, float, float, float, float) {}

class WindowLimitScreen : public ProgramScreenTest {
protected:
    void TearDown() override {
        if (RealLimit) qb::GlLimitToOpening = RealLimit;
        RealLimit = nullptr;
        ProgramScreenTest::TearDown();
    }

    // For each pose a frame with the world cut to the openings, then the
    // next with nothing cut; the heights of the rectangles by pose.
    void CompareWithAndWithoutTheLimit(const std::string& vehicle, int32_t type) {
        StartOnShippedData(vehicle + "_window_limit", {"LocomotiveType=" + std::to_string(type)});
        if (IsSkipped()) return;
        std::vector<ProgramScene> scenes;
        // The world's objects are loaded and the cab's needles settle first.
        scenes.push_back({"settling", 40, [] {
                              RealLimit = qb::GlLimitToOpening;
                              qb::GlLimitToOpening = LimitAndKeepBox;
                          }});
        for (const EyePose& pose : Poses) {
            const std::string shot = vehicle + "_window_limit_" + pose.Name;
            // Paused, the train and its cab stand still between the frames.
            const auto place = [pose] {
                PauseState = 1;
                CameraYaw = pose.Yaw;
                CameraPitch = pose.Pitch;
                CabEyeLateralShift = pose.LateralShift;
                CabEyeHeightShift = pose.HeightShift;
            };
            shots_.push_back(shot);
            names_.push_back(shot);
            names_.push_back(shot + "_open");
            scenes.push_back({names_[names_.size() - 2].c_str(), 3,
                              [place] {
                                  place();
                                  qb::GlLimitToOpening = LimitAndKeepBox;
                                  Limited = false;
                              },
                              true});
            scenes.push_back({names_.back().c_str(), 1,
                              [this, place, name = std::string(pose.Name)] {
                                  heights_[name] = Limited ? LastBox[3] : ScreenHeight;
                                  place();
                                  qb::GlLimitToOpening = NoLimit;
                              },
                              true});
        }
        ASSERT_TRUE(PrepareProgram());
        ASSERT_EQ(LocomotiveType, type);
        std::map<std::string, Screenshot> pictures = RunScenes(scenes, 40 + 4 * int(std::size(Poses)) + 2);
        for (const std::string& shot : shots_) {
            ASSERT_TRUE(pictures.count(shot) && pictures.count(shot + "_open")) << shot;
            const Screenshot& cut = pictures[shot];
            const Screenshot& open = pictures[shot + "_open"];
            // A blinking lamp may change between the two frames; a cut
            // opening would lose a strip of the world.
            EXPECT_LT(cut.DifferingPixels(open, 0, 0, cut.Width, cut.Height), 400) << shot;
        }
        EXPECT_EQ(ErrorsLog(), "");
    }

    std::vector<std::string> shots_;
    std::deque<std::string> names_;  // the scenes' picture names, which stay put
    std::map<std::string, int> heights_;
};

TEST_F(WindowLimitScreen, Chs4CutsTheWorldToItsWindowsWithoutLosingAPixel) {
    CompareWithAndWithoutTheLimit("chs4", 523);
    if (IsSkipped()) return;
    EXPECT_LT(heights_["ahead"], ScreenHeight * 3 / 4) << "the world was not cut from the seat";
    EXPECT_EQ(heights_["leaning_out"], ScreenHeight) << "the world was cut with the eye out of the cab";
}

TEST_F(WindowLimitScreen, Chs8CutsTheWorldToItsWindowsWithoutLosingAPixel) {
    CompareWithAndWithoutTheLimit("chs8", 812);
    if (IsSkipped()) return;
    EXPECT_LT(heights_["ahead"], ScreenHeight * 3 / 4) << "the world was not cut from the seat";
    EXPECT_EQ(heights_["leaning_out"], ScreenHeight) << "the world was cut with the eye out of the cab";
}

}  // namespace
