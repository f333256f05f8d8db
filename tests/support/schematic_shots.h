// Screenshots of schematic pages for the vehicles' schematic screen tests:
// the frame read back and kept as a PNG file under the build folder
// (artefacts/), the pixels of live colours and of ink counted, and a page
// shown at a scale and place.
#pragma once

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program/reset.h"
#include "render/schematic_page.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"

namespace schematic_shots {

constexpr int Width = 1280;
constexpr int Height = 1024;

struct Shot {
    std::string Name;
    std::vector<unsigned char> Rgb;  // top row first
};

// Reads the frame drawn so far into the list, and keeps it as
// artefacts/<filePrefix><name>.png.
inline void Capture(std::vector<Shot>& shots, const std::string& filePrefix, const std::string& name) {
    namespace fs = std::filesystem;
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
    IMG_SavePNG(surface, (folder / (filePrefix + name + ".png")).string().c_str());
    SDL_FreeSurface(surface);
    shots.push_back(std::move(shot));
}

inline const Shot* FindShot(const std::vector<Shot>& shots, const std::string& name) {
    for (const Shot& shot : shots)
        if (shot.Name == name) return &shot;
    return nullptr;
}

// Pixels of a live colour (supply blue, current red, return green).
inline int LivePixels(const Shot& shot) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < shot.Rgb.size(); i += 3) {
        int r = shot.Rgb[i], g = shot.Rgb[i + 1], b = shot.Rgb[i + 2];
        if ((b > 200 && r < 120 && g < 120) || (r > 200 && g < 60 && b < 60) || (g > 140 && r < 60 && b < 60)) ++n;
    }
    return n;
}

// Pixels that are not the sheet's paper.
inline int InkPixels(const Shot& shot) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < shot.Rgb.size(); i += 3)
        if (shot.Rgb[i] < 200 || shot.Rgb[i + 1] < 200 || shot.Rgb[i + 2] < 200) ++n;
    return n;
}

inline void ShowPage(int page, float scale, int16_t x, int16_t y) {
    SchematicPage = page;
    SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
    sheet.Scale = scale;
    sheet.X = x;
    sheet.Y = y;
}

// The scale at which the whole page fits the screen.
inline float FitScale(int page) {
    const SchematicSheet& sheet = SchematicSheets[static_cast<std::size_t>(page)];
    return std::min(static_cast<float>(Width) / sheet.Width, static_cast<float>(Height) / sheet.Height);
}

// The first of the sheet pictures, named as the loader names them, that the
// assets step has not painted (seen from data/), or none.
template <class Names>
std::string UnpaintedSheet(const Names& pictures) {
    for (const char* picture : pictures) {
        std::string path = picture;
        for (char& c : path)
            if (c == '\\') c = '/';
        if (!std::filesystem::exists(path)) return path;
    }
    return "";
}

// The engine draws the pages on the test display with data/ as the working
// folder and the screen of the shots' size.
class SchematicScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
        ResetAllState();
        ScreenWidth = Width;
        ScreenHeight = Height;
    }
    void TearDown() override {
        if (previous_.empty()) return;
        std::filesystem::current_path(previous_);
        ResetAllState();
    }
    std::filesystem::path previous_;
};

}  // namespace schematic_shots
