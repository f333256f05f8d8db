// Textures: loading pictures (plain BMP files directly, the rest through
// SDL2_image), the transparent-colour key, the mipmaps, the id table and
// binding.
#include <SDL2/SDL_image.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/internal.h"
#include "engine/picture_header.h"
#include "engine/picture_pixels.h"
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

// What loading a picture works in, kept from picture to picture: fresh
// memory of a picture's size costs more (the system hands it out zeroed, a
// page at a time) than reading and decoding the picture into memory that is
// already there. Only a scratch grown beyond this is given back after a load.
constexpr std::size_t ScratchKept = 48u * 1024 * 1024;

struct Scratch {
    qbe::Bytes File;
    qbe::RgbaPicture Picture;
    qbe::RgbaPicture Half;
};

Scratch Work;

template <typename Buffer>
void GiveBackIfLarge(Buffer& buffer) {
    if (buffer.capacity() > ScratchKept) Buffer().swap(buffer);
}

bool ReadWholeFile(const char* file, qbe::Bytes& bytes) {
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

// The general decoder, told the format so that it does not try every one it
// knows (its first guesses load libraries).
bool DecodeWithSdl(const qbe::Bytes& bytes, const qbe::PictureHeader& header, qbe::RgbaPicture& picture) {
    const char* type = nullptr;
    switch (header.Format) {
        case qbe::PictureFormat::Bmp: type = "BMP"; break;
        case qbe::PictureFormat::Png: type = "PNG"; break;
        case qbe::PictureFormat::Jpeg: type = "JPG"; break;
        case qbe::PictureFormat::Tga: type = "TGA"; break;
        case qbe::PictureFormat::Unknown: return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) return false;
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, type);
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

// Plain BMP files, which most pictures are, are read in one pass; anything
// else goes to the general decoder.
bool Decode(const qbe::Bytes& bytes, const qbe::PictureHeader& header, qbe::RgbaPicture& picture) {
    if (header.Format == qbe::PictureFormat::Bmp && qbe::DecodePlainBmp(bytes.data(), bytes.size(), picture))
        return true;
    return DecodeWithSdl(bytes, header, picture);
}

// Pixels of the key colour (0x00BBGGRR) become fully transparent, and black
// so that filtering does not fringe the edges with the key colour.
void ApplyColourKey(qbe::RgbaPicture& picture, uint32_t key, int tolerance) {
    const int r = key & 0xFF, g = (key >> 8) & 0xFF, b = (key >> 16) & 0xFF;
    for (std::size_t i = 0; i < picture.Pixels.size(); i += 4) {
        uint8_t* p = &picture.Pixels[i];
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) {
            p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}

// How a picture goes to the renderer: with or without its mipmaps, packed
// or not; taken when the picture is loaded, whenever its pixels are read.
struct UploadWay {
    bool MipMapping = false;
    bool Compression = false;
};

UploadWay CurrentWay() { return {MipMapping, Compression}; }

// The renderer takes each texture's storage from the C heap and clears it
// before the pixels go in, so a texture's cost is mostly that of fresh
// memory: a fault for every small page, which is most of a picture's load.
// Large blocks are therefore kept on the heap (not mapped and unmapped one
// by one), the heap grows in large steps, and each step is marked for large
// pages and filled in at once, in one call instead of a fault a page: 200
// pictures of 512 x 512 then load several times quicker.
constexpr std::size_t LargePage = 2u * 1024 * 1024;
char* HeapAdvisedTo = nullptr;

void KeepTextureMemoryOnTheHeap() {
    static const bool Done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        HeapAdvisedTo = static_cast<char*>(sbrk(0));
        return true;
    }();
    (void)Done;
}

// Marks what the heap has grown by since the last call for large pages.
void AdviseGrownHeap() {
    char* end = static_cast<char*>(sbrk(0));
    if (HeapAdvisedTo == nullptr || end == reinterpret_cast<char*>(-1) || end <= HeapAdvisedTo) return;
    const auto from = (reinterpret_cast<std::uintptr_t>(HeapAdvisedTo) + LargePage - 1) & ~(LargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(end) & ~(LargePage - 1);
    if (to > from) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
    HeapAdvisedTo = end;
}

// Uploads the picture into a new GL texture and, when mipmapping, every
// halved copy down to one pixel. Halving in a box filter here is several
// times quicker than the renderer's own mipmap generation on a software
// renderer. The pixels go to the renderer with the texture's storage, level
// by level, each level built once.
void Upload(qbe::RgbaPicture& picture, qbe::RgbaPicture& half, UploadWay way, qbe::Texture& texture) {
    bool opaque = true;
    for (std::size_t i = 3; i < picture.Pixels.size() && opaque; i += 4) opaque = picture.Pixels[i] == 255;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    maxSide = std::min<GLint>(maxSide > 0 ? maxSide : 2048, MaxTextureSide);
    // Only the sizes the engine will draw are kept.
    while (picture.Width > maxSide || picture.Height > maxSide) {
        qbe::HalvePicture(picture, half);
        std::swap(picture, half);
    }

    KeepTextureMemoryOnTheHeap();
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &texture.Name);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The nearest mipmap, filtered: a fifth cheaper to draw on a software
    // renderer than blending two of them, and hardly different to the eye.
    // Set before the first level, so the renderer makes room for all of
    // them at once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, way.MipMapping ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    texture.Repeat = true;
    const GLint format = way.Compression ? GL_COMPRESSED_RGBA : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, format, picture.Width, picture.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.Pixels.data());
    if (way.MipMapping) {
        qbe::RgbaPicture *level = &picture, *next = &half;
        for (GLint n = 1; level->Width > 1 || level->Height > 1; ++n) {
            qbe::HalvePicture(*level, *next);
            glTexImage2D(GL_TEXTURE_2D, n, format, next->Width, next->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         next->Pixels.data());
            std::swap(level, next);
        }
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    AdviseGrownHeap();
    texture.Opaque = opaque;
}

// Reads, decodes and uploads a picture file into the texture; false when the
// file is not a picture we read. The texture keeps the size of the file,
// which the program lays pictures out by, not that of the copy on the card.
bool ReadPicture(const char* file, int64_t keyColour, UploadWay way, qbe::Texture& texture) {
    qbe::Bytes& bytes = Work.File;
    qbe::RgbaPicture& picture = Work.Picture;
    bool read = false;
    if (ReadWholeFile(file, bytes)) {
        qbe::PictureHeader header = qbe::ReadPictureHeader(bytes.data(), bytes.size(), file);
        if (qbe::PictureHeaderAcceptable(header) && Decode(bytes, header, picture)) {
            if (keyColour >= 0) {
                const int tolerance = header.Format == qbe::PictureFormat::Jpeg ? KeyToleranceJpeg : 0;
                ApplyColourKey(picture, uint32_t(keyColour), tolerance);
            }
            texture.Width = picture.Width;
            texture.Height = picture.Height;
            Upload(picture, Work.Half, way, texture);
            read = true;
        }
    }
    GiveBackIfLarge(bytes);
    GiveBackIfLarge(picture.Pixels);
    GiveBackIfLarge(Work.Half.Pixels);
    return read;
}

// The size of a picture file from its header, with the checks a load makes
// before decoding; false when the file would not load.
bool ReadPictureSize(const char* file, qbe::PictureHeader& header) {
    constexpr std::size_t HeaderBytes = 64 * 1024;
    if (!file || !*file) return false;
    std::FILE* stream = OpenFile(file, "rb");
    if (!stream) return false;
    bool ok = std::fseek(stream, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(stream) : -1;
    ok = ok && size > 0 && size <= MaxPictureFileBytes && std::fseek(stream, 0, SEEK_SET) == 0;
    std::vector<uint8_t> bytes;
    if (ok) {
        // A header is at the start, but a JPEG may carry long segments before
        // its frame: then the whole file is looked through.
        bytes.resize(std::min<std::size_t>(std::size_t(size), HeaderBytes));
        ok = std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        header = qbe::ReadPictureHeader(bytes.data(), bytes.size(), file);
        if (ok && !qbe::PictureHeaderAcceptable(header) && bytes.size() < std::size_t(size)) {
            std::size_t start = bytes.size();
            bytes.resize(std::size_t(size));
            ok = std::fread(bytes.data() + start, 1, bytes.size() - start, stream) == bytes.size() - start;
            header = qbe::ReadPictureHeader(bytes.data(), bytes.size(), file);
        }
    }
    std::fclose(stream);
    return ok && qbe::PictureHeaderAcceptable(header);
}

// Loads a picture file; keyColour -1 keeps the picture's own alpha only.
int32_t LoadPicture(const char* file, int64_t keyColour) {
    if (!qbe::ContextReady) return 0;
    qbe::Texture texture;
    if (!ReadPicture(file, keyColour, CurrentWay(), texture)) return 0;
    int32_t id = qbe::AddTexture(texture);
    if (!id) glDeleteTextures(1, &texture.Name);
    return id;
}

// Takes a picture whose pixels are read when it is first drawn: its size
// now, from its header.
int32_t LoadPictureWhenDrawn(const char* file, int64_t keyColour) {
    if (!qbe::ContextReady) return 0;
    qbe::PictureHeader header;
    if (!ReadPictureSize(file, header)) return 0;
    qbe::Texture texture;
    texture.Width = header.Width;
    texture.Height = header.Height;
    const UploadWay way = CurrentWay();
    texture.Waiting = std::make_shared<qbe::WaitingPicture>(qbe::WaitingPicture{file, keyColour, way.MipMapping,
                                                                                way.Compression});
    return qbe::AddTexture(texture);
}

// The pixels of a waiting picture, read now; a picture that no longer reads
// is drawn as no picture at all.
void ReadWaitingPicture(qbe::Texture& texture) {
    const std::shared_ptr<qbe::WaitingPicture> waiting = std::move(texture.Waiting);
    qbe::Texture read;
    if (!ReadPicture(waiting->File.c_str(), waiting->KeyColour, {waiting->MipMapping, waiting->Compression}, read)) {
        texture.Unreadable = true;
        return;
    }
    texture.Name = read.Name;
    texture.Opaque = read.Opaque;
    texture.Repeat = read.Repeat;
}

}  // namespace

namespace qbe {

Texture* FindTextureRecord(int32_t id) {
    if (id <= 0 || id >= int32_t(Textures.size())) return nullptr;
    Texture& texture = Textures[id];
    return texture.Name != 0 || texture.Waiting || texture.Unreadable ? &texture : nullptr;
}

Texture* FindTexture(int32_t id) {
    Texture* texture = FindTextureRecord(id);
    if (texture && texture->Waiting && qbe::ContextReady) ReadWaitingPicture(*texture);
    return texture && texture->Name != 0 ? texture : nullptr;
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

QB_EXPORT int32_t LoadTextureFromFile(const char* file, int32_t flags, int32_t transparentColour) {
    const int64_t key = transparentColour < 0 ? -1 : transparentColour;
    return flags & QbPixelsWhenFirstDrawn ? LoadPictureWhenDrawn(file, key) : LoadPicture(file, key);
}

QB_EXPORT int32_t LoadTGATexture(const char* file, int32_t* idOut, int32_t flags) {
    (void)flags;
    int32_t id = LoadPicture(file, -1);
    if (idOut) *idOut = id;
    return id;
}

QB_EXPORT void FreeTexture(int32_t texture) {
    qbe::Texture* found = qbe::FindTextureRecord(texture);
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
    if (const qbe::Texture* found = qbe::FindTextureRecord(texture)) {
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
        qbe::ModelTextureOpaque = true;
        return;
    }
    qbe::BindTexture(*found, true);
    glEnable(GL_TEXTURE_2D);
    qbe::ModelTextureOpaque = found->Opaque;
}

}  // extern "C"
