// The VL80t's four schematic pages drawn by the real engine over their
// generated sheet pictures, on the test display, registered here as the
// unit's loader registers them (pages 2 and 4 over the pictures of 1 and 3).
// Screenshots of every page are kept under the build folder (artefacts/) for
// a person to look at: each page shrunk to the screen, page 3 at full size
// with the control supply off and on, and page 4 with section 2's supply on.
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
#include "vehicles/vl80t/vl80t.h"

namespace {

namespace fs = std::filesystem;

using namespace schematic_shots;

std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) { schematic_shots::Capture(Shots, "vl80t_", name); }
const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

const char* const Pictures[] = {"data\\vl80t\\sch_vl80t_silov.bmp", "data\\vl80t\\sch_vl80t_cu.bmp"};

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    vl80t_BuildSchematic();
    AddSchematicSheet(Pictures[0], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSchematicSheet(Pictures[1], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSection(2, 151131, 181111, 5760000, 0, 0);
    AddSection(2, 151132, 181112, 5760000, 0, 0);
    for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
    for (int32_t id : {2161, 2162, 2235, 2237}) AddCabControl(id, 0, 0, 1, 0, 0, 0, 1.0f);
    // The contacts take their controls' positions in the first step.
    for (int i = 0; i < 4; ++i) StepCircuits();
}

void Switch(int32_t control, int8_t position) {
    FindCabControl(control)->Position = position;
    for (int i = 0; i < 8; ++i) StepCircuits();
}

// One picture every third frame, so each is drawn twice before it is read.
void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    if (Frame == 2) ShowPage(3, 1.0f, 0, 0);
    if (Frame == 5) {
        Capture("page3_supply_off");
        Switch(2161, 1);
        Switch(2235, 1);
        Switch(2237, 1);
    }
    if (Frame == 8) {
        Capture("page3_supply_on");
        Switch(2162, 1);
        ShowPage(4, 1.0f, 0, 0);
    }
    if (Frame == 11) {
        Capture("page4_supply_on");
        ShowPage(1, FitScale(1), 0, 0);
    }
    // Pages 1 to 4 whole, from frame 14 on.
    if (Frame >= 14 && (Frame - 14) % 3 == 0) {
        int page = (Frame - 14) / 3 + 1;
        if (page <= 4) Capture("page" + std::to_string(page) + "_whole");
        if (page < 4) ShowPage(page + 1, FitScale(page + 1), 0, 0);
    }
}

void Process() {}
void Free() {}

using Vl80tSchematicScreen = SchematicScreenTest;

TEST_F(Vl80tSchematicScreen, EveryPageShowsItsWiring) {
    ASSERT_EQ(UnpaintedSheet(Pictures), "") << "the assets step paints the sheets";
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 28, .Draw = Draw, .Process = Process, .Init = Init, .Free = Free, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 4);
    for (int page = 1; page <= 4; ++page) {
        const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
        EXPECT_NE(sheet.Picture, 0) << page;
        const Shot* shot = FindShot("page" + std::to_string(page) + "_whole");
        ASSERT_NE(shot, nullptr) << page;
        EXPECT_GT(InkPixels(*shot), Width * Height / 200) << page << ": the page's wiring and texts";
    }
    EXPECT_EQ(SchematicSheets[2].Picture, SchematicSheets[1].Picture) << "page 2 is drawn over page 1's picture";
    EXPECT_EQ(SchematicSheets[4].Picture, SchematicSheets[3].Picture) << "page 4 is drawn over page 3's picture";
    const Shot* off = FindShot("page3_supply_off");
    const Shot* on = FindShot("page3_supply_on");
    const Shot* second = FindShot("page4_supply_on");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(LivePixels(*on), LivePixels(*off) + 3000) << "the control bus and what it feeds light up";
    EXPECT_GT(LivePixels(*second), 3000) << "section 2's control bus on its own page";
}

}  // namespace
