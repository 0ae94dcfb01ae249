/*
 * Reads spans of sample frames from a sound into one buffer, which grows when a longer span is
 * asked for and is freed with the reader.
 */
#include "projectfile/audioreader.h"

#include "platform/soundsequence.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

cAudioReader::cAudioReader(cAISoundSequence* sound) : mSound(sound) {}

cAudioReader::~cAudioReader()
{
    std::free(mBuffer);
}

int cAudioReader::Bytes(int count) const
{
    if (!mSound || count <= 0 || mSound->channels <= 0 || mSound->bits < 8)
        return 0;
    // Widened to 64 bits before multiplying: 600000000 frames of 16-bit stereo make 2400000000
    // bytes, above INT_MAX, so the answer is 0.
    std::int64_t const bytes = std::int64_t(count) * mSound->channels * (mSound->bits / 8);
    return bytes > INT_MAX ? 0 : int(bytes);
}

unsigned char const* cAudioReader::DataSample(int first, int count)
{
    int const bytes = Bytes(count);
    if (bytes <= 0)
        return nullptr;
    if (bytes > mCapacity) {
        std::free(mBuffer);
        mBuffer = static_cast<unsigned char*>(std::malloc(std::size_t(bytes)));
        mCapacity = mBuffer ? bytes : 0;
        if (!mBuffer)
            return nullptr;
    }
    if (mSound->ReadSample(first, count, mBuffer) <= 0)
        return nullptr;
    return mBuffer;
}
