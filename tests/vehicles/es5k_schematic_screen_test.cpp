// The 2ES5K's two schematic sheets drawn by the real engine over their one
// generated picture, on the test display, registered here as the unit's
// loader registers them (sheet 2 over sheet 1's picture). Screenshots are
// kept under the build folder (artefacts/) for a person to look at: both
// sheets whole, and the top of sheet 1 at full size with the section
// switches off and on.
#include <GL/gl.h>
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
#include "vehicles/es5k/es5k.h"

namespace {

namespace fs = std::filesystem;

using namespace schematic_shots;

std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) { schematic_shots::Capture(Shots, "es5k_", name); }
const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

constexpr int32_t SectionSwitches[] = {19111, 19121, 19131, 19112, 19122, 19132};

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    es5k_BuildSchematic();
    AddSchematicSheet("data\\2es5k\\2es5k_cu.bmp", "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSection(2, 150601, 20101, 5760000, 0, 0);
    AddSection(2, 150602, 20102, 5760000, 0, 0);
    for (int s : {1, 2}) LocoSections[static_cast<std::size_t>(s)].BatteryCharge = 5760000;
    for (int32_t id : SectionSwitches) AddCabControl(id, 0, 0, -2, 0, 0, 0, 1.0f);
    // The main switches stand open: no contact line reaches the chargers.
    SetElementClosed(3451, 0);
    SetElementClosed(3452, 0);
    // The contacts take their controls' positions in the first step.
    for (int i = 0; i < 4; ++i) StepCircuits();
}

void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    if (Frame == 2) ShowPage(1, 1.0f, 0, 0);
    if (Frame == 5) {
        Capture("sheet1_switches_off");
        for (int32_t id : SectionSwitches) FindCabControl(id)->Position = 1;
        for (int i = 0; i < 4; ++i) StepCircuits();
    }
    if (Frame == 8) {
        Capture("sheet1_switches_on");
        ShowPage(1, FitScale(1), 0, 0);
    }
    if (Frame == 11) {
        Capture("sheet1_whole");
        ShowPage(2, FitScale(2), 0, 0);
    }
    if (Frame == 14) Capture("sheet2_whole");
}

void Process() {}
void Free() {}

using Es5kSchematicScreen = SchematicScreenTest;

TEST_F(Es5kSchematicScreen, BothSheetsShowTheirWiring) {
    ASSERT_TRUE(fs::exists("data/2es5k/2es5k_cu.bmp")) << "the assets step paints the sheet";
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 16, .Draw = Draw, .Process = Process, .Init = Init, .Free = Free, .Width = Width,
               .Height = Height, .Depth = 32, .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 2);
    EXPECT_EQ(SchematicSheets[2].Picture, SchematicSheets[1].Picture) << "sheet 2 is drawn over sheet 1's picture";
    EXPECT_GE(SchematicSheets[1].Width, 2677);
    EXPECT_GE(SchematicSheets[1].Height, 2114);
    for (const char* name : {"sheet1_whole", "sheet2_whole"}) {
        const Shot* shot = FindShot(name);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_GT(InkPixels(*shot), Width * Height / 200) << name << ": the sheet's wiring";
    }
    const Shot* off = FindShot("sheet1_switches_off");
    const Shot* on = FindShot("sheet1_switches_on");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_GT(LivePixels(*on), LivePixels(*off) + 2000) << "the battery buses and the wires they feed light up";
}

}  // namespace
