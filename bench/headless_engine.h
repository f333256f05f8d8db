// An engine for the benchmarks that draws nothing and answers every
// question with zero, except the keys, the mouse buttons and the pointer's
// place, which a benchmark may hold to drive a vehicle the way a person
// would, and the pictures: a picture file that opens is a texture of the
// size its header declares, for the panels' layout and the clicks on them.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "state/quenbrix_header.h"

namespace bench {

inline std::set<int32_t> HeldKeys;
inline bool LeftButtonHeld = false;
inline bool RightButtonHeld = false;
inline QbPoint PointerAt{0, 0};

// Textures by id with their sizes and names. The program keeps a texture
// in 16 bits. A file's texture takes its id from the file's name (the next
// free one when another name has it), so that what is drawn with a picture
// does not depend on when it was read. Sizes are asked for every frame, so
// they are a look-up by id.
struct HeadlessTexture {
    bool Used = false;
    std::string Name;
    std::pair<int32_t, int32_t> Size;
};
constexpr uint32_t TextureIds = 0xFFFF;
inline std::vector<HeadlessTexture> Textures;
inline int32_t RenderTextures = 0;

// The width and height a BMP or TGA file declares (64 x 64 for another
// kind); nothing when the file does not open.
inline bool ReadPictureSize(const char* file, std::pair<int32_t, int32_t>& size) {
    std::FILE* picture = file ? OpenFile(file, "rb") : nullptr;
    if (!picture) return false;
    unsigned char header[26] = {};
    const std::size_t read = std::fread(header, 1, sizeof header, picture);
    std::fclose(picture);
    auto little = [&header](int at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | header[at + i];
        return value;
    };
    const std::size_t length = std::strlen(file);
    const bool tga = length > 4 && (std::strcmp(file + length - 4, ".tga") == 0 ||
                                    std::strcmp(file + length - 4, ".TGA") == 0);
    size = {64, 64};
    if (read >= 26 && header[0] == 'B' && header[1] == 'M')
        size = {static_cast<int32_t>(little(18, 4)), std::abs(static_cast<int32_t>(little(22, 4)))};
    else if (read >= 16 && tga)
        size = {static_cast<int32_t>(little(12, 2)), static_cast<int32_t>(little(14, 2))};
    return true;
}

inline int32_t TextureNamed(const std::string& name, std::pair<int32_t, int32_t> size) {
    uint32_t hash = 2166136261u;  // FNV-1a of the name, without regard to case
    for (char c : name)
        hash = (hash ^ static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)))) * 16777619u;
    for (uint32_t probe = 0; probe < TextureIds; ++probe) {
        const uint32_t id = (hash + probe) % TextureIds + 1;
        HeadlessTexture& texture = Textures[id];
        if (texture.Used && texture.Name != name) continue;
        texture = {true, name, size};
        return static_cast<int32_t>(id);
    }
    return 0;
}

inline int32_t LoadPicture(const char* file) {
    std::pair<int32_t, int32_t> size;
    return ReadPictureSize(file, size) ? TextureNamed(file, size) : 0;
}

inline void InstallPictureAnswers() {
    Textures.assign(TextureIds + 1, HeadlessTexture{});
    RenderTextures = 0;
    qb::LoadTextureFromFile = [](const char* file, int32_t, int32_t) { return LoadPicture(file); };
    qb::LoadTGATexture = [](const char* file, int32_t* idOut, int32_t) {
        const int32_t id = LoadPicture(file);
        if (idOut) *idOut = id;
        return static_cast<int32_t>(id != 0);
    };
    qb::GetTextureInfo = [](int32_t texture, void* record24) {
        if (!record24) return;
        std::memset(record24, 0, 24);
        if (texture < 1 || texture > static_cast<int32_t>(TextureIds)) return;
        const HeadlessTexture& known = Textures[static_cast<std::size_t>(texture)];
        if (!known.Used) return;
        std::memcpy(static_cast<char*>(record24) + 4, &known.Size.first, 4);
        std::memcpy(static_cast<char*>(record24) + 8, &known.Size.second, 4);
    };
    qb::CreateTextureToRenderIn = [](int32_t width, int32_t height) {
        return TextureNamed("render texture " + std::to_string(++RenderTextures), {width, height});
    };
}

template <typename R>
R Nothing() {
    if constexpr (!std::is_void_v<R>) return R{};
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define QB_NOTHING(ret, name, params, args) \
    inline ret Nothing_##name params { return Nothing<ret>(); }
QB_PROCS(QB_NOTHING)
QB_GL_PROCS(QB_NOTHING)
#undef QB_NOTHING
#pragma GCC diagnostic pop

inline void InstallHeadlessEngine() {
#define QB_INSTALL(ret, name, params, args) qb::name = Nothing_##name;
    QB_PROCS(QB_INSTALL)
    QB_GL_PROCS(QB_INSTALL)
#undef QB_INSTALL
    HeldKeys.clear();
    LeftButtonHeld = RightButtonHeld = false;
    PointerAt = QbPoint{0, 0};
    qb::IsKeyPressed = [](int32_t key) { return static_cast<uint8_t>(HeldKeys.count(key) ? 1 : 0); };
    qb::IsLeftMouseButtonPressed = [] { return static_cast<uint8_t>(LeftButtonHeld ? 1 : 0); };
    qb::IsRightMouseButtonPressed = [] { return static_cast<uint8_t>(RightButtonHeld ? 1 : 0); };
    qb::GetMousePos = [] { return PointerAt; };
    InstallPictureAnswers();
}

}  // namespace bench
