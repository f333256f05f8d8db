#pragma once

// The real program on a copy of the shipped data, in a window on the test
// display, run through a list of scenes: each scene puts the program into
// some state, lets it draw a number of frames and keeps the last one as a
// picture (a PNG among the build's artefacts). The vehicles' screen tests
// are written on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/screenshot.h"

struct ProgramScene {
    const char* Shot;  // the picture's name, kept as "<Shot>.png"
    int Frames;        // frames drawn in the scene; the last is pictured
    std::function<void()> Set;  // run under the state lock
    // Most scenes set their state once; a scene the program's own steps
    // would undo sets it again before every frame.
    bool EveryFrame = false;
};

class ProgramScreenTest : public ::testing::Test {
protected:
    // A fresh copy of the shipped data in a folder of its own, the given
    // settings lines added to its "Settings.ini", and the state reset.
    // Skips the test without a display.
    void StartOnShippedData(const std::string& name, const std::vector<std::string>& settings);
    void TearDown() override;

    // Starts the engine on the prepared program and draws the scenes in
    // turn, at most `frames` frames in all; the pictures by their names.
    std::map<std::string, Screenshot> RunScenes(std::vector<ProgramScene> scenes, int frames);

    // The missing-file list the program wrote at exit, without its line ends
    // when it holds nothing else.
    std::string ErrorsLog() const;

    std::filesystem::path previous_;
    std::filesystem::path work_;
};
