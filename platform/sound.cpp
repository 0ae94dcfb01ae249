/*
 * Holds a whole decoded sound in memory and serves it in two ways: as copies for callers that
 * read, and as float buffers for the device that plays. Callers give times on a timeline where the
 * sound starts at offset, so the methods subtract offset to find a position in mData; FillBuffer
 * takes sound time directly, as PlayRange has already subtracted it. mLock guards the device
 * pointer, speed and volume between callers and the audio thread. BeginPlay must come before Play
 * or PlayFX, which without a device just store the speed.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/memuse.h"
#include "platform/audiodevice.h"
#include "platform/sounddecode.h"

namespace {

// Fewer sample bytes than this is a failed opening.
constexpr long long kMinimumSampleBytes = 58;

inline int Sample16(std::uint8_t const* data, long long index)
{
    std::uint8_t const* p = data + 2 * index;
    return int(std::int16_t(std::uint16_t(p[0] | (p[1] << 8))));
}

} // namespace

cMacOSXSound::cMacOSXSound(char const* path) : cAISoundSequence(path)
{
    cDecodedSound decoded;
    if (!DecodeSoundFile(path, decoded))
        return;
    if (decoded.bytes < kMinimumSampleBytes) {
        // The decoder handed over this block and mData does not hold it yet, so it must be freed
        // here.
        std::free(decoded.data);
        return;
    }
    mData = decoded.data;
    mDataBytes = decoded.bytes;
    mChannels = decoded.channels;
    mBits = decoded.bits;
    mBytesPerSample = (mBits + 7) / 8;
    mRate = decoded.rate;
    // Bytes divided by bytes per second: 176400 bytes of 16-bit stereo at 44100 frames per second
    // last 1 second.
    duration = double(mDataBytes) / mRate / mChannels / mBytesPerSample;
    channels = mChannels;
    rate = mRate;
    bits = mBits;
    AddUseMem(mDataBytes);
    opened = 1;
}

cMacOSXSound::~cMacOSXSound()
{
    // The device goes first, because its callback reads mData, which is freed below.
    EndPlay();
    if (mData) {
        FreeUseMem(mDataBytes);
        std::free(mData);
    }
}

double cMacOSXSound::SetVolume(double volume)
{
    nOS::cLockGuard guard(mLock);
    mVolume = volume;
    if (mDevice)
        mDevice->Volume(volume);
    return 0.0;
}

bool cMacOSXSound::BeginPlay()
{
    {
        nOS::cLockGuard guard(mLock);
        if (mDevice)
            return true;
    }
    // Opened outside the lock: SDL holds the device's own lock around every
    // callback, and a callback takes this one.
    cMacOSXAudioDevice* device;
    {
        cMacOSXAudioDeviceManager manager;
        device = manager.OpenDefaultDevice();
    }
    bool has;
    {
        nOS::cLockGuard guard(mLock);
        if (!mDevice) {
            mDevice = device;
            device = nullptr;
        }
        has = mDevice != nullptr;
    }
    // Usually null by now, as mDevice took the device over.
    delete device;  // another thread opened one first
    return has;
}

void cMacOSXSound::PlayRange(double from, double to, double speed)
{
    nOS::cLockGuard guard(mLock);
    mSpeed = speed;
    if (mDevice)
        mDevice->Play(this, from - offset, to - offset);
}

int cMacOSXSound::Play(double from, double to)
{
    PlayRange(from, to, 1.0);
    return 1;
}

int cMacOSXSound::PlayFX(double from, double to, double length)
{
    // The range 2 to 6 within 2 seconds gives speed 2. A zero length gives infinity or NaN here,
    // which the test below catches.
    double speed = ((to - offset) - (from - offset)) / length;
    // A range squeezed into no time has no speed: play it as it is.
    if (!(length > 0.0) || !std::isfinite(speed))
        speed = 1.0;
    PlayRange(from, to, speed);
    return 1;
}

int cMacOSXSound::EndPlay()
{
    cMacOSXAudioDevice* device;
    {
        nOS::cLockGuard guard(mLock);
        device = mDevice;
        // Clearing the pointer under the lock gives the device to one caller; a second EndPlay,
        // such as the destructor's, finds null and deletes nothing.
        mDevice = nullptr;
        if (device)
            device->Play(nullptr, 0.0, 0.0);
    }
    // Closed outside the lock: closing waits for a callback that may be
    // waiting for this very lock.
    delete device;
    return 1;
}

// Makes an 8-bit outline of the range: n evenly spaced points, each the nearest earlier sample of
// the first channel, with 128 as silence outside the sound.
int cMacOSXSound::ReadData(double from, double to, unsigned char* out, int n)
{
    if (!opened || !mData || n < 1 || !out)
        return 0;
    nOS::cLockGuard guard(mLock);
    if (mBits != 8 && mBits != 16) {
        std::memset(out, 0, std::size_t(n));
        return 1;
    }
    double t0 = from - offset;
    double t1 = to - offset;
    // Counted in samples over all channels, the same unit as p below.
    double total = double(mBits == 8 ? mDataBytes : mDataBytes / 2);
    int i = 0;
    for (; i < n; ++i) {
        // Truncating to a frame before multiplying by the channels keeps p on a frame's first
        // sample. With n = 4 over 0 to 1 second of stereo at 8000, i = 1 gives frame 2000 and
        // sample 4000.
        double p = std::trunc((t0 + i * (t1 - t0) / n) * mRate) * mChannels;
        if (p >= total)
            break;
        // Written as a negation so that NaN counts as silence too and does not reach the cast.
        if (!(p >= 0.0)) {
            out[i] = 128;
            continue;
        }
        long long index = (long long)p;
        // The 16-bit value is shifted to 0..65535 and its high byte kept: -32768 gives 0, 0 gives
        // 128 and 32767 gives 255.
        out[i] = mBits == 8 ? mData[index] : (unsigned char)((Sample16(mData, index) + 32768) >> 8);
    }
    for (; i < n; ++i)
        out[i] = 128;
    return 1;
}

int cMacOSXSound::ReadSample(double from, double to, unsigned char* out, int max)
{
    if (!opened || !mData)
        return 0;
    nOS::cLockGuard guard(mLock);
    double t0 = from - offset;
    double frameBytes = double(mBytesPerSample) * mChannels;
    // The added 0.01 of a frame keeps a length that rounding left just below a whole number of
    // frames from losing its last one.
    double wanted = std::trunc((to - offset - t0) * mRate + 0.01) * frameBytes;
    if (!(wanted > 0.0) || max < 1 || !out)
        return 1;
    long long count = wanted < double(max) ? (long long)wanted : max;
    // The copy covers bytes start .. start + count of the data; what lies
    // outside the data reads as silence.
    double start = std::trunc(t0 * mRate) * frameBytes;
    // 8-bit samples are unsigned with their centre at 128; 16-bit ones are signed around 0.
    unsigned char silence = mBytesPerSample == 1 ? 128 : 0;
    // Tested as doubles before the cast, so start is known to be finite and to overlap the data;
    // the lengths below then cannot be negative.
    if (!std::isfinite(start) || start >= double(mDataBytes) || start + double(count) <= 0.0) {
        std::memset(out, silence, std::size_t(count));
        return 1;
    }
    long long s = (long long)start;
    // The output is split into silence, data and silence. For start -4, count 10 and 100 data
    // bytes, before is 4, first is 0, inside is 6 and no tail remains; for start 96 they are 0, 96
    // and 4, with a tail of 6.
    long long before = s < 0 ? std::min(-s, count) : 0;
    long long first = s + before;
    long long inside = std::min(count - before, mDataBytes - first);
    std::memset(out, silence, std::size_t(before));
    std::memcpy(out + before, mData + first, std::size_t(inside));
    std::memset(out + before + inside, silence, std::size_t(count - before - inside));
    return 1;
}

int cMacOSXSound::ReadSample(int first, int count, unsigned char* out)
{
    if (!opened || !mData)
        return 0;
    if (count < 1 || !out)
        return 0;
    nOS::cLockGuard guard(mLock);
    int frameBytes = mBytesPerSample * mChannels;
    long long frames = mDataBytes / frameBytes;
    // first counts frames on the caller's timeline: with an offset of 2 seconds at rate 8000,
    // frame 16000 is the first frame of the data.
    long long frame = (long long)first - (long long)std::trunc(mRate * offset);
    unsigned char silence = mBytesPerSample == 1 ? 128 : 0;
    for (int i = 0; i < count; ++i, ++frame) {
        unsigned char* dst = out + (long long)i * frameBytes;
        if (frame >= 0 && frame < frames)
            std::memcpy(dst, mData + frame * frameBytes, std::size_t(frameBytes));
        else
            std::memset(dst, silence, std::size_t(frameBytes));
    }
    return count;
}

void cMacOSXSound::FillBuffer(cMacOSXAudioDevice const* device, float* out, int frames, int deviceChannels,
                              double* time) const
{
    nOS::cLockGuard guard(mLock);
    if (!opened || !mData || frames < 1 || !device || !out || !time || deviceChannels < 1)
        return;
    if (device->FormatID() != kFormatLinearPCM || device->DataFormat() != kDataFloat || device->SampleRate() < 1)
        return;
    if (mBits != 8 && mBits != 16) {
        std::memset(out, 0, std::size_t(frames) * std::size_t(deviceChannels) * sizeof(float));
        return;
    }
    double deviceRate = device->SampleRate();
    double total = double(mBits == 8 ? mDataBytes : mDataBytes / 2);
    double now = *time;
    // A device with more channels than the sound plays the sound's first channel on all of them.
    // Otherwise output c takes channel c, and further channels of the sound are left out.
    bool spread = deviceChannels > mChannels;
    for (int i = 0; i < frames; ++i) {
        float* o = out + std::size_t(i) * std::size_t(deviceChannels);
        double t = now + i / deviceRate;
        double p = std::trunc(t * mRate * mSpeed) * mChannels;
        if (!(p >= 0.0) || p >= total) {
            for (int c = 0; c < deviceChannels; ++c)
                o[c] = 0.0f;
            continue;
        }
        long long index = (long long)p;
        for (int c = 0; c < deviceChannels; ++c) {
            long long at = index + (spread ? 0 : c);
            // Both depths are scaled to -1 up to just below 1: an 8-bit 192 and a 16-bit 16384
            // both become 0.5.
            o[c] = mBits == 8 ? float(int(mData[at]) - 128) / 128.0f : float(Sample16(mData, at)) / 32768.0f;
        }
    }
    *time = now + frames / deviceRate;
}

cAISoundSequence* MacOSX_OpenSoundSequence(char const* path, double offset)
{
    cMacOSXSound* sound = new cMacOSXSound(path);
    // A constructor has no result to return, so opened tells whether the decoding worked.
    if (!sound->opened) {
        delete sound;
        return nullptr;
    }
    sound->offset = offset;
    return sound;
}
