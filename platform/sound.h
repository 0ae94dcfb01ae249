// The platform's sound: a file decoded with FFmpeg, played through an SDL
// audio device (platform/audiodevice.h) whose callback pulls the samples with
// FillBuffer.
#pragma once

#include <cstdint>

#include "core/processlock.h"
#include "platform/soundsequence.h"

class cMacOSXAudioDevice;

class cMacOSXSound : public cAISoundSequence {
public:
    // Decodes the whole file; opened stays 0 when that fails.
    explicit cMacOSXSound(char const* path);
    ~cMacOSXSound() override;

    // Stores the volume and sets the open device's; answers 0.0.
    [[nodiscard]] double SetVolume(double volume) override;
    // Opens the default output device unless the sound has one; true when it has one.
    bool BeginPlay() override;
    // Plays [from, to] at speed 1; answers 1.
    int Play(double from, double to) override;
    // Plays [from, to] within length seconds: speed = (to − from) / length; answers 1.
    int PlayFX(double from, double to, double length) override;
    // Closes the device, which stops output; answers 1.
    int EndPlay() override;
    [[nodiscard]] int ReadData(double from, double to, unsigned char* out, int n) override;
    // The bytes of frames trunc((from − offset) × rate) onwards, at most max of them;
    // bytes outside the sound read as silence.
    [[nodiscard]] int ReadSample(double from, double to, unsigned char* out, int max) override;
    [[nodiscard]] int ReadSample(int first, int count, unsigned char* out) override;

    // Called by the device's audio thread: fills frames × deviceChannels floats
    // from sound time *time on, by nearest sample, and advances *time by
    // frames / device rate. Writes nothing unless the device takes 32-bit float
    // linear PCM.
    void FillBuffer(cMacOSXAudioDevice const* device, float* out, int frames, int deviceChannels,
                    double* time) const;

    // The lock every operation takes; the device holds it around each buffer.
    nOS::cProcessLock const& Lock() const { return mLock; }
    cMacOSXAudioDevice* Device() const { return mDevice; }
    double Volume() const { return mVolume; }
    double Speed() const { return mSpeed; }
    int BytesPerSample() const { return mBytesPerSample; }
    // The decoded samples, interleaved by channel.
    std::uint8_t const* Data() const { return mData; }
    long long DataBytes() const { return mDataBytes; }

private:
    void PlayRange(double from, double to, double speed);

    nOS::cProcessLock mLock;
    cMacOSXAudioDevice* mDevice = nullptr;
    int mChannels = 0;
    int mBits = 0;
    int mBytesPerSample = 0;
    int mRate = 0;
    double mVolume = 1.0;
    std::uint8_t* mData = nullptr;
    long long mDataBytes = 0;
    double mSpeed = 1.0;
};

// A sound for the file with its offset set, or null when it did not open.
cAISoundSequence* MacOSX_OpenSoundSequence(char const* path, double offset);
