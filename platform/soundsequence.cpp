/*
 * Gives the defaults of a sound and the parts that all kinds of sound can share. The playing calls
 * and the reads by time do nothing and answer 0 or false, while ReadSample by frames and
 * MakePrevAudioBlock are built on those virtual reads and work once a derived class supplies them.
 */
#include "platform/soundsequence.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sound.h"
#include "raster/byteblock.h"

cAISoundSequence::cAISoundSequence(char const* path)
{
    if (path) {
        std::size_t n = std::strlen(path) + 1;
        fileName = static_cast<char*>(std::malloc(n));
        if (fileName)
            std::memcpy(fileName, path, n);
    }
}

cAISoundSequence::~cAISoundSequence()
{
    std::free(fileName);
}

double cAISoundSequence::SetVolume(double)
{
    return 1.0;
}

bool cAISoundSequence::BeginPlay()
{
    return false;
}

int cAISoundSequence::Play(double, double)
{
    return 0;
}

int cAISoundSequence::PlayFX(double, double, double)
{
    return 0;
}

int cAISoundSequence::EndPlay()
{
    return 0;
}

int cAISoundSequence::ReadData(double, double, unsigned char*, int)
{
    return 0;
}

int cAISoundSequence::ReadSample(double, double, unsigned char*, int)
{
    return 0;
}

int cAISoundSequence::ReadSample(int first, int count, unsigned char* out)
{
    if (!opened || count < 1 || rate < 1 || channels < 1)
        return 0;
    // Computed in 64 bits so that the size can be checked before it is narrowed to the int that
    // ReadSample takes.
    long long bytes = (long long)count * channels * ((bits + 7) / 8);
    if (bytes > INT_MAX)
        return 0;
    double from = double(first) / rate;
    double to = (double(first) + double(count)) / rate;
    return ReadSample(from, to, out, int(bytes)) ? count : 0;
}

int cAISoundSequence::Convert(unsigned char*, int, int, int, int, unsigned char*, int, int, int, int)
{
    return 0;
}

ByteBlock* cAISoundSequence::MakePrevAudioBlock(double perSecond)
{
    // One sample per step of the preview: 100 per second over 2.5 seconds give 250. The negated
    // test below also turns away NaN.
    double wanted = std::trunc(perSecond * duration);
    if (!(wanted >= 1.0) || wanted > INT_MAX)
        return nullptr;
    int n = int(wanted);
    ByteBlock* block = AllocByteBlock(n, 1);
    if (!block)
        return nullptr;
    unsigned char* s = block->samples;
    if (!ReadData(0.0, duration, s, n)) {
        FreeByteBlock(block);
        return nullptr;
    }
    // Starting at 1 keeps the division below valid for a silent sound.
    int peak = 1;
    for (int i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int(s[i]) - 128));
    if (peak > 126)
        return block;
    for (int i = 0; i < n; ++i) {
        // Stretches the swing around 128 to full height. With peak 64, a sample of 64 becomes 0,
        // and 192 becomes 256, which the clamp brings to 255.
        int v = 128 + (int(s[i]) - 128) * 128 / peak;
        s[i] = (unsigned char)std::clamp(v, 0, 255);
    }
    return block;
}

cAISoundSequence* OpenSoundSequence(char const* path, double offset)
{
    return MacOSX_OpenSoundSequence(path, offset);
}
