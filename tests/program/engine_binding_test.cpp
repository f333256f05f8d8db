/*
 * Checks how the program loads the engine library and drives it. A bad library is refused with
 * exactly one error box of a fixed caption and text, the good library exposes every procedure that
 * QB_PROCS names, and the WeakComputer setting picks between two library files. RunEngine is
 * checked to make its set-up calls in a fixed order, with values taken from the settings. SetUp
 * sends error boxes into boxes_ instead of the screen, and TearDown removes that sink and clears
 * the bound procedures and the library handle, so a test never inherits the previous test's
 * binding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "program/engine_binding.h"
#include "program/program.h"
#include "program/reset.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

namespace {

struct Box {
    std::string caption, text;
};

class EngineBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        boxes_.clear();
        SetErrorBoxSink([this](const std::string& caption, const std::string& text) {
            boxes_.push_back({caption, text});
        });
    }
    void TearDown() override {
        SetErrorBoxSink(nullptr);
        ClearEngineProcedures();
        EngineLibraryHandle = nullptr;
    }
    std::vector<Box> boxes_;
};

}  // namespace

TEST_F(EngineBindingTest, RefusesBadLibrariesWithTheirMessages) {
    // The file is written beside the executable so LoadEngine finds it and then fails on its
    // content, which gives the unknown-reason message and not the not-found one.
    std::string garbage = ExecutableFolder() + "/garbage_engine.so";
    std::ofstream(garbage) << "not a library";
    struct Case {
        std::string file;
        std::string text;
    } cases[] = {
        {"Absent.so", "Quenbrix DLL (Absent.so) not found!"},
        {"garbage_engine.so", "Couldn't load Quenbrix DLL for unknown reason!"},
        {"engine_without_version.so", "Corrupted Quenbrix DLL!"},
        {"engine_version1.so", "Application was compiled for Quenbrix version 1.1!\rPlease, upgrade your Quenbrix DLL."},
    };
    // The four cases fail at successive stages: no file, a file that is not a loadable library, a
    // library without DLL_ver, and a DLL_ver that answers 1.
    for (const auto& c : cases) {
        boxes_.clear();
        EXPECT_FALSE(LoadEngine(c.file)) << c.file;
        ASSERT_EQ(boxes_.size(), 1u) << c.file;
        EXPECT_EQ(boxes_[0].caption, "Quenbrix header");
        EXPECT_EQ(boxes_[0].text, c.text);
    }
    std::filesystem::remove(garbage);
}

TEST_F(EngineBindingTest, BindsEveryCalledProcedureOfOurEngine) {
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    EXPECT_TRUE(boxes_.empty());
// QB_PROCS applies the macro once per procedure entry, so every pointer in qb is checked and a
// failure names the procedure.
#define QB_CHECK(ret, name, params, args) EXPECT_NE(reinterpret_cast<void*>(qb::name), nullptr) << #name;
    QB_PROCS(QB_CHECK)
#undef QB_CHECK
    EXPECT_EQ(qb::DLL_ver(), 2);
}

TEST_F(EngineBindingTest, WeakComputerChoosesTheCheaperLibrary) {
    // Any non-zero value, here 1 or 9, picks the _comp library, while 0 or an empty value keeps
    // the full one.
    for (auto [value, want] : {std::pair{"1", "Quenbrix_comp.so"}, {"9", "Quenbrix_comp.so"}, {"0", "Quenbrix.so"},
                               {"", "Quenbrix.so"}}) {
        ParseSettingsLines({std::string("WeakComputer=") + value});
        ApplySettings();
        EXPECT_EQ(ChooseEngineLibrary(), want) << value;
    }
}

TEST_F(EngineBindingTest, SetsTheEngineUpInOrder) {
    InstallFakeEngine();
    ParseSettingsLines({"ScreenWidth=800", "ScreenHeight=600", "ScreenDepth=32", "ScreenFrequency=75",
                        "FullScreen=2", "Vsync=5"});
    ApplySettings();
    RunEngine();
    // RegProcedure is expected four times, and the loop below shows that the first arguments run
    // from 0 to 3, one registration per slot.
    std::vector<std::string> want = {"PleaseNoLogo", "SetViewAngle", "SetCutingPlanes", "SetGameProcessInterval",
                                     "RegProcedure", "RegProcedure", "RegProcedure", "RegProcedure",
                                     "SetEngineInitParametrs", "StartEngine"};
    EXPECT_EQ(FakeCallNames(), want);
    EXPECT_EQ(FakeCallsOf("SetViewAngle")[0].Args, (std::vector<double>{60}));
    // Only the second argument of the call is pinned here.
    EXPECT_EQ(FakeCallsOf("SetCutingPlanes")[0].Args[1], 1500.0);
    EXPECT_EQ(FakeCallsOf("SetGameProcessInterval")[0].Args, (std::vector<double>{25}));
    auto slots = FakeCallsOf("RegProcedure");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[i].Args[0], i);
    // FullScreen=2 is not fullscreen; any non-zero Vsync is vsync.
    EXPECT_EQ(FakeCallsOf("SetEngineInitParametrs")[0].Args, (std::vector<double>{800, 600, 32, 75, 0, 1, 0, 1}));
}
