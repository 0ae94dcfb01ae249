// Sound output through SDL audio in callback (pull) mode: one device plays one
// sound, whose FillBuffer the audio thread calls for every buffer.
#pragma once

#include <atomic>
#include <cstdint>

class cMacOSXSound;

// Four-character codes of the device's sample format.
constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return (std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16)
        | (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d));
}
constexpr std::uint32_t kFormatLinearPCM = FourCC('l', 'p', 'c', 'm');
constexpr std::uint32_t kDataFloat = FourCC('f', 'l', 'o', 't');
constexpr std::uint32_t kDataSigned = FourCC('s', 'i', 'n', 't');
constexpr std::uint32_t kDataUnsigned = FourCC('u', 'i', 'n', 't');

// The output buffers handed to one callback.
struct cAudioBuffer {
    int channels = 0;
    int byteSize = 0;
    void* data = nullptr;
};
struct cAudioBufferList {
    int count = 0;
    cAudioBuffer buffers[1];
};

class cMacOSXAudioDevice {
public:
    // The values of one output callback.
    struct cIOProcParam {
        std::uint32_t device = 0;
        double now = 0.0;
        void const* inputData = nullptr;
        void const* inputTime = nullptr;
        cAudioBufferList* outputData = nullptr;
        void const* outputTime = nullptr;
    };

    // Opens an output device (null name: the default one) asking for 32-bit
    // float samples at the given rate and channel count (the device may choose
    // others), and starts it unless run is false. A device that cannot be
    // opened says so on the console, keeps zero format fields and never plays.
    explicit cMacOSXAudioDevice(char const* name = nullptr, int rate = 48000, int channels = 2, bool run = true);
    cMacOSXAudioDevice(cMacOSXAudioDevice const&) = delete;
    cMacOSXAudioDevice& operator=(cMacOSXAudioDevice const&) = delete;
    // Stops the device and removes its callback; waits for a running callback.
    virtual ~cMacOSXAudioDevice();

    // With a sound: plays sound time [from, to]; with null: stops and clears the times.
    // Callers hold the sound's lock.
    virtual void Play(cMacOSXSound const* sound, double from, double to);
    // The device's master volume, 0 to 1 (applied to every output sample); answers 0.
    virtual int Volume(double volume);
    // One output callback: fills the first output buffer from the playing sound
    // and stops playing once the end time is reached.
    virtual void DoIOProc(cIOProcParam& param);

    int SampleRate() const { return mRate; }
    std::uint32_t FormatID() const { return mFormatID; }
    std::uint32_t DataFormat() const { return mDataFormat; }
    int Channels() const { return mChannels; }
    int BitsPerChannel() const { return mBits; }
    std::uint32_t DeviceID() const { return mDevice; }
    bool IsPlaying() const { return mPlaying.load(); }
    // Sound times; read them under the playing sound's lock while it plays.
    double CurrentTime() const { return mCurrentTime; }
    double EndTime() const { return mEndTime; }

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::uint32_t mDevice = 0;
    int mRate = 0;
    std::uint32_t mFormatID = 0;
    int mChannels = 0;
    int mBits = 0;
    std::uint32_t mDataFormat = 0;
    std::atomic<bool> mPlaying{false};
    std::atomic<cMacOSXSound const*> mSound{nullptr};
    double mCurrentTime = 0.0;
    double mEndTime = 0.0;
    std::atomic<float> mVolume{1.0f};
    bool mAudioInit = false;
};

// The list of the system's output devices, kept while at least one manager lives.
class cMacOSXAudioDeviceManager {
public:
    cMacOSXAudioDeviceManager();
    ~cMacOSXAudioDeviceManager();
    cMacOSXAudioDeviceManager(cMacOSXAudioDeviceManager const&) = delete;
    cMacOSXAudioDeviceManager& operator=(cMacOSXAudioDeviceManager const&) = delete;

    // A new device on the default output, or null (with a console message) when
    // there is none.
    cMacOSXAudioDevice* OpenDefaultDevice();
    // The number of output devices listed (−1: the system cannot tell, the
    // default one may still exist).
    static int DeviceCount();
};
