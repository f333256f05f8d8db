// Textures: loading pictures through SDL2_image, the transparent-colour key,
// the id table and binding.
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/internal.h"
#include "engine/picture_header.h"
#include "engine/quenbrix.h"
#include "platform/paths.h"

namespace {

constexpr int32_t MaxId = 0xFFFF;

std::vector<qbe::Texture> Textures(1);  // [0] stays empty
std::vector<int32_t> FreeIds;

#if defined(QB_COMP)
// The cheaper library for weak computers: no mipmaps, and no side above 512.
bool MipMapping = false;
constexpr int32_t MaxTextureSide = 512;
#else
bool MipMapping = true;
constexpr int32_t MaxTextureSide = qbe::MaxPictureSide;
#endif
bool Compression = false;

// A JPEG smears the keyed colour a little; a lossless picture keys exactly.
constexpr int KeyToleranceJpeg = 16;

// The largest file read as a picture; bigger ones are refused unread.
constexpr long MaxPictureFileBytes = 64L * 1024 * 1024;

struct Rgba {
    std::vector<uint8_t> Pixels;  // top row first, 4 bytes a pixel
    int32_t Width = 0;
    int32_t Height = 0;
};

bool ReadWholeFile(const char* file, std::vector<uint8_t>& bytes) {
    if (!file || !*file) return false;
    std::FILE* stream = OpenFile(file, "rb");
    if (!stream) return false;
    bool ok = std::fseek(stream, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(stream) : -1;
    ok = ok && size > 0 && size <= MaxPictureFileBytes && std::fseek(stream, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(std::size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    }
    std::fclose(stream);
    return ok;
}

bool Decode(const std::vector<uint8_t>& bytes, const qbe::PictureHeader& header, Rgba& picture) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return false;
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, header.Format == qbe::PictureFormat::Tga ? "TGA" : nullptr);
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    bool ok = rgba->w >= 1 && rgba->h >= 1 && rgba->w <= qbe::MaxPictureSide && rgba->h <= qbe::MaxPictureSide;
    if (ok) {
        picture.Width = rgba->w;
        picture.Height = rgba->h;
        picture.Pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
            std::memcpy(&picture.Pixels[std::size_t(row) * rgba->w * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + std::size_t(row) * rgba->pitch,
                        std::size_t(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

// Pixels of the key colour (0x00BBGGRR) become fully transparent, and black
// so that filtering does not fringe the edges with the key colour.
void ApplyColourKey(Rgba& picture, uint32_t key, int tolerance) {
    const int r = key & 0xFF, g = (key >> 8) & 0xFF, b = (key >> 16) & 0xFF;
    for (std::size_t i = 0; i < picture.Pixels.size(); i += 4) {
        uint8_t* p = &picture.Pixels[i];
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) {
            p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}

// Box-filters the picture to half its size (odd sides round down).
void Halve(Rgba& picture) {
    int32_t w = std::max(1, picture.Width / 2), h = std::max(1, picture.Height / 2);
    std::vector<uint8_t> half(std::size_t(w) * h * 4);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        int32_t sx = std::min(picture.Width - 1, 2 * x + dx);
                        int32_t sy = std::min(picture.Height - 1, 2 * y + dy);
                        sum += picture.Pixels[(std::size_t(sy) * picture.Width + sx) * 4 + c];
                    }
                }
                half[(std::size_t(y) * w + x) * 4 + c] = uint8_t(sum / 4);
            }
        }
    }
    picture.Pixels.swap(half);
    picture.Width = w;
    picture.Height = h;
}

int32_t Upload(Rgba& picture) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    maxSide = std::min<GLint>(maxSide > 0 ? maxSide : 2048, MaxTextureSide);
    const int32_t width = picture.Width, height = picture.Height;
    while (picture.Width > maxSide || picture.Height > maxSide) Halve(picture);

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    qbe::Texture texture;
    glGenTextures(1, &texture.Name);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MipMapping ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (MipMapping) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, Compression ? GL_COMPRESSED_RGBA : GL_RGBA8, picture.Width, picture.Height, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    // The program lays pictures out by the size of the file, not of the copy on the card.
    texture.Width = width;
    texture.Height = height;
    int32_t id = qbe::AddTexture(texture);
    if (!id) glDeleteTextures(1, &texture.Name);
    return id;
}

// Loads a picture file; keyColour -1 keeps the picture's own alpha only.
int32_t LoadPicture(const char* file, int64_t keyColour) {
    if (!qbe::ContextReady) return 0;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) return 0;
    qbe::PictureHeader header = qbe::ReadPictureHeader(bytes.data(), bytes.size(), file);
    if (!qbe::PictureHeaderAcceptable(header)) return 0;
    Rgba picture;
    if (!Decode(bytes, header, picture)) return 0;
    if (keyColour >= 0) {
        ApplyColourKey(picture, uint32_t(keyColour), header.Format == qbe::PictureFormat::Jpeg ? KeyToleranceJpeg : 0);
    }
    return Upload(picture);
}

}  // namespace

