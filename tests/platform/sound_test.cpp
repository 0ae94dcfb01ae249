#include "platform/audiodevice.h"
#include "platform/sound.h"
#include "platform/soundsequence.h"
#include "raster/byteblock.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // A sound of the samples, opened at the offset; null when it did not open.
    std::unique_ptr<cAISoundSequence> Open(int channels, int rate, int bits, std::vector<int> const& samples,
                                           double offset = 0.0)
    {
        std::string path = mFolder / ("s" + std::to_string(mCount++) + ".wav");
        if (!WriteWav(path, channels, rate, bits, samples))
            return nullptr;
        return std::unique_ptr<cAISoundSequence>(OpenSoundSequence(path.c_str(), offset));
    }

    TempFolder mFolder;
    int mCount = 0;
};

std::vector<int> Ramp(int n, int step, int base = 0)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[std::size_t(i)] = base + i * step;
    return v;
}

// One output callback of the device into a buffer of frames × channels floats
// that starts as a sentinel.
std::vector<float> Pull(cMacOSXAudioDevice& device, int frames)
{
    std::vector<float> out(std::size_t(frames * device.Channels()), 7.0f);
    cAudioBufferList list;
    list.count = 1;
    list.buffers[0].channels = device.Channels();
    list.buffers[0].byteSize = int(out.size() * sizeof(float));
    list.buffers[0].data = out.data();
    cMacOSXAudioDevice::cIOProcParam param;
    param.outputData = &list;
    device.DoIOProc(param);
    return out;
}

TEST_F(SoundTest, DecodesPcmFilesOfEitherSampleSize)
{
    // 16-bit mono: frames read back as written, little-endian.
    auto mono = Open(1, 8000, 16, Ramp(400, 37, -7000));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->opened, 1);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->rate, 8000);
    EXPECT_EQ(mono->bits, 16);
    EXPECT_DOUBLE_EQ(mono->duration, 400.0 / 8000.0);
    std::vector<unsigned char> frames(800);
    ASSERT_EQ(mono->ReadSample(0, 400, frames.data()), 400);
    for (int i = 0; i < 400; ++i) {
        int v = std::int16_t(frames[2 * i] | (frames[2 * i + 1] << 8));
        ASSERT_EQ(v, -7000 + 37 * i) << i;
    }

    // 8-bit stereo stays 8-bit unsigned, interleaved.
    std::vector<int> stereo;
    for (int i = 0; i < 100; ++i) {
        stereo.push_back(i);
        stereo.push_back(255 - i);
    }
    auto s8 = Open(2, 11025, 8, stereo);
    ASSERT_TRUE(s8);
    EXPECT_EQ(s8->channels, 2);
    EXPECT_EQ(s8->bits, 8);
    EXPECT_DOUBLE_EQ(s8->duration, 100.0 / 11025.0);
    std::vector<unsigned char> bytes(200);
    ASSERT_EQ(s8->ReadSample(0, 100, bytes.data()), 100);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(bytes[i], stereo[i]) << i;

    // Other sample sizes become 16-bit.
    std::vector<int> wide = Ramp(100, 300 * 256, -15000 * 256);
    auto s24 = Open(1, 22050, 24, wide);
    ASSERT_TRUE(s24);
    EXPECT_EQ(s24->bits, 16);
    ASSERT_EQ(s24->ReadSample(0, 100, frames.data()), 100);
    for (int i = 0; i < 100; ++i) {
        int v = std::int16_t(frames[2 * i] | (frames[2 * i + 1] << 8));
        ASSERT_EQ(v, -15000 + 300 * i) << i;
    }
}

TEST_F(SoundTest, FilesWithoutEnoughSoundDoNotOpen)
{
    EXPECT_EQ(OpenSoundSequence((mFolder / "missing.wav").c_str(), 0.0), nullptr);
    mFolder.WriteFile("text.wav", "this is not a sound file at all, only some words in a row");
    EXPECT_EQ(OpenSoundSequence((mFolder / "text.wav").c_str(), 0.0), nullptr);
    EXPECT_EQ(OpenSoundSequence(nullptr, 0.0), nullptr);
    // 56 bytes of samples are too few; 58 are enough.
    EXPECT_FALSE(Open(1, 8000, 16, Ramp(28, 1)));
    auto enough = Open(1, 8000, 16, Ramp(29, 1), 2.5);
    ASSERT_TRUE(enough);
    EXPECT_EQ(enough->offset, 2.5);
}

