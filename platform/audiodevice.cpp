/*
 * Plays one sound at a time on an SDL output device and keeps a shared list of the devices. Play
 * publishes the sound and its times; SDL's audio thread then enters Callback, which silences the
 * stream, lets DoIOProc fill it from the sound and scales the result by the volume. Sound pointer,
 * playing flag and volume are atomic, while the two times are plain values guarded by the sound's
 * lock. The list has its own mutex and lives as long as the use count of managers is above zero.
 */
#include "platform/audiodevice.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace {

// "ERROR: <call> : <status> : <four characters>": the status as a 16-bit signed
// value, the characters that value widened to 32 bits, most significant byte first.
void PrintStatus(char const* call, int status)
{
    std::int16_t s = std::int16_t(status);
    // The signed widening fills the upper half with the sign: -1 becomes 0xFFFFFFFF, four bytes of
    // 0xFF.
    std::uint32_t w = std::uint32_t(std::int32_t(s));
    std::fprintf(stderr, "ERROR: %s : %d : %c%c%c%c\n", call, int(s), char(w >> 24), char(w >> 16), char(w >> 8),
                 char(w));
}

// The manager's shared list.
std::mutex gListMutex;
int gUseCount = 0;
bool gAudioInit = false;
int gListed = 0;
std::vector<std::string> gDevices;

} // namespace

cMacOSXAudioDevice::cMacOSXAudioDevice(char const* name, int rate, int channels, bool run)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PrintStatus("AudioDeviceGetProperty", -1);
        return;
    }
    // SDL counts subsystem starts, so the destructor must give back this one, even when opening
    // the device fails below.
    mAudioInit = true;
    SDL_AudioSpec want;
    SDL_AudioSpec have;
    std::memset(&want, 0, sizeof want);
    std::memset(&have, 0, sizeof have);
    want.freq = rate > 0 ? rate : 48000;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels > 0 && channels < 256 ? channels : 2);
    // About 20 ms a buffer, a power of two.
    want.samples = 16;
    // Doubles from 16 while the next size still fits in freq / 50 frames: at 48000 the bound is
    // 960, so it stops at 512, about 10.7 ms.
    while (want.samples * 2 <= want.freq / 50 && want.samples < 4096)
        want.samples = Uint16(want.samples * 2);
    want.callback = Callback;
    want.userdata = this;
    // The sample format is not among the allowed changes, so SDL converts if needed and the
    // callback keeps getting 32-bit floats.
    mDevice = SDL_OpenAudioDevice(name, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (mDevice == 0) {
        PrintStatus("AudioDeviceAddIOProc", -1);
        return;
    }
    // SDL opens a device paused, so these fields are set before the first callback can read them.
    mRate = have.freq;
    mFormatID = kFormatLinearPCM;
    mChannels = have.channels;
    mBits = int(SDL_AUDIO_BITSIZE(have.format));
    mDataFormat = SDL_AUDIO_ISFLOAT(have.format) ? kDataFloat
                                                 : (SDL_AUDIO_ISSIGNED(have.format) ? kDataSigned : kDataUnsigned);
    if (run)
        SDL_PauseAudioDevice(mDevice, 0);
}

