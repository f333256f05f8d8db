/*
 * Reads a sound file whole into memory and walks its RIFF chunks before anything decodes it.
 * ReadWavFile opens the file, caps its size, reads it and hands the image to CheckWavLayout.
 * CheckWavLayout steps from chunk to chunk starting at offset 12, takes the format from the fmt
 * chunk and stops at the first data chunk after it. A complaint from either stage, other than a
 * file that cannot be opened, becomes one "Sound file unreadable" line, and the byte vector is
 * left empty.
 */
#include "sound/wav_file.h"

#include <cstdio>
#include <cstring>

#include "platform/paths.h"

namespace {

// Little-endian: byte at is the lowest. The caller makes sure four bytes exist from at.
uint32_t ReadLe32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t ReadLe16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// Compares four raw bytes; the caller makes sure at + 4 lies inside the image.
bool ChunkIdIs(const std::vector<uint8_t>& bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

constexpr uint16_t WaveFormatPcm = 1;
constexpr int32_t MaxSampleRate = 384000;

}  // namespace

std::string CheckWavLayout(const std::vector<uint8_t>& bytes, WavLayout& layout) {
    layout = WavLayout{};
    const bool riff = bytes.size() >= 4 && ChunkIdIs(bytes, 0, "RIFF");
    if (riff && bytes.size() < 12) return "truncated";
    // Reaching the WAVE test means the size is at least 12, so bytes 8 to 11 exist.
    if (!riff || !ChunkIdIs(bytes, 8, "WAVE")) return "not a WAV file";
    bool haveFormat = false;
    std::size_t at = 12;
    while (true) {
        if (bytes.size() - at < 8) return haveFormat ? "truncated, no sample data" : "truncated, no format";
        const std::size_t length = ReadLe32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared against what is left rather than against body + length, which could wrap for a
        // 4 GB length.
        if (length > bytes.size() - body) return "truncated";
        if (ChunkIdIs(bytes, at, "fmt ")) {
            // The fields read below reach up to body + 16, so a shorter fmt chunk is refused
            // before any of them is read.
            if (length < 16) return "truncated format";
            const uint16_t tag = ReadLe16(bytes, body);
            layout.Channels = ReadLe16(bytes, body + 2);
            const uint32_t rate = ReadLe32(bytes, body + 4);
            layout.BitsPerSample = ReadLe16(bytes, body + 14);
            if (tag != WaveFormatPcm) return "not PCM samples";
            if (layout.Channels != 1 && layout.Channels != 2) return "not mono or stereo";
            if (layout.BitsPerSample != 8 && layout.BitsPerSample != 16) return "not 8 or 16 bits per sample";
            if (rate == 0 || rate > uint32_t(MaxSampleRate)) return "bad sample rate";
            layout.SampleRate = int32_t(rate);
            haveFormat = true;
        } else if (ChunkIdIs(bytes, at, "data")) {
            // A data chunk ahead of fmt is refused, not skipped.
            if (!haveFormat) return "sample data ahead of the format";
            layout.DataOffset = body;
            layout.DataBytes = length;
            return "";
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
        // Only the pad byte can carry the offset past the end, because length already fits what is
        // left.
        if (at > bytes.size()) return "truncated";
    }
}

std::string ReadWavFile(const std::string& fileName, std::vector<uint8_t>& bytes, WavLayout& layout) {
    bytes.clear();
    std::FILE* file = OpenFile(fileName, "rb");
    if (file == nullptr) return "Sound file not found " + fileName;
    std::string problem;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        problem = "cannot be read";
    } else {
        const long size = std::ftell(file);
        if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
            problem = "cannot be read";
        } else if (std::size_t(size) > MaxWavFileBytes) {
            problem = "too large";
        } else {
            bytes.resize(std::size_t(size));
            // Reading is skipped for an empty file; CheckWavLayout then reports it as not a WAV
            // file.
            if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) problem = "cannot be read";
        }
    }
    std::fclose(file);
    if (problem.empty()) problem = CheckWavLayout(bytes, layout);
    if (problem.empty()) return "";
    // Nothing of a rejected file stays in the caller's vector.
    bytes.clear();
    return "Sound file unreadable " + fileName + " (" + problem + ")";
}