TEST_F(SoundTest, NamesOpenOnlyTheLocalFileTheyName)
{
    std::string const wav = mFolder / "s.wav";
    ASSERT_TRUE(WriteWav(wav, 1, 8000, 16, Ramp(400, 1)));
    std::unique_ptr<cAISoundSequence> plain(OpenSoundSequence(wav.c_str(), 0.0));
    ASSERT_TRUE(plain);
    // Neither another protocol nor a list that names further files opens.
    std::string const names[] = {
        "subfile,,start,0,end,0,,:" + wav,
        "file:" + wav,
        "http://127.0.0.1:9/s.wav",
        mFolder / "list.ffconcat",
    };
    mFolder.WriteFile("list.ffconcat", "ffconcat version 1.0\nfile s.wav\n");
    for (std::string const& name : names)
        EXPECT_EQ(std::unique_ptr<cAISoundSequence>(OpenSoundSequence(name.c_str(), 0.0)), nullptr) << name;
}

TEST_F(SoundTest, ReadDataTakesTheHighByteAndSilenceOutsideTheSound)
{
    // 64 frames a second, frame i = 256 * i - 8192 (high byte made unsigned: 96 + i).
    auto sound = Open(1, 64, 16, Ramp(64, 256, -8192), 1.0);
    ASSERT_TRUE(sound);
    unsigned char out[8];
    // [1, 2] on the time line is the whole sound: every eighth frame.
    ASSERT_EQ(sound->ReadData(1.0, 2.0, out, 8), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], 96 + 8 * i) << i;
    // Half before the sound's start, half after its end.
    ASSERT_EQ(sound->ReadData(0.5, 1.25, out, 6), 1);
    unsigned char const expect[] = {128, 128, 128, 128, 96, 104};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], expect[i]) << i;
    ASSERT_EQ(sound->ReadData(1.5, 2.5, out, 8), 1);
    unsigned char const tail[] = {128, 136, 144, 152, 128, 128, 128, 128};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], tail[i]) << i;
    EXPECT_EQ(sound->ReadData(1.0, 2.0, out, 0), 0);
}

TEST_F(SoundTest, ReducedWaveformReachesFullScale)
{
    // Silence stays silence.
    auto silent = Open(1, 100, 8, std::vector<int>(100, 128));
    ASSERT_TRUE(silent);
    std::unique_ptr<ByteBlock, void (*)(ByteBlock*)> flat(silent->MakePrevAudioBlock(40.0), FreeByteBlock);
    ASSERT_TRUE(flat);
    ASSERT_EQ(flat->width, 40);
    ASSERT_EQ(flat->height, 1);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(flat->samples[i], 128);

    // A peak of 64 is amplified by 2 (and held within 255). 128 frames a
    // second over one second: every time read is a whole binary fraction.
    std::vector<int> quiet(128);
    for (int i = 0; i < 128; ++i)
        quiet[std::size_t(i)] = 128 + (i % 4 == 0 ? 64 : (i % 4 == 2 ? -32 : 16));
    auto soft = Open(1, 128, 8, quiet);
    ASSERT_TRUE(soft);
    std::unique_ptr<ByteBlock, void (*)(ByteBlock*)> wave(soft->MakePrevAudioBlock(64.0), FreeByteBlock);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->width, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(wave->samples[i], i % 2 == 0 ? 255 : 64) << i;

    // A sound whose peak passes 126 is left as read.
    auto loud = Open(1, 128, 8, Ramp(128, 1, 0));
    ASSERT_TRUE(loud);
    std::unique_ptr<ByteBlock, void (*)(ByteBlock*)> asRead(loud->MakePrevAudioBlock(16.0), FreeByteBlock);
    ASSERT_TRUE(asRead);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(asRead->samples[i], 8 * i);

    // Fewer than one sample: no block.
    EXPECT_EQ(loud->MakePrevAudioBlock(0.5), nullptr);
}