namespace qbe {

Texture* FindTexture(int32_t id) {
    if (id <= 0 || id >= int32_t(Textures.size()) || Textures[id].Name == 0) return nullptr;
    return &Textures[id];
}

int32_t AddTexture(const Texture& texture) {
    if (!FreeIds.empty()) {
        int32_t id = FreeIds.back();
        FreeIds.pop_back();
        Textures[id] = texture;
        return id;
    }
    if (int32_t(Textures.size()) > MaxId) return 0;
    Textures.push_back(texture);
    return int32_t(Textures.size()) - 1;
}

void BindTexture(Texture& texture, bool repeat) {
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    if (texture.Repeat == repeat) return;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture.Repeat = repeat;
}

void ReleaseTextures() {
    for (Texture& texture : Textures) {
        if (texture.Name == 0) continue;
        DeleteFramebuffer(texture);
        glDeleteTextures(1, &texture.Name);
    }
    Textures.assign(1, Texture{});
    FreeIds.clear();
}

}  // namespace qbe

extern "C" {

QB_EXPORT void TextureMipMapping(int32_t on) {
#if defined(QB_COMP)
    (void)on;
#else
    MipMapping = on != 0;
#endif
}

QB_EXPORT void TextureCompression(int32_t on) {
    Compression = on != 0;
}

// The flags argument has no meaning in our engine.
QB_EXPORT int32_t LoadTextureFromFile(const char* file, int32_t flags, int32_t transparentColour) {
    (void)flags;
    return LoadPicture(file, transparentColour < 0 ? -1 : transparentColour);
}

QB_EXPORT int32_t LoadTGATexture(const char* file, int32_t* idOut, int32_t flags) {
    (void)flags;
    int32_t id = LoadPicture(file, -1);
    if (idOut) *idOut = id;
    return id;
}

QB_EXPORT void FreeTexture(int32_t texture) {
    qbe::Texture* found = qbe::FindTexture(texture);
    if (!found) return;
    if (qbe::RenderTarget == texture) EndRenderToTexture();
    qbe::DeleteFramebuffer(*found);
    glDeleteTextures(1, &found->Name);
    *found = qbe::Texture{};
    FreeIds.push_back(texture);
}

// The 24-byte record: id at 0, width at 4, height at 8, bits per pixel at 12,
// zeros after; all zero for an unknown id.
QB_EXPORT void GetTextureInfo(int32_t texture, void* record24) {
    if (!record24) return;
    int32_t fields[6] = {0, 0, 0, 0, 0, 0};
    if (const qbe::Texture* found = qbe::FindTexture(texture)) {
        fields[0] = texture;
        fields[1] = found->Width;
        fields[2] = found->Height;
        fields[3] = 32;
    }
    std::memcpy(record24, fields, sizeof fields);
}

QB_EXPORT void SetTexture(int32_t texture) {
    if (!qbe::ContextReady) return;
    qbe::Texture* found = qbe::FindTexture(texture);
    if (!found) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    qbe::BindTexture(*found, true);
    glEnable(GL_TEXTURE_2D);
}

}  // extern "C"
