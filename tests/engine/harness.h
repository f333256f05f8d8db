// Runs our real engine library in the test process: loads Quenbrix.so, hands
// it callbacks and lets it open its window (the tests run under Xvfb).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct EngineCallbacks {
    std::function<void()> Init;
    std::function<void()> Process;
    std::function<void()> Draw;
    std::function<void()> Free;
};

// Loads and binds the engine library (once per library); false when it
// cannot be loaded.
bool LoadRealEngine(const std::string& library = "Quenbrix.so");

// Runs StartEngine of the bound library (Quenbrix.so when none is) with the callbacks until QUENBRIX_FRAMES=frames ends it
// (or the callbacks quit earlier), in a window of width x height.
void RunEngine(const EngineCallbacks& callbacks, int frames, int width = 320, int height = 240);

struct Pixel {
    int R = 0, G = 0, B = 0;
};
// The colour of a pixel of the frame being drawn, (x, y) from the top left.
Pixel ReadPixel(int x, int y);

// A fixture file named the way the program writes names, found from any
// working folder.
std::string EngineFixture(const std::string& name);

// Camera for the 3D tests: at (0, -distance, 0) looking along +y, z up.
void LookAlongY(double distance);
