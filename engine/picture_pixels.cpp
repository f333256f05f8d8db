/*
 * DecodePlainBmp checks every header field and size against the buffer before it touches the
 * picture. It then turns the BGR or palette rows, stored bottom up unless the height is negative,
 * into RGBA rows top first with alpha 255. HalvePicture averages each 2 x 2 block into one pixel.
 * A side of 1 is read twice; on any longer odd side the last row or column is left out.
 */
#include "engine/picture_pixels.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/picture_header.h"

namespace qbe {
namespace {

uint32_t Little16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr std::size_t FileHeaderSize = 14;
constexpr uint32_t NoCompression = 0;

}  // namespace

bool DecodePlainBmp(const uint8_t* bytes, std::size_t size, RgbaPicture& picture) {
    // 54 bytes covers the 14-byte file header plus the smallest info header accepted here, which
    // is 40 bytes.
    if (!bytes || size < FileHeaderSize + 40 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint8_t* info = bytes + FileHeaderSize;
    uint32_t infoSize = Little32(info);
    // The 40-byte header and its later, longer forms; the old 12-byte one and
    // anything odd are left to the general decoder.
    if (infoSize < 40 || infoSize > size - FileHeaderSize) return false;
    int32_t width = int32_t(Little32(info + 4));
    int32_t rawHeight = int32_t(Little32(info + 8));
    uint32_t planes = Little16(info + 12), bits = Little16(info + 14), compression = Little32(info + 16);
    if (planes != 1 || compression != NoCompression || (bits != 24 && bits != 8)) return false;
    if (rawHeight == INT32_MIN || width < 1 || width > MaxPictureSide) return false;
    bool topDown = rawHeight < 0;
    int32_t height = topDown ? -rawHeight : rawHeight;
    if (height < 1 || height > MaxPictureSide) return false;

    // The table is zeroed, so a pixel index past the file's colour count reads black. An 8-bit
    // index never exceeds 255, so it always stays inside the table.
    uint8_t palette[256][3] = {};
    if (bits == 8) {
        uint32_t colours = Little32(info + 32);
        // 0 in the colours-used field means all 256, and a larger count is held to 256.
        if (colours == 0 || colours > 256) colours = 256;
        std::size_t at = FileHeaderSize + infoSize;
        if (at + std::size_t(colours) * 4 > size) return false;
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* entry = bytes + at + std::size_t(i) * 4;
            palette[i][0] = entry[2];
            palette[i][1] = entry[1];
            palette[i][2] = entry[0];
        }
    }
    std::size_t offset = Little32(bytes + 10);
    // Rows are padded to a multiple of four bytes. Width 3 at 24 bits is 9 bytes, stored as 12;
    // width 5 at 8 bits is stored as 8.
    std::size_t rowBytes = (std::size_t(width) * bits / 8 + 3) / 4 * 4;
    // offset is checked first so that size - offset cannot wrap below zero.
    if (offset > size || rowBytes * std::size_t(height) > size - offset) return false;

    picture.Width = width;
    picture.Height = height;
    // Bytes uses LeftAsTheyCome, so the new bytes start unset. The loop below writes all four
    // bytes of every pixel.
    picture.Pixels.resize(std::size_t(width) * height * 4);
    for (int32_t row = 0; row < height; ++row) {
        // BMP rows run from the bottom up unless the height is negative.
        int32_t fileRow = topDown ? row : height - 1 - row;
        const uint8_t* in = bytes + offset + rowBytes * std::size_t(fileRow);
        uint8_t* out = &picture.Pixels[std::size_t(row) * width * 4];
        if (bits == 24) {
            for (int32_t x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        } else {
            for (int32_t x = 0; x < width; ++x, ++in, out += 4) {
                const uint8_t* colour = palette[*in];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
                out[3] = 255;
            }
        }
    }
    return true;
}

void HalvePicture(const RgbaPicture& source, RgbaPicture& half) {
    const int32_t w = source.Width, h = source.Height;
    half.Width = std::max(1, w / 2);
    half.Height = std::max(1, h / 2);
    half.Pixels.resize(std::size_t(half.Width) * half.Height * 4);
    const std::size_t stride = std::size_t(w) * 4;
    for (int32_t y = 0; y < half.Height; ++y) {
        // The clamp only takes effect when a side is 1. For example, 5 x 3 halves to 2 x 1,
        // reading columns 0..3 and rows 0..1, while 1 x 1 averages its one pixel with itself.
        const uint8_t* top = &source.Pixels[std::size_t(2 * y < h ? 2 * y : h - 1) * stride];
        const uint8_t* bottom = &source.Pixels[std::size_t(std::min(2 * y + 1, h - 1)) * stride];
        uint8_t* out = &half.Pixels[std::size_t(y) * half.Width * 4];
        for (int32_t x = 0; x < half.Width; ++x) {
            std::size_t left = std::size_t(std::min(2 * x, w - 1)) * 4;
            std::size_t right = std::size_t(std::min(2 * x + 1, w - 1)) * 4;
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to the nearest value: 0 + 0 + 1 + 1 = 2
                // gives (2 + 2) / 4 = 1. The largest sum, 4 * 255 + 2, fits easily in int.
                out[c] = uint8_t((top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
            }
            out += 4;
        }
    }
}

}  // namespace qbe
