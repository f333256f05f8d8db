// Every vehicle on the shipped settings with only its type code changed, as
// a user who tries another vehicle first does: nothing goes on the
// missing-file list, "errors.log" stays empty, and the shipped number's
// folder holds every model and picture the vehicle asks for there (the
// engine's loads of the vehicle's own files list nothing when they fail).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/dispatch.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"
#include "tests/vehicles/helpers/drive.h"
#include "tests/vehicles/helpers/readme_steps.h"

namespace {

TEST(ShippedSettings, EveryTypeCodeFindsEveryFileItLoads) {
    const auto& units = BuiltVehicleUnits();
    EXPECT_EQ(units.size(), 15u);
    for (const auto& [typeCode, roles] : units) {
        SCOPED_TRACE(std::string(roles.Unit) + " (LocomotiveType=" + std::to_string(typeCode) + ")");
        readme_steps::Block shipped;
        shipped.Settings = {"LocomotiveType=" + std::to_string(typeCode)};
        drive::Run run;
        run.Name = roles.Unit;
        run.Settings = readme_steps::SettingsOf(shipped);
        // A second of ticks and frames: what a cab loads as it is first
        // drawn is asked for too.
        run.Script = {{"a second on the shipped settings", {}, 1.0}};
        // The files the engine is asked to load, gathered after every tick
        // (the drive drops the engine's calls as it goes).
        auto asked = std::make_shared<std::set<std::string>>();
        run.EveryTick = [asked] {
            for (const char* load : {"LoadModel", "LoadTextureFromFile", "LoadTGATexture"})
                for (const FakeCall& call : FakeCallsOf(load))
                    if (!call.Text.empty()) asked->insert(call.Text);
        };
        drive::WorkFolder folder(std::string("shipped_") + roles.Unit);
        const drive::Result result = drive::Drive(run, drive::Steps::Inline);

        EXPECT_THAT(result.MissingFiles, testing::IsEmpty());
        EXPECT_EQ(result.ErrorsLog.find_first_not_of("\r\n"), std::string::npos) << result.ErrorsLog;
        // The number's folder: every file the vehicle asks for there.
        const std::string folderPart = "\\" + readme_steps::SettingOf(shipped, "LocNum") + "\\";
        std::vector<std::string> absent;
        int fromFolder = 0;
        for (const std::string& file : *asked) {
            if (file.find(folderPart) == std::string::npos) continue;
            ++fromFolder;
            if (!FileIsReadable(file)) absent.push_back(file);
        }
        EXPECT_THAT(absent, testing::IsEmpty());
        EXPECT_GT(fromFolder, 0) << "nothing was loaded from the number's folder";
    }
}

}  // namespace
