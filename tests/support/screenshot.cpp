/*
 * Turns the GL frame into a top-row-first RGB picture and measures it. CaptureFrame reads the
 * viewport's pixels and flips them, At indexes the packed rows, the two region counts walk a
 * rectangle of one or two shots, and SavePng hands the bytes to the PNG writer. The region counts
 * index pixels directly, so callers must keep each rectangle inside the shot.
 */
#include "tests/support/screenshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/png_file.h"

Screenshot::Colour Screenshot::At(int x, int y) const {
    // Three bytes a pixel in rows of Width pixels: pixel (2, 1) of a 4-wide shot starts at byte (1
    // * 4 + 2) * 3 = 18.
    std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {Rgb[i], Rgb[i + 1], Rgb[i + 2]};
}

int Screenshot::DrawnPixels(int x, int y, int w, int h) const {
    // The colours packed in one number each and sorted: the longest run is
    // the most common colour. (A tree of counts took seconds a frame.)
    std::vector<uint32_t> colours;
    // Negative sizes reserve nothing, and the w > 0 test below stops the loop before an empty row
    // is indexed.
    colours.reserve(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0));
    for (int yy = y; yy < y + h && w > 0; ++yy) {
        const uint8_t* p = &Rgb[(static_cast<std::size_t>(yy) * Width + x) * 3];
        for (int xx = 0; xx < w; ++xx, p += 3)
            colours.push_back(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
    // Example: a 3 x 2 region with four white and two black pixels sorts into runs of 2 and 4, so
    // most is 4 and the result is 2; a one-colour region gives 0.
    std::sort(colours.begin(), colours.end());
    int most = 0;
    for (std::size_t i = 0; i < colours.size();) {
        std::size_t j = i + 1;
        while (j < colours.size() && colours[j] == colours[i]) ++j;
        most = std::max(most, static_cast<int>(j - i));
        i = j;
    }
    return w * h - most;
}

int Screenshot::DifferingPixels(const Screenshot& other, int x, int y, int w, int h) const {
    int differing = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) differing += At(xx, yy) == other.At(xx, yy) ? 0 : 1;
    return differing;
}

Screenshot CaptureFrame() {
    GLint viewport[4] = {0, 0, 0, 0};
    // The size comes from the viewport in force, not from the window, so the read must happen
    // while the drawn viewport is still set.
    glGetIntegerv(GL_VIEWPORT, viewport);
    Screenshot shot;
    shot.Width = viewport[2];
    shot.Height = viewport[3];
    std::vector<uint8_t> rgba(static_cast<std::size_t>(shot.Width) * shot.Height * 4);
    // Rows are packed with no padding, so row y starts at y * Width * 4 whatever the width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.Width, shot.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    shot.Rgb.resize(static_cast<std::size_t>(shot.Width) * shot.Height * 3);
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            // GL returns the bottom row first, so row y of the shot is read from row Height - 1 -
            // y; alpha is dropped.
            const uint8_t* p = &rgba[(static_cast<std::size_t>(shot.Height - 1 - y) * shot.Width + x) * 4];
            uint8_t* q = &shot.Rgb[(static_cast<std::size_t>(y) * shot.Width + x) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    return shot;
}

std::string ArtefactPath(const std::string& fileName) { return ScreenshotFolder() + "/" + fileName; }

bool SavePng(const Screenshot& shot, const std::string& path) { return WritePngFile(path, shot.Width, shot.Height, shot.Rgb); }