cMacOSXAudioDevice::~cMacOSXAudioDevice()
{
    // Closing waits for a callback in progress; callers must not hold the
    // playing sound's lock here.
    if (mDevice)
        SDL_CloseAudioDevice(mDevice);
    if (mAudioInit)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void cMacOSXAudioDevice::Play(cMacOSXSound const* sound, double from, double to)
{
    if (sound) {
        // The times go first and the flag last, so a callback that sees the flag also finds the
        // new sound and times. Stopping clears the flag first.
        mCurrentTime = from;
        mEndTime = to;
        mSound.store(sound);
        mPlaying.store(true);
    } else {
        mPlaying.store(false);
        mSound.store(nullptr);
        mCurrentTime = 0.0;
        mEndTime = 0.0;
    }
}

int cMacOSXAudioDevice::Volume(double volume)
{
    // Written as a negation so that NaN also becomes 0.
    if (!(volume >= 0.0))
        volume = 0.0;
    if (volume > 1.0)
        volume = 1.0;
    mVolume.store(float(volume));
    return 0;
}

void cMacOSXAudioDevice::DoIOProc(cIOProcParam& param)
{
    cMacOSXSound const* sound = mSound.load();
    if (!mPlaying.load() || !sound)
        return;
    cAudioBufferList* list = param.outputData;
    if (!list || list->count < 1 || mChannels < 1)
        return;
    cAudioBuffer& buffer = list->buffers[0];
    // Bytes to frames at 4 bytes a sample: 4096 bytes in 2 channels are 512 frames.
    int frames = buffer.byteSize / mChannels / 4;
    nOS::cLockGuard guard(sound->Lock());
    // The lock belongs to the sound, so the pointer had to be read before locking; Play may have
    // changed or stopped it during the wait.
    if (mSound.load() != sound || !mPlaying.load())
        return;
    sound->FillBuffer(this, static_cast<float*>(buffer.data), frames, mChannels, &mCurrentTime);
    // The end is tested once a buffer, after filling, so playing stops at a buffer boundary.
    if (mCurrentTime >= mEndTime)
        mPlaying.store(false);
}

void cMacOSXAudioDevice::Callback(void* self, std::uint8_t* stream, int length)
{
    cMacOSXAudioDevice* device = static_cast<cMacOSXAudioDevice*>(self);
    // SDL hands over an uninitialised buffer: start from silence.
    std::memset(stream, 0, std::size_t(length));
    cAudioBufferList list;
    list.count = 1;
    list.buffers[0].channels = device->mChannels;
    list.buffers[0].byteSize = length;
    list.buffers[0].data = stream;
    cIOProcParam param;
    param.device = device->mDevice;
    param.now = double(SDL_GetTicks64()) / 1000.0;
    param.outputData = &list;
    device->DoIOProc(param);
    float volume = device->mVolume.load();
    if (volume != 1.0f && device->mDataFormat == kDataFloat) {
        float* s = reinterpret_cast<float*>(stream);
        // length / 4 counts the samples of all channels together.
        for (int i = 0, n = length / 4; i < n; ++i)
            s[i] *= volume;
    }
}

cMacOSXAudioDeviceManager::cMacOSXAudioDeviceManager()
{
    std::lock_guard<std::mutex> lock(gListMutex);
    // Counted before anything can fail, so each destructor has its match; later managers share the
    // first one's list, even an empty one.
    if (gUseCount++ > 0)
        return;
    gDevices.clear();
    gListed = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Couldn't get info about list of audio devices %d\n", -1);
        return;
    }
    gAudioInit = true;
    gListed = SDL_GetNumAudioDevices(0);
    // A count of -1 passes this test: the loop adds no names, and OpenDefaultDevice may still try
    // the default device.
    if (gListed == 0) {
        std::fprintf(stderr, "No Devices Available\n");
        return;
    }
    for (int i = 0; i < gListed; ++i) {
        char const* name = SDL_GetAudioDeviceName(i, 0);
        if (!name) {
            std::fprintf(stderr, "Couldn't get list of audio device IDs %d\n", -1);
            // One missing name drops the whole list, so the count and the names never disagree.
            gDevices.clear();
            gListed = 0;
            return;
        }
        gDevices.emplace_back(name);
    }
}

cMacOSXAudioDeviceManager::~cMacOSXAudioDeviceManager()
{
    std::lock_guard<std::mutex> lock(gListMutex);
    if (--gUseCount > 0)
        return;
    gDevices.clear();
    gListed = 0;
    if (gAudioInit)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioInit = false;
}

int cMacOSXAudioDeviceManager::DeviceCount()
{
    std::lock_guard<std::mutex> lock(gListMutex);
    return gListed;
}

cMacOSXAudioDevice* cMacOSXAudioDeviceManager::OpenDefaultDevice()
{
    {
        std::lock_guard<std::mutex> lock(gListMutex);
        if (!gAudioInit || gListed == 0) {
            std::fprintf(stderr, "No Default Devices\n");
            return nullptr;
        }
    }
    // Opened after the list lock is released. The caller owns the object, which comes back even
    // when opening failed; its DeviceID is then 0.
    return new cMacOSXAudioDevice();
}