TEST_F(SoundTest, SampleReadsOutsideTheSoundGiveSilenceAndStayInTheBuffer)
{
    // 64 frames a second (times in 64ths are exact): 8-bit mono starting at
    // 1 s, 16-bit stereo starting at 0.5 s.
    auto s8 = Open(1, 64, 8, Ramp(64, 1, 10), 1.0);
    auto s16 = Open(2, 64, 16, Ramp(128, 3, 1000), 0.5);
    ASSERT_TRUE(s8 && s16);

    // Frames before the start.
    std::vector<unsigned char> f(16, 0xee);
    ASSERT_EQ(s8->ReadSample(62, 4, f.data()), 4);
    EXPECT_EQ(std::vector<unsigned char>(f.begin(), f.begin() + 5),
              (std::vector<unsigned char>{128, 128, 10, 11, 0xee}));
    std::fill(f.begin(), f.end(), 0xee);
    ASSERT_EQ(s16->ReadSample(31, 2, f.data()), 2);
    EXPECT_EQ(std::vector<unsigned char>(f.begin(), f.begin() + 9),
              (std::vector<unsigned char>{0, 0, 0, 0, 0xe8, 0x03, 0xeb, 0x03, 0xee}));
    EXPECT_EQ(s8->ReadSample(0, 0, f.data()), 0);

    struct Case {
        double from, to;
        int max;
        std::vector<unsigned char> expect;
    };
    // The ranges are read by seconds; bytes outside the sound are silence and
    // no more than max bytes are written.
    double const u = 1.0 / 64;
    Case const cases[] = {
        {1.0, 1.0 + 4 * u, 100, {10, 11, 12, 13}},
        {1.0 + 61 * u, 1.0 + 67 * u, 100, {71, 72, 73, 128, 128, 128}},
        {1.0 - 2 * u, 1.0 + 2 * u, 100, {128, 128, 10, 11}},
        {3.0, 3.0 + 3 * u, 100, {128, 128, 128}},
        {-50.0, -50.0 + 3 * u, 100, {128, 128, 128}},
        {1.5, 1.5 + 6 * u, 3, {42, 43, 44}},
        {1.5, 1.5, 100, {}},
    };
    for (Case const& c : cases) {
        std::vector<unsigned char> out(32, 0xee);
        ASSERT_EQ(s8->ReadSample(c.from, c.to, out.data(), c.max), 1) << c.from;
        std::vector<unsigned char> expect = c.expect;
        expect.resize(32, 0xee);
        EXPECT_EQ(out, expect) << c.from << " " << c.to;
    }
    std::vector<unsigned char> out(20, 0xee);
    ASSERT_EQ(s16->ReadSample(0.5 + 62 * u, 0.5 + 66 * u, out.data(), 100), 1);
    EXPECT_EQ(out, (std::vector<unsigned char>{0x5c, 0x05, 0x5f, 0x05, 0x62, 0x05, 0x65, 0x05, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0xee, 0xee, 0xee, 0xee}));
}

TEST_F(SoundTest, MonoSoundFeedsEveryChannelAndStopsAfterTheEnd)
{
    // 1024 frames a second on both sides: frame i of the device reads frame i of
    // the sound (times in whole binary fractions).
    auto sound = Open(1, 1024, 16, Ramp(128, 100, -6400));
    ASSERT_TRUE(sound);
    cMacOSXSound* mac = static_cast<cMacOSXSound*>(sound.get());
    cMacOSXAudioDevice device(nullptr, 1024, 2, false);
    ASSERT_EQ(device.SampleRate(), 1024);
    ASSERT_EQ(device.Channels(), 2);
    ASSERT_EQ(device.DataFormat(), kDataFloat);

    // From 8 frames before the sound to 32 frames after its end.
    {
        nOS::cLockGuard guard(mac->Lock());
        device.Play(mac, -8.0 / 1024, 160.0 / 1024);
    }
    std::vector<float> a = Pull(device, 150);
    for (int i = 0; i < 150; ++i) {
        float expect = (i < 8 || i >= 136) ? 0.0f : float(-6400 + 100 * (i - 8)) / 32768.0f;
        ASSERT_EQ(a[2 * i], expect) << i;
        ASSERT_EQ(a[2 * i + 1], expect) << i;
    }
    EXPECT_TRUE(device.IsPlaying());
    std::vector<float> b = Pull(device, 50);
    EXPECT_EQ(b, std::vector<float>(100, 0.0f));
    EXPECT_FALSE(device.IsPlaying());
    EXPECT_EQ(device.CurrentTime(), 192.0 / 1024);
    // Stopped: the buffer is not touched.
    EXPECT_EQ(Pull(device, 4), std::vector<float>(8, 7.0f));
}

