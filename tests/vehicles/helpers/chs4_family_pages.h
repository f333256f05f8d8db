// The schematic pages of a ChS4 family unit with the ChS4's two sheets,
// drawn by the real engine over their generated pictures on the test
// display. Screenshots of both pages are kept under the build folder
// (artefacts/), for a person to look at: the whole page shrunk to the screen
// and a part of it at full size. The live colours follow the battery breaker.
// Each unit's test names its folder, its builder and the prefix of its
// screenshots.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/circuit_step.h"
#include "platform/cp1251.h"
#include "program/engine_binding.h"
#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "tests/support/engine_run.h"
#include "tests/support/schematic_shots.h"

namespace chs4_family_pages {

using namespace schematic_shots;

struct Unit {
    std::string Folder;       // of the sheet pictures, below data/ ("chs4")
    void (*Build)();          // the unit's schematic, its contacts as at rest
    std::string ShotPrefix;   // of the screenshots' files ("chs4_")
};

// The unit whose pages the engine draws (its procedures take no arguments).
inline Unit Drawn;
inline std::vector<Shot> Shots;
inline int Frame = 0;

inline void Capture(const std::string& name) { schematic_shots::Capture(Shots, Drawn.ShotPrefix, name); }
inline const Shot* FindShot(const std::string& name) { return schematic_shots::FindShot(Shots, name); }

inline void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    Drawn.Build();
    AddSchematicSheet("data\\" + Drawn.Folder + "\\chs4_silov.bmp", "");
    AddSchematicSheet(Utf8ToCp1251("data\\" + Drawn.Folder + "\\chs4_52Е4.bmp"), "");
    AddSection(2, 809, 80312, 5760000, 1, 2);
    LocoSections[1].BatteryCharge = 5760000;
    StepCircuits();
}

// One picture every third frame, so each is drawn twice before it is read.
inline void Draw() {
    ++Frame;
    qb::Begin2D();
    DrawSchematicPage();
    qb::End2D();
    switch (Frame) {
        case 2: ShowPage(1, FitScale(1), 0, 0); break;
        case 5: Capture("page1_whole"); ShowPage(1, 1.0f, -400, 0); break;
        case 8: Capture("page1_detail"); ShowPage(2, FitScale(2), 0, 0); break;
        case 11: Capture("page2_whole"); ShowPage(2, 1.0f, 0, 0); break;
        case 14:
            Capture("page2_battery_off");
            SetElementClosed(8010, 1);
            for (int i = 0; i < 4; ++i) StepCircuits();
            break;
        case 17: Capture("page2_battery_on"); break;
        default: break;
    }
}

// The unit's pages drawn and shot: both sheets loaded, each shot showing
// the wiring and its texts, and the control bus lit once the battery
// breaker closes.
inline void ExpectPagesAndLiveColours(const Unit& unit) {
    namespace fs = std::filesystem;
    Drawn = unit;
    Shots.clear();
    Frame = 0;
    ASSERT_TRUE(fs::exists(fs::u8path("data/" + unit.Folder + "/chs4_silov.bmp")))
        << "the assets step paints the sheets";
    ASSERT_TRUE(fs::exists(fs::u8path("data/" + unit.Folder + "/chs4_52Е4.bmp")));
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    RunEngine({.Frames = 19, .Draw = Draw, .Init = Init, .Width = Width, .Height = Height, .Depth = 32,
               .Frequency = 60});

    ASSERT_EQ(SchematicSheetCount, 2);
    for (int page : {1, 2}) {
        const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
        EXPECT_NE(sheet.Picture, 0) << page;
        EXPECT_GT(sheet.Width, 1000) << page;
    }
    for (const char* name : {"page1_whole", "page1_detail", "page2_whole", "page2_battery_off", "page2_battery_on"}) {
        const Shot* shot = FindShot(name);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_GT(InkPixels(*shot), Width * Height / 100) << name << ": the page's wiring and texts";
    }
    const Shot* off = FindShot("page2_battery_off");
    const Shot* on = FindShot("page2_battery_on");
    // With the breaker open only the battery itself is live.
    EXPECT_GT(LivePixels(*on), LivePixels(*off) + 3000) << "the control bus and what it feeds light up";
}

}  // namespace chs4_family_pages
