// Screenshots of the screen tests, kept as PNG files under the build folder
// so that a person can look at what the program drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an RGB picture (top row first, 3 bytes a pixel) as a PNG file,
// creating its folder. Stored (uncompressed) blocks keep it free of zlib.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// The folder of the screen tests' pictures: screenshots/ in the build folder.
std::string ScreenshotFolder();
