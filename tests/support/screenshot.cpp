#include "tests/support/screenshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

namespace {

std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

uint32_t Crc(const std::vector<uint8_t>& bytes) {
    static const std::array<uint32_t, 256> table = CrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Chunk(std::ofstream& file, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> length;
    PutBig32(length, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<uint8_t> crc;
    PutBig32(crc, Crc(body));
    file.write(reinterpret_cast<const char*>(length.data()), 4);
    file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    file.write(reinterpret_cast<const char*>(crc.data()), 4);
}

// A zlib stream of stored (uncompressed) blocks: large files, no library.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n & 0xFF));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n & 0xFF));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

Screenshot::Colour Screenshot::At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {Rgb[i], Rgb[i + 1], Rgb[i + 2]};
}

int Screenshot::DrawnPixels(int x, int y, int w, int h) const {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            Colour c = At(xx, yy);
            ++counts[{c.R, c.G, c.B}];
        }
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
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
    glGetIntegerv(GL_VIEWPORT, viewport);
    Screenshot shot;
    shot.Width = viewport[2];
    shot.Height = viewport[3];
    std::vector<uint8_t> rgba(static_cast<std::size_t>(shot.Width) * shot.Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.Width, shot.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    shot.Rgb.resize(static_cast<std::size_t>(shot.Width) * shot.Height * 3);
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            const uint8_t* p = &rgba[(static_cast<std::size_t>(shot.Height - 1 - y) * shot.Width + x) * 4];
            uint8_t* q = &shot.Rgb[(static_cast<std::size_t>(y) * shot.Width + x) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    return shot;
}

std::string ArtefactPath(const std::string& fileName) {
    std::filesystem::path folder = std::filesystem::path(CABSIM_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(folder);
    return (folder / fileName).string();
}

bool SavePng(const Screenshot& shot, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(shot.Width));
    PutBig32(header, static_cast<uint32_t>(shot.Height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    Chunk(file, "IHDR", header);
    std::vector<uint8_t> raw;
    raw.reserve(shot.Rgb.size() + static_cast<std::size_t>(shot.Height));
    for (int y = 0; y < shot.Height; ++y) {
        raw.push_back(0);  // no filter
        auto row = shot.Rgb.begin() + static_cast<std::ptrdiff_t>(y) * shot.Width * 3;
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(shot.Width) * 3);
    }
    Chunk(file, "IDAT", StoredZlib(raw));
    Chunk(file, "IEND", {});
    return static_cast<bool>(file);
}
