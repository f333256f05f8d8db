// WAV files for the sound slots: read through the file resolver, their RIFF
// layout checked before ALUT decodes them. ALUT trusts the sizes a header
// gives (a header that promises 4 GB of samples makes it allocate 4 GB before
// it finds the file short), so nothing reaches it that does not add up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Largest sound file read: a long radio message is a few megabytes.
constexpr std::size_t MaxWavFileBytes = 64u << 20;

struct WavLayout {
    int32_t Channels = 0;      // 1 or 2
    int32_t BitsPerSample = 0; // 8 or 16
    int32_t SampleRate = 0;    // Hz
    std::size_t DataOffset = 0;
    std::size_t DataBytes = 0;
};

// Checks a whole file image: a RIFF WAVE file with a PCM format chunk (8 or
// 16 bits, one or two channels) ahead of a data chunk that lies inside the
// file. Gives an empty text when it holds, else what is wrong.
std::string CheckWavLayout(const std::vector<uint8_t>& bytes, WavLayout& layout);

// Reads a file by its program name into bytes and checks it. Gives an empty
// text on success; otherwise the line for the missing-file list.
std::string ReadWavFile(const std::string& fileName, std::vector<uint8_t>& bytes, WavLayout& layout);
