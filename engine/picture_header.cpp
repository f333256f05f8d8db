/*
 * Reads each format's width and height from fixed offsets in its header without decoding any
 * pixels. ReadPictureHeader picks the format from the leading signature bytes, checking BMP, then
 * PNG, then JPEG, and falls back to the file name for TGA. It then hands the bytes to that
 * format's reader. Any failure, including a header cut short or a size that does not fit int32_t,
 * returns the default header (Format Unknown, 0 x 0), which PictureHeaderAcceptable refuses.
 */
#include "engine/picture_header.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qbe {
namespace {

uint32_t Little16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
// The bytes are assembled unsigned and then copied bit for bit into int32_t. A field stored
// negative, such as a top-down BMP's height, therefore comes out negative without a signed shift
// overflowing.
int32_t Little32(const uint8_t* p) {
    uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}
uint32_t Big16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | uint32_t(p[1]);
}
uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool EndsWithTga(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view tail = name.substr(name.size() - 4);
    const char* want = ".tga";
    for (int i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != want[i]) return false;
    }
    return true;
}

PictureHeader Bmp(const uint8_t* b, std::size_t size) {
    // 26 bytes reach the end of the height at offsets 22..25. The 12-byte header's 16-bit sizes at
    // 18 and 20 lie inside that range too.
    if (size < 26) return {};
    uint32_t infoSize = uint32_t(Little32(b + 14));
    if (infoSize == 12) return {PictureFormat::Bmp, int32_t(Little16(b + 18)), int32_t(Little16(b + 20))};
    // Height is negative for pictures stored top row first.
    int32_t height = Little32(b + 22);
    // INT32_MIN has no positive counterpart, so std::abs of it would overflow.
    if (height == INT32_MIN) return {};
    return {PictureFormat::Bmp, Little32(b + 18), std::abs(height)};
}

PictureHeader Png(const uint8_t* b, std::size_t size) {
    if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return {};
    uint32_t width = Big32(b + 16), height = Big32(b + 20);
    if (width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX)) return {};
    return {PictureFormat::Png, int32_t(width), int32_t(height)};
}

// Walks the JPEG segments up to the frame header that carries the size.
PictureHeader Jpeg(const uint8_t* b, std::size_t size) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) return {};
        uint8_t marker = b[at + 1];
        // A run of 0xFF before a marker is padding. Stepping one byte makes the next 0xFF the
        // marker's start.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        uint32_t length = Big16(b + at + 2);
        if (length < 2) return {};
        // These are the start-of-frame markers 0xC0..0xCF, minus 0xC4, 0xC8 and 0xCC, which share
        // that range but carry no frame header.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The frame header holds height at at+5 and width at at+7, so nine bytes from at must
            // be present.
            if (at + 9 > size) return {};
            return {PictureFormat::Jpeg, int32_t(Big16(b + at + 7)), int32_t(Big16(b + at + 5))};
        }
        at += 2 + length;
    }
    return {};
}

PictureHeader Tga(const uint8_t* b, std::size_t size) {
    if (size < 18) return {};
    return {PictureFormat::Tga, int32_t(Little16(b + 12)), int32_t(Little16(b + 14))};
}

}  // namespace

PictureHeader ReadPictureHeader(const uint8_t* bytes, std::size_t size, std::string_view fileName) {
    if (!bytes) return {};
    static const uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return Bmp(bytes, size);
    if (size >= 8 && std::memcmp(bytes, PngSignature, 8) == 0) return Png(bytes, size);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Jpeg(bytes, size);
    if (EndsWithTga(fileName)) return Tga(bytes, size);
    return {};
}

bool PictureHeaderAcceptable(const PictureHeader& header) {
    return header.Format != PictureFormat::Unknown && header.Width >= 1 && header.Height >= 1 &&
           header.Width <= MaxPictureSide && header.Height <= MaxPictureSide;
}

}  // namespace qbe
