// Picture pixels without a GL context: the quick reader for the plain BMP
// files most pictures are, and the halving that builds the smaller copies
// (mipmaps) a texture is drawn from at a distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qbe {

// RGBA pixels, top row first, four bytes a pixel.
struct RgbaPicture {
    std::vector<uint8_t> Pixels;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Decodes an uncompressed 24-bit or 8-bit (palette) BMP in one pass. False
// for any other kind of BMP (which a general decoder then reads) and for a
// file too short for what its header claims.
bool DecodePlainBmp(const uint8_t* bytes, std::size_t size, RgbaPicture& picture);

// A box-filtered copy of half the size (odd sides round down, never below 1).
void HalvePicture(const RgbaPicture& source, RgbaPicture& half);

}  // namespace qbe
