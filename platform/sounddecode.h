// Decoding the first sound track of a file (any format FFmpeg reads) into
// interleaved PCM in memory.
#pragma once

#include <cstdint>

struct cDecodedSound {
    std::uint8_t* data = nullptr;  // malloc'ed; the caller frees it
    long long bytes = 0;           // whole frames only
    int channels = 0;
    int rate = 0;                  // frames per second
    int bits = 0;                  // 8: unsigned samples; 16: signed, little-endian
};

// 8-bit output when the track's samples are 8-bit unsigned, else 16-bit signed,
// keeping the track's channels and rate. False, with nothing kept, when the file
// cannot be read, has no sound track, or decodes to nothing.
bool DecodeSoundFile(char const* path, cDecodedSound& out);
