// Screenshots of the real engine's frames for the screen tests: the pixels of
// the frame being drawn, kept as PNG files under the build folder so that a
// person can look at what the tests saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Screenshot {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;  // top row first

    struct Colour {
        int R = 0, G = 0, B = 0;
        bool operator==(const Colour&) const = default;
    };
    Colour At(int x, int y) const;
    // Pixels of the region (x, y, w, h) that differ from its most common colour.
    int DrawnPixels(int x, int y, int w, int h) const;
    // Pixels of the region that differ between two shots of the same size.
    int DifferingPixels(const Screenshot& other, int x, int y, int w, int h) const;
};

// Reads the frame drawn so far (call it at the end of a draw callback).
Screenshot CaptureFrame();

// A file in the folder of the screen tests' pictures (png_file.h).
std::string ArtefactPath(const std::string& fileName);

// Writes the shot as an 8-bit RGB PNG, creating its folder; false when the
// file cannot be written.
bool SavePng(const Screenshot& shot, const std::string& path);
