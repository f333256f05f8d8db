// The VL82m's four schematic pages drawn by the real engine over their
// generated sheet pictures, on the test display, registered here as the
// unit's loader registers them (page 2 over page 1's picture, page 4 over
// page 3's). Screenshots are kept under the build folder (artefacts/) for a
// person to look at: every page shrunk to the screen, and the control pages
// at full size with the batteries off and on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "dynamics/cab_controls.h"
#include "platform/cp1251.h"
#include "program/engine_binding.h"
#include "program/reset.h"
#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/engine_run.h"
#include "tests/support/schematic_shots.h"
#include "vehicles/vl82/vl82.h"

namespace {

namespace fs = std::filesystem;

using namespace schematic_shots;

std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) { schematic_shots::Capture(Shots, "vl82_", name); }
const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

const char* const Pictures[] = {"data\\vl82\\sch_silov.bmp", "data\\vl82\\sch_cu.bmp"};

void Batteries(float share) {
    for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000 * share;
    for (int i = 0; i < 4; ++i) StepCircuits();
}

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    LocoEquipmentVariant = 1;
    vl82_BuildSchematic();
    AddSchematicSheet(Pictures[0], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSchematicSheet(Pictures[1], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSection(1, 15011, 142101, 5760000, 11, 0);
    AddSection(2, 15012, 142102, 5760000, 12, 0);
    AddCabControl(15011, 1, 0, 1, 0, 0, 0, 1.0f);
    AddCabControl(15012, 1, 0, 1, 0, 0, 0, 1.0f);
    Batteries(0.0f);
}

// One picture every third frame, so each is drawn twice before it is read.
void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    if (Frame == 2) ShowPage(3, 1.0f, 0, 0);
    if (Frame == 5) {
        Capture("page3_batteries_off");
        ShowPage(4, 1.0f, 0, 0);
    }
    if (Frame == 8) {
        Capture("page4_batteries_off");
        Batteries(1.0f);
        ShowPage(3, 1.0f, 0, 0);
    }
    if (Frame == 11) {
        Capture("page3_batteries_on");
        ShowPage(4, 1.0f, 0, 0);
    }
    if (Frame == 14) {
        Capture("page4_batteries_on");
        ShowPage(1, FitScale(1), 0, 0);
    }
    // Pages 1 to 4 whole, from frame 17 on.
    if (Frame >= 17 && (Frame - 17) % 3 == 0) {
        int page = (Frame - 17) / 3 + 1;
        if (page <= 4) Capture("page" + std::to_string(page) + "_whole");
        if (page < 4) ShowPage(page + 1, FitScale(page + 1), 0, 0);
    }
}

void Process() {}
void Free() {}

using Vl82SchematicScreen = SchematicScreenTest;

TEST_F(Vl82SchematicScreen, EveryPageShowsItsWiring) {
    ASSERT_EQ(UnpaintedSheet(Pictures), "") << "the assets step paints the sheets";
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 32, .Draw = Draw, .Process = Process, .Init = Init, .Free = Free, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 4);
    for (int page = 1; page <= 4; ++page) {
        const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
        EXPECT_NE(sheet.Picture, 0) << page;
        EXPECT_GT(sheet.Width, 1000) << page;
        const Shot* shot = FindShot("page" + std::to_string(page) + "_whole");
        ASSERT_NE(shot, nullptr) << page;
        EXPECT_GT(InkPixels(*shot), Width * Height / 200) << page << ": the page's wiring";
    }
    EXPECT_EQ(SchematicSheets[2].Picture, SchematicSheets[1].Picture) << "page 2 is drawn over page 1's picture";
    EXPECT_EQ(SchematicSheets[4].Picture, SchematicSheets[3].Picture) << "page 4 is drawn over page 3's picture";
    for (int page : {3, 4}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Shot* off = FindShot("page" + std::to_string(page) + "_batteries_off");
        const Shot* on = FindShot("page" + std::to_string(page) + "_batteries_on");
        ASSERT_NE(off, nullptr);
        ASSERT_NE(on, nullptr);
        EXPECT_GT(LivePixels(*on), LivePixels(*off) + 2000) << "the battery buses and what they feed light up";
    }
}

}  // namespace