TEST_F(SoundTest, StereoSoundOnAMonoDeviceGivesItsLeftChannel)
{
    std::vector<int> lr;
    for (int i = 0; i < 64; ++i) {
        lr.push_back(128 + i);
        lr.push_back(127 - i);
    }
    auto sound = Open(2, 1024, 8, lr);
    ASSERT_TRUE(sound);
    cMacOSXSound* mac = static_cast<cMacOSXSound*>(sound.get());
    cMacOSXAudioDevice device(nullptr, 1024, 1, false);
    ASSERT_EQ(device.Channels(), 1);
    {
        nOS::cLockGuard guard(mac->Lock());
        device.Play(mac, 0.0, 1.0);
    }
    std::vector<float> out = Pull(device, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(out[i], float(i) / 128.0f) << i;
}

TEST_F(SoundTest, PlayFxReadsTheSoundFasterThanItPlays)
{
    auto sound = Open(1, 1024, 16, Ramp(4096, 8, -16384));
    ASSERT_TRUE(sound);
    cMacOSXSound* mac = static_cast<cMacOSXSound*>(sound.get());
    EXPECT_EQ(sound->PlayFX(0.0, 2.0, 1.0), 1);
    EXPECT_EQ(mac->Speed(), 2.0);
    cMacOSXAudioDevice device(nullptr, 1024, 1, false);
    {
        nOS::cLockGuard guard(mac->Lock());
        device.Play(mac, 0.0, 2.0);
    }
    // Two seconds of output reach sound time 4 (the sound itself ends at 4).
    std::vector<float> out = Pull(device, 2048);
    EXPECT_EQ(device.CurrentTime(), 2.0);
    EXPECT_FALSE(device.IsPlaying());
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(out[i], float(-16384 + 8 * 2 * i) / 32768.0f) << i;
    // A range squeezed into no time plays at speed 1.
    sound->PlayFX(0.0, 2.0, 0.0);
    EXPECT_EQ(mac->Speed(), 1.0);
}

TEST_F(SoundTest, PlaysThroughTheDefaultDeviceUntilTheEndTime)
{
    auto sound = Open(1, 8000, 16, Ramp(800, 20, -8000), 1.0);
    ASSERT_TRUE(sound);
    cMacOSXSound* mac = static_cast<cMacOSXSound*>(sound.get());
    ASSERT_TRUE(sound->BeginPlay());
    cMacOSXAudioDevice* device = mac->Device();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(sound->BeginPlay());
    EXPECT_EQ(mac->Device(), device);
    EXPECT_EQ(sound->SetVolume(0.5), 0.0);
    EXPECT_EQ(mac->Volume(), 0.5);

    // Time-line times are reduced by the offset.
    ASSERT_EQ(sound->Play(0.95, 1.05), 1);
    {
        nOS::cLockGuard guard(mac->Lock());
        EXPECT_EQ(device->EndTime(), 1.05 - 1.0);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->IsPlaying() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(device->IsPlaying());
    {
        nOS::cLockGuard guard(mac->Lock());
        EXPECT_GE(device->CurrentTime(), 0.05);
    }
    EXPECT_EQ(sound->EndPlay(), 1);
    EXPECT_EQ(mac->Device(), nullptr);
}

} // namespace
