// The ChS4t's three schematic pages drawn by the real engine over their
// generated sheet pictures, on the test display, registered as the unit's
// loader registers them. Screenshots are kept under the build folder
// (artefacts/) for a person to look at: each page whole, shrunk to the
// screen, and page 2 at full size with the battery switch off and on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "dynamics/cab_controls.h"
#include "program/engine_binding.h"
#include "program/reset.h"
#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/engine_run.h"
#include "tests/support/schematic_shots.h"
#include "vehicles/chs4t/chs4t.h"

namespace {

namespace fs = std::filesystem;

using namespace schematic_shots;

std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) { schematic_shots::Capture(Shots, "chs4t_", name); }
const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

const char* const Pictures[] = {"data\\chs4t\\sch_chs4t_silov.bmp", "data\\chs4t\\sch_chs4t_cu.bmp",
                                "data\\chs4t\\sch_pum.bmp"};

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    chs4t_BuildSchematic();
    SetElementClosed(6, 0);
    for (const char* picture : Pictures) AddSchematicSheet(picture, "");
    AddSection(2, 820, 2716, 5760000, 1, 2);
    LocoSections[1].BatteryCharge = 5760000;
    // The battery switch off, the disconnectors and the changeover on.
    for (int32_t id : {807, 31, 32, 201, 35, 36}) AddCabControl(id, 0, 0, 2, 0, 0, 0, 1.0f);
    for (int32_t id : {31, 32, 201, 35, 36}) FindCabControl(id)->Position = 1;
    StepCircuits();
}

// One picture every third frame, so each is drawn twice before it is read.
void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    if (Frame == 2) ShowPage(2, 1.0f, 0, 0);
    if (Frame == 5) {
        Capture("page2_battery_off");
        FindCabControl(807)->Position = 2;
        for (int i = 0; i < 4; ++i) StepCircuits();
    }
    if (Frame == 8) {
        Capture("page2_battery_on");
        ShowPage(1, FitScale(1), 0, 0);
    }
    // Pages 1 to 3 whole, from frame 11 on.
    if (Frame >= 11 && (Frame - 11) % 3 == 0) {
        int page = (Frame - 11) / 3 + 1;
        if (page <= 3) Capture("page" + std::to_string(page) + "_whole");
        if (page < 3) ShowPage(page + 1, FitScale(page + 1), 0, 0);
    }
}

void Process() {}
void Free() {}

using Chs4tSchematicScreen = SchematicScreenTest;

TEST_F(Chs4tSchematicScreen, EveryPageShowsItsWiring) {
    ASSERT_EQ(UnpaintedSheet(Pictures), "") << "the assets step paints the sheets";
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 20, .Draw = Draw, .Process = Process, .Init = Init, .Free = Free, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 3);
    for (int page = 1; page <= 3; ++page) {
        const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
        EXPECT_NE(sheet.Picture, 0) << page;
        EXPECT_GT(sheet.Width, 900) << page;
        const Shot* shot = FindShot("page" + std::to_string(page) + "_whole");
        ASSERT_NE(shot, nullptr) << page;
        EXPECT_GT(InkPixels(*shot), Width * Height / 200) << page << ": the page's wiring";
    }
    const Shot* off = FindShot("page2_battery_off");
    const Shot* on = FindShot("page2_battery_on");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_GT(LivePixels(*on), LivePixels(*off) + 3000) << "the control buses and what they feed light up";
}

}  // namespace
