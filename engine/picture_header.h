// A look at a picture file's header before it is decoded, so that a file that
// claims an absurd size is refused before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qbe {

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Tga };

struct PictureHeader {
    PictureFormat Format = PictureFormat::Unknown;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The largest picture we load: 8192 x 8192 pixels.
constexpr int32_t MaxPictureSide = 8192;

// Reads format and size from the first bytes. TGA has no signature, so it is
// taken as TGA only when the file name ends in ".tga". Unknown format or a
// header cut short gives Format Unknown.
PictureHeader ReadPictureHeader(const uint8_t* bytes, std::size_t size, std::string_view fileName);

// Whether the header names a format we decode and a size we accept.
bool PictureHeaderAcceptable(const PictureHeader& header);

}  // namespace qbe
