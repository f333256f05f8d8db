// Picture pixels without a GL context: the quick reader for the plain BMP
// files most pictures are, and the halving that builds the smaller copies
// (mipmaps) a texture is drawn from at a distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace qbe {

// An allocator that leaves new bytes as they come: pixels are always written
// over, and zeroing them first would cost as much again.
template <typename T>
struct LeftAsTheyCome : std::allocator<T> {
    using value_type = T;
    LeftAsTheyCome() = default;
    template <typename U>
    LeftAsTheyCome(const LeftAsTheyCome<U>&) noexcept {}
    template <typename U>
    struct rebind {
        using other = LeftAsTheyCome<U>;
    };
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(static_cast<Args&&>(args)...);
    }
};

using Bytes = std::vector<uint8_t, LeftAsTheyCome<uint8_t>>;

// RGBA pixels, top row first, four bytes a pixel.
struct RgbaPicture {
    Bytes Pixels;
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
