// libFuzzer target for the engine's readers of outside files: the OBJ model
// reader, the picture header check and the plain BMP reader. Built with -DCABSIM_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/obj_model.h"
#include "engine/picture_header.h"
#include "engine/picture_pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qbe::ObjMesh mesh;
    std::string error;
    if (qbe::ParseObj(std::string_view(reinterpret_cast<const char*>(data), size), mesh, error)) {
        // Every triangle has its three corners in every array.
        if (mesh.Positions.size() % 9 != 0 || mesh.TexCoords.size() * 3 != mesh.Positions.size() * 2 ||
            mesh.FlatNormals.size() != mesh.Positions.size() || mesh.SmoothNormals.size() != mesh.Positions.size()) {
            __builtin_trap();
        }
    }
    for (const char* name : {"x.bmp", "x.tga"}) {
        qbe::PictureHeader header = qbe::ReadPictureHeader(data, size, name);
        if (qbe::PictureHeaderAcceptable(header) &&
            (header.Width > qbe::MaxPictureSide || header.Height > qbe::MaxPictureSide)) {
            __builtin_trap();
        }
    }
    qbe::RgbaPicture picture;
    if (qbe::DecodePlainBmp(data, size, picture) &&
        picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height) * 4) {
        __builtin_trap();
    }
    return 0;
}
