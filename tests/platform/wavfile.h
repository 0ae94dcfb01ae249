// Small PCM WAV files made by the tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes a RIFF WAVE file of 8-bit unsigned or 16- or 24-bit signed samples,
// interleaved by channel (samples holds the raw values).
inline bool WriteWav(std::string const& path, int channels, int rate, int bits, std::vector<int> const& samples)
{
    int bytesPerSample = bits / 8;
    std::uint32_t dataBytes = std::uint32_t(samples.size()) * std::uint32_t(bytesPerSample);
    std::string b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint32_t v) {
        b.push_back(char(v & 0xff));
        b.push_back(char((v >> 8) & 0xff));
    };
    b += "RIFF";
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(std::uint32_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * bytesPerSample));
    u16(std::uint32_t(channels * bytesPerSample));
    u16(std::uint32_t(bits));
    b += "data";
    u32(dataBytes);
    for (int s : samples) {
        for (int i = 0; i < bytesPerSample; ++i)
            b.push_back(char((std::uint32_t(s) >> (8 * i)) & 0xff));
    }
    std::ofstream out(path, std::ios::binary);
    out << b;
    return bool(out);
}
