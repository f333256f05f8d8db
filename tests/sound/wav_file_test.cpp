/*
 * Tests the WAV header check and the file reader. Small helpers build little-endian RIFF images in
 * memory, so each case can set declared lengths, chunk order and format fields byte by byte. Each
 * image goes to CheckWavLayout, which returns an empty string when the file is accepted and a
 * short problem text otherwise; for accepted images the sample data's offset and length are
 * checked too. A last test reads fixture files through a Windows-style path.
 */
#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, as RIFF fields are stored: 0x00001F40 (8000) becomes 40 1F 00 00.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// Writes the standard 16 bytes of format fields, then resizes to 8 + length. A larger length pads
// with zeros; a smaller one cuts fields off, so length 14 drops the bits-per-sample field. For
// mono 16-bit at 8000, the byte rate is 8000 * 1 * 16 / 8 = 16000 and the block size is 2.
Bytes FormatChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t length = 16) {
    Bytes b;
    PutId(b, "fmt ");
    Put32(b, length);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, bits);
    b.resize(8 + length, 0);
    return b;
}

// The declared length and the bytes that actually follow are set separately, so a chunk can
// promise more than the file holds. The 0x11 filler keeps the body distinct from zero padding.
Bytes Chunk(const char* id, uint32_t declared, std::size_t actual) {
    Bytes b;
    PutId(b, id);
    Put32(b, declared);
    b.resize(8 + actual, 0x11);
    return b;
}

// The size field counts the four-byte kind plus every chunk, but not the eight bytes of "RIFF" and
// the size itself. No padding is added between chunks, so a caller who wants an odd chunk padded
// must supply the extra byte.
Bytes Riff(const std::vector<Bytes>& chunks, const char* kind = "WAVE") {
    Bytes body;
    PutId(body, kind);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutId(b, "RIFF");
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(WavLayout, ChecksTheHeaderBeforeAnythingDecodes) {
    const Bytes pcm16 = FormatChunk(1, 1, 8000, 16);
    const Bytes samples = Chunk("data", 600, 600);
    struct Case {
        const char* name;
        Bytes file;
        std::string problem;
        std::size_t dataOffset, dataBytes;
    } cases[] = {
        {"mono 16 bit", Riff({pcm16, samples}), "", 44, 600},
        {"stereo 8 bit", Riff({FormatChunk(1, 2, 22050, 8), samples}), "", 44, 600},
        {"odd chunk before the data is padded", Riff({pcm16, Chunk("LIST", 3, 4), samples}), "", 56, 600},
        {"longer format chunk", Riff({FormatChunk(1, 1, 8000, 16, 18), samples}), "", 46, 600},
        {"data of no length", Riff({pcm16, Chunk("data", 0, 0)}), "", 44, 0},
        {"empty file", Bytes{}, "not a WAV file", 0, 0},
        {"RIFF and nothing else", Bytes{'R', 'I', 'F', 'F', 1, 0}, "truncated", 0, 0},
        {"another RIFF kind", Riff({pcm16, samples}, "AVI "), "not a WAV file", 0, 0},
        {"no chunks", Riff({}), "truncated, no format", 0, 0},
        {"format but no data", Riff({pcm16}), "truncated, no sample data", 0, 0},
        {"data promises more than the file", Riff({pcm16, Chunk("data", 600, 100)}), "truncated", 0, 0},
        {"data promises 4 GB", Riff({pcm16, Chunk("data", 0xFFFFFFF0u, 600)}), "truncated", 0, 0},
        {"chunk length at the 32-bit limit", Riff({Chunk("LIST", 0xFFFFFFFFu, 8), pcm16}), "truncated", 0, 0},
        {"format chunk cut short", Riff({FormatChunk(1, 1, 8000, 16, 14), samples}), "truncated format", 0, 0},
        {"data ahead of the format", Riff({samples, pcm16}), "sample data ahead of the format", 0, 0},
        {"float samples", Riff({FormatChunk(3, 1, 8000, 32), samples}), "not PCM samples", 0, 0},
        {"extensible format", Riff({FormatChunk(0xFFFE, 1, 8000, 16), samples}), "not PCM samples", 0, 0},
        {"no channels", Riff({FormatChunk(1, 0, 8000, 16), samples}), "not mono or stereo", 0, 0},
        {"six channels", Riff({FormatChunk(1, 6, 8000, 16), samples}), "not mono or stereo", 0, 0},
        {"24-bit samples", Riff({FormatChunk(1, 1, 8000, 24), samples}), "not 8 or 16 bits per sample", 0, 0},
        {"rate 0", Riff({FormatChunk(1, 1, 0, 16), samples}), "bad sample rate", 0, 0},
    };
    // Offsets follow from the builders: 12 bytes of RIFF header plus a 24-byte format chunk plus
    // an 8-byte data header give 44. The LIST chunk declares 3 but takes 4 bytes, so the data sits
    // at 56. An 18-byte format chunk moves it to 46. The 0xFFFFFFFF LIST length would overflow 32
    // bits once padded, and it still reads as truncated.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavLayout layout;
        EXPECT_EQ(CheckWavLayout(c.file, layout), c.problem);
        if (c.problem.empty()) {
            EXPECT_EQ(layout.DataOffset, c.dataOffset);
            EXPECT_EQ(layout.DataBytes, c.dataBytes);
        }
    }
}

// The path has backslashes and different letter case from the folder on disk, yet the read
// succeeds. When a read fails, the message names the path as it was given, the problem is shown in
// brackets, and the output bytes are left empty.
TEST(WavLayout, ReadsTheFixturesThroughTheResolver) {
    Bytes bytes;
    WavLayout layout;
    EXPECT_EQ(ReadWavFile("FIXTURES\\Sound\\Tone16.WAV", bytes, layout), "");
    EXPECT_EQ(bytes.size(), 644u);
    EXPECT_EQ(layout.Channels, 1);
    EXPECT_EQ(layout.BitsPerSample, 16);
    EXPECT_EQ(layout.SampleRate, 8000);
    EXPECT_EQ(ReadWavFile("fixtures\\sound\\truncated.wav", bytes, layout),
              "Sound file unreadable fixtures\\sound\\truncated.wav (truncated)");
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
