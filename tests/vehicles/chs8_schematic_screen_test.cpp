// The ChS8's eight schematic pages drawn by the real engine over their
// generated sheet pictures, on the test display, registered here as the
// unit's loader registers them (page 8 over page 7's picture). Screenshots
// of every page are kept under the build folder (artefacts/) for a person to
// look at: the whole page shrunk to the screen, and page 1 at full size with
// the batteries off and on.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "platform/cp1251.h"
#include "program/engine_binding.h"
#include "program/reset.h"
#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "dynamics/cab_controls.h"
#include "vehicles/chs8/chs8.h"
#include "tests/support/engine_run.h"
#include "tests/support/schematic_shots.h"

namespace {

namespace fs = std::filesystem;

using namespace schematic_shots;

std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) { schematic_shots::Capture(Shots, "chs8_", name); }
const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

const char* const Pictures[] = {"data\\chs8\\sch_ab_osv.bmp",  "data\\chs8\\sch_gv_380.bmp",
                                "data\\chs8\\sch_revers.bmp",  "data\\chs8\\sch_blok850.bmp",
                                "data\\chs8\\sch_nabor.bmp",   "data\\chs8\\sch_vspommash.bmp",
                                "data\\chs8\\sch_silov.bmp"};

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    chs8_BuildSchematic();
    for (int page = 1; page <= 6; ++page) AddSchematicSheet(Pictures[page - 1], "");
    AddSchematicSheet(Pictures[6], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSection(1, 8021, 8211, 5760000, 11, 12);
    AddSection(2, 8022, 8061, 5760000, 11, 12);
    for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
    AddCabControl(8071, 0, 0, 2, 0, 0, 0, 1.0f);
    AddCabControl(8072, 0, 0, 2, 0, 0, 0, 1.0f);
    StepCircuits();
}

// One picture every third frame, so each is drawn twice before it is read.
void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    if (Frame == 2) ShowPage(1, 1.0f, 0, 0);
    if (Frame == 5) {
        Capture("page1_batteries_off");
        FindCabControl(8071)->Position = 1;
        FindCabControl(8072)->Position = 1;
        for (int i = 0; i < 4; ++i) StepCircuits();
    }
    if (Frame == 8) {
        Capture("page1_batteries_on");
        ShowPage(1, FitScale(1), 0, 0);
    }
    // Pages 1 to 8 whole, from frame 11 on.
    if (Frame >= 11 && (Frame - 11) % 3 == 0) {
        int page = (Frame - 11) / 3 + 1;
        if (page <= 8) Capture("page" + std::to_string(page) + "_whole");
        if (page < 8) ShowPage(page + 1, FitScale(page + 1), 0, 0);
    }
}

void Process() {}
void Free() {}

using Chs8SchematicScreen = SchematicScreenTest;

TEST_F(Chs8SchematicScreen, EveryPageShowsItsWiring) {
    ASSERT_EQ(UnpaintedSheet(Pictures), "") << "the assets step paints the sheets";
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 38, .Draw = Draw, .Process = Process, .Init = Init, .Free = Free, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 8);
    for (int page = 1; page <= 8; ++page) {
        const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
        EXPECT_NE(sheet.Picture, 0) << page;
        EXPECT_GT(sheet.Width, 1000) << page;
        const Shot* shot = FindShot("page" + std::to_string(page) + "_whole");
        ASSERT_NE(shot, nullptr) << page;
        EXPECT_GT(InkPixels(*shot), Width * Height / 200) << page << ": the page's wiring and texts";
    }
    EXPECT_EQ(SchematicSheets[8].Picture, SchematicSheets[7].Picture) << "page 8 is drawn over page 7's picture";
    const Shot* off = FindShot("page1_batteries_off");
    const Shot* on = FindShot("page1_batteries_on");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_GT(LivePixels(*on), LivePixels(*off) + 3000) << "the battery bus and what it feeds light up";
}

}  // namespace
