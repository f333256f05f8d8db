// The ChS4 KVR's schematic pages drawn by the real engine over their generated
// sheet pictures, on the test display. Screenshots of both pages are kept
// under the build folder (artefacts/), for a person to look at: the whole
// page shrunk to the screen and a part of it at full size. The live colours
// follow the battery breaker.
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
#include "vehicles/chs4kvr/chs4kvr.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 1024;

struct Shot {
    std::string Name;
    std::vector<unsigned char> Rgb;  // top row first
};
std::vector<Shot> Shots;
int Frame = 0;

void Capture(const std::string& name) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Shot shot{name, std::vector<unsigned char>(static_cast<std::size_t>(Width) * Height * 3)};
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < 3; ++c)
                shot.Rgb[(static_cast<std::size_t>(y) * Width + x) * 3 + c] =
                    rgba[(static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4 + c];
    fs::path folder = fs::path(CABSIM_BINARY_DIR) / "artefacts";
    fs::create_directories(folder);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(shot.Rgb.data(), Width, Height, 24, Width * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    IMG_SavePNG(surface, (folder / ("chs4kvr_" + name + ".png")).string().c_str());
    SDL_FreeSurface(surface);
    Shots.push_back(std::move(shot));
}

const Shot* FindShot(const std::string& name) {
    for (const Shot& shot : Shots)
        if (shot.Name == name) return &shot;
    return nullptr;
}

// Pixels of a live colour (supply blue, current red, return green).
int LivePixels(const Shot& shot) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < shot.Rgb.size(); i += 3) {
        int r = shot.Rgb[i], g = shot.Rgb[i + 1], b = shot.Rgb[i + 2];
        if ((b > 200 && r < 120 && g < 120) || (r > 200 && g < 60 && b < 60) || (g > 140 && r < 60 && b < 60)) ++n;
    }
    return n;
}

// Pixels that are not the sheet's paper.
int InkPixels(const Shot& shot) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < shot.Rgb.size(); i += 3)
        if (shot.Rgb[i] < 200 || shot.Rgb[i + 1] < 200 || shot.Rgb[i + 2] < 200) ++n;
    return n;
}

void ShowPage(int page, float scale, int16_t x, int16_t y) {
    SchematicPage = page;
    SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
    sheet.Scale = scale;
    sheet.X = x;
    sheet.Y = y;
}

float FitScale(int page) {
    const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
    return std::min(static_cast<float>(Width) / sheet.Width, static_cast<float>(Height) / sheet.Height);
}

void Init() {
    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    AddSupplyAndReturnElements();
    chs4kvr_BuildSchematic();
    SetElementClosed(6, 0);
    // The wheelsets keep their overload contacts open while the motors are
    // idle.
    for (int32_t overload : {250112, 260112, 270112, 270212, 260212, 250212}) SetElementClosed(overload, 0);
    // The logic's contacts of a tap changer at zero and an open main switch.
    SetElementClosed(1511910, 0);
    SetElementClosed(656, 0);
    AddSchematicSheet("data\\chs4kvr\\chs4_silov.bmp", "");
    AddSchematicSheet("data\\chs4kvr\\chs4_52Е4.bmp"_cp, "");
    AddSection(2, 809, 80312, 5760000, 1, 2);
    LocoSections[1].BatteryCharge = 5760000;
    StepCircuits();
}

// One picture every third frame, so each is drawn twice before it is read.
void Draw() {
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

void Process() {}
void Free() {}

class Chs4KvrSchematicScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = fs::current_path();
        fs::current_path(fs::path(CABSIM_SOURCE_DIR) / "data");
        ResetAllState();
        ScreenWidth = Width;
        ScreenHeight = Height;
    }
    void TearDown() override {
        if (previous_.empty()) return;
        fs::current_path(previous_);
        ResetAllState();
    }
    fs::path previous_;
};

TEST_F(Chs4KvrSchematicScreen, PagesShowTheirWiringAndItsLiveColours) {
    ASSERT_TRUE(fs::exists(fs::u8path("data/chs4kvr/chs4_silov.bmp"))) << "the assets step paints the sheets";
    ASSERT_TRUE(fs::exists(fs::u8path("data/chs4kvr/chs4_52Е4.bmp")));
    ASSERT_TRUE(LoadEngine("Quenbrix.so"));
    BindDirectGlProcedures();
    ::setenv("QUENBRIX_FRAMES", "19", 1);
    qb::PleaseNoLogo();
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, Draw);
    qb::RegProcedure(1, Process);
    qb::RegProcedure(2, Init);
    qb::RegProcedure(3, Free);
    qb::SetEngineInitParametrs(Width, Height, 32, 60, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");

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

}  // namespace
