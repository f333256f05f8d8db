/*
 * Covers how resource lists fill their 1-based slot arrays: shared and locomotive models and
 * textures, the missing-file list, and schematic sheets and labels. Each test starts from reset
 * program state with the recording engine installed, calls the Add or Free procedures, and then
 * checks the counts, the slot ids and the engine calls that were logged. A slot that fails to load
 * keeps its place with id 0, so later slots keep their numbers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// The working folder is changed in each test, so a test that depends on it must not run in
// parallel with other code that uses relative paths.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixture paths are relative to the tests folder, as under CTest.
        ASSERT_EQ(::chdir((std::string(CABSIM_SOURCE_DIR) + "/tests").c_str()), 0);
        // Program state is reset first. InstallFakeEngine then clears the call log and anything an
        // earlier test set on Fake, such as failing files, sizes or the next id.
        ResetAllState();
        InstallFakeEngine();
    }
};

}  // namespace

// An empty name and a missing file both leave a zero slot, and only the missing file produces a
// message. The two adds of the same path produce one message, because the list drops duplicates.
TEST_F(ResourcesTest, SharedModelsReportMissingFilesOnce) {
    AddResModel("");
    AddResModel("data\\nowhere\\gone.vkx");
    AddResModel("data\\nowhere\\gone.vkx");
    // Found regardless of the case the program writes the name in.
    AddResModel("FIXTURES\\program\\cube.vkx");

    // All four adds take a slot, including those that loaded nothing, so the count is 4 and the
    // slots run from 1 to 4.
    ASSERT_EQ(ResModelCount, 4);
    EXPECT_EQ(ResModels[1], 0);
    EXPECT_EQ(ResModels[2], 0);
    EXPECT_EQ(ResModels[3], 0);
    EXPECT_NE(ResModels[4], 0);
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_EQ(MissingFiles[1], "Res model file not found data\\nowhere\\gone.vkx");
    auto loads = FakeCallsOf("LoadModel");
    ASSERT_EQ(loads.size(), 1u);
    // The engine receives the name as the program wrote it, in capitals, not the name as it lies
    // on disk.
    EXPECT_EQ(loads[0].Text, "FIXTURES\\program\\cube.vkx");
}

// Only a lowercase ".tga" ending goes to LoadTGATexture. "TGA", other endings and names too short
// to have an ending go to LoadTextureFromFile, and an empty name reaches no loader.
TEST_F(ResourcesTest, TexturesGoToTheLoaderOfTheirFileType) {
    struct Case {
        const char* name;
        const char* file;
        const char* loader;  // nullptr: no engine call
    } cases[] = {
        {"lowercase tga", "data\\sky.tga", "LoadTGATexture"},
        {"uppercase TGA", "data\\sky.TGA", "LoadTextureFromFile"},
        {"bmp", "data\\pult.bmp", "LoadTextureFromFile"},
        {"two characters", "tg", "LoadTextureFromFile"},
        {"empty name", "", nullptr},
    };
    for (const auto& c : cases) {
        ClearFakeCalls();
        AddLocoTexture(c.file, 0xFF0000);
        auto names = FakeCallNames();
        if (!c.loader) {
            EXPECT_TRUE(names.empty()) << c.name;
            // The slot is still counted for an empty name, so the newest slot is the one at
            // LocoTextureCount, and it holds 0.
            EXPECT_EQ(LocoTextures[LocoTextureCount], 0) << c.name;
            continue;
        }
        ASSERT_EQ(names.size(), 1u) << c.name;
        EXPECT_EQ(names[0], c.loader) << c.name;
        EXPECT_NE(LocoTextures[LocoTextureCount], 0) << c.name;
        // The text is recorded apart; the numbers are option, colour (TGA: id out, option).
        auto call = Fake.Calls[0];
        EXPECT_EQ(call.Text, c.file) << c.name;
        // The arguments are checked only for LoadTextureFromFile, because LoadTGATexture's id
        // pointer is logged as 0.0.
        if (names[0] == "LoadTextureFromFile") {
            EXPECT_EQ(call.Args, (std::vector<double>{0, 0xFF0000})) << c.name;
        }
    }
}

// A file listed in FailingFiles gets 0 from the engine. The slot keeps that 0, and no missing-file
// message is added, unlike the not-found case.
TEST_F(ResourcesTest, FailedLoadsKeepTheirSlotWithoutAMessage) {
    Fake.FailingFiles = {"data\\bad.bmp", "data\\bad.vkx"};
    AddResTexture("data\\bad.bmp", -1);
    AddResTexture("data\\good.bmp", -1);
    AddLocoModel("data\\bad.vkx");
    AddLocoModel("");
    AddLocoModel("data\\good.vkx");

    EXPECT_EQ(ResTextureCount, 2);
    EXPECT_EQ(ResTextures[1], 0);
    EXPECT_NE(ResTextures[2], 0);
    EXPECT_EQ(LocoModelCount, 3);
    EXPECT_EQ(LocoModels[1], 0);
    EXPECT_EQ(LocoModels[2], 0);
    EXPECT_NE(LocoModels[3], 0);
    // The empty name is skipped before the engine is called, so only the bad and the good model
    // reach LoadModel.
    EXPECT_EQ(FakeCallsOf("LoadModel").size(), 2u);
    EXPECT_EQ(MissingFileCount, 0);
}

// The cap is MaxMissingFiles, which the count check below shows is 100. Once the list is full, a
// repeat, a new message and one that differs only in case are all left out.
TEST_F(ResourcesTest, MissingFileListKeepsTheFirstHundredDistinctMessages) {
    for (int i = 1; i <= MaxMissingFiles; ++i) AddMissingFile("missing " + std::to_string(i));
    AddMissingFile("missing 7");
    AddMissingFile("missing 101");
    AddMissingFile("MISSING 1");

    EXPECT_EQ(MissingFileCount, 100);
    EXPECT_EQ(MissingFiles[1], "missing 1");
    EXPECT_EQ(MissingFiles[100], "missing 100");
    for (int i = 1; i <= MissingFileCount; ++i) EXPECT_NE(MissingFiles[i], "missing 101");
}

// Only the shared textures are freed, in slot order. The failed slot 2 is passed as 0, and the
// locomotive texture is not passed.
TEST_F(ResourcesTest, FreeResTexturesReleasesEverySharedSlotInOrder) {
    Fake.FailingFiles = {"b.bmp"};
    AddResTexture("a.bmp", -1);
    AddResTexture("b.bmp", -1);
    AddResTexture("c.bmp", -1);
    AddLocoTexture("d.bmp", -1);
    // Only the calls made by the free step should remain in the log.
    ClearFakeCalls();
    FreeResTextures();

    auto frees = FakeCallsOf("FreeTexture");
    ASSERT_EQ(frees.size(), 3u);
    EXPECT_EQ(frees[0].Args[0], ResTextures[1]);
    EXPECT_EQ(frees[1].Args[0], 0.0);
    EXPECT_EQ(frees[2].Args[0], ResTextures[3]);
}

// A sheet's width and height come from its picture, its view starts at 0,0 with scale 1, and its
// title is cut to 25 characters. A sheet with no picture name takes the picture and size of the
// sheet before it.
TEST_F(ResourcesTest, SchematicSheetsTakeTheirPictureSizeAndInheritAnEmptyPicture) {
    Fake.TextureSizes["shema1.bmp"] = {1400, 900};
    AddSchematicSheet("shema1.bmp", "Power circuits of the first section");
    AddSchematicSheet("", "Control");

    ASSERT_EQ(SchematicSheetCount, 2);
    const SchematicSheet& first = SchematicSheets[1];
    EXPECT_NE(first.Picture, 0);
    EXPECT_EQ(first.Width, 1400);
    EXPECT_EQ(first.Height, 900);
    EXPECT_EQ(first.X, 0);
    EXPECT_EQ(first.Y, 0);
    EXPECT_FLOAT_EQ(first.Scale, 1.0f);
    // "Power circuits of the fir" is the first 25 characters of the title.
    EXPECT_EQ(first.Title, "Power circuits of the fir");
    const SchematicSheet& second = SchematicSheets[2];
    EXPECT_EQ(second.Picture, first.Picture);
    EXPECT_EQ(second.Width, 1400);
    EXPECT_EQ(second.Height, 900);
    EXPECT_EQ(second.Title, "Control");

    // The second sheet reuses the loaded picture, so only one load is made.
    auto loads = FakeCallsOf("LoadTextureFromFile");
    ASSERT_EQ(loads.size(), 1u);
    // Only the size is read before the page is first shown.
    EXPECT_EQ(loads[0].Args[0], double(QbPixelsWhenFirstDrawn));
    EXPECT_EQ(loads[0].Args[1], -1.0);  // no transparent colour
}

// With no earlier sheet to take from, the first blank sheet gets picture 0 and width 0 without
// asking the engine for texture info.
TEST_F(ResourcesTest, FirstSheetWithoutAPictureIsEmpty) {
    AddSchematicSheet("", "blank");
    EXPECT_EQ(SchematicSheets[1].Picture, 0);
    EXPECT_EQ(SchematicSheets[1].Width, 0);
    EXPECT_TRUE(FakeCallsOf("GetTextureInfo").empty());
}

TEST_F(ResourcesTest, SchematicLabelsAreCutToTwentyFiveCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::string stored;
    } cases[] = {
        {"30 characters", std::string(25, 'a') + "bbbbb", std::string(25, 'a')},
        {"exactly 25", std::string(25, 'c'), std::string(25, 'c')},
        {"short", "QS1", "QS1"},
        {"empty", "", ""},
        // One byte per letter in the program's code page.
        {"30 Cyrillic letters", "Реле перегрузки тяговых двиг"_cp + "ат"_cp, "Реле перегрузки тяговых д"_cp},
    };
    // All five labels share the same page and rectangle, so only the text differs between the
    // cases.
    for (const auto& c : cases) AddSchematicLabel(2, 10, 20, 110, 40, c.text);
    ASSERT_EQ(SchematicLabelCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SchematicLabels[i + 1].Text, cases[i].stored) << cases[i].name;
    const SchematicLabel& label = SchematicLabels[1];
    EXPECT_EQ(label.Page, 2);
    EXPECT_EQ(label.X1, 10);
    EXPECT_EQ(label.Y1, 20);
    EXPECT_EQ(label.X2, 110);
    EXPECT_EQ(label.Y2, 40);
}
