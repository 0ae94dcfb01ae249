// A project's sound track: a sound file decoded once into memory as
// interleaved PCM (8-bit unsigned or 16-bit signed little-endian), placed on the
// time line at an offset. Every time given to the reading and playing
// operations is first reduced by that offset.
#pragma once

struct ByteBlock;

class cAISoundSequence {
public:
    // Keeps a copy of the path; the sound starts unopened.
    explicit cAISoundSequence(char const* path);
    cAISoundSequence(cAISoundSequence const&) = delete;
    cAISoundSequence& operator=(cAISoundSequence const&) = delete;
    virtual ~cAISoundSequence();

    // The base operations do nothing and answer 0 (SetVolume answers 1.0).
    [[nodiscard]] virtual double SetVolume(double volume);
    virtual bool BeginPlay();
    virtual int Play(double from, double to);
    virtual int PlayFX(double from, double to, double length);
    virtual int EndPlay();
    // n waveform samples (8-bit, 128 the silence) evenly over [from, to].
    [[nodiscard]] virtual int ReadData(double from, double to, unsigned char* out, int n);
    // Raw sample bytes of [from, to], at most max of them.
    [[nodiscard]] virtual int ReadSample(double from, double to, unsigned char* out, int max);
    // count whole frames from frame first; answers count, or 0 when the sound
    // has no data. Here: converted to seconds and read with the one above.
    [[nodiscard]] virtual int ReadSample(int first, int count, unsigned char* out);
    virtual int Convert(unsigned char*, int, int, int, int, unsigned char*, int, int, int, int);

    // The reduced waveform the layer panel draws: trunc(perSecond × duration)
    // samples over the whole sound, amplified so that the loudest reaches full
    // scale. A new n × 1 block, or null when it cannot be made or read.
    ByteBlock* MakePrevAudioBlock(double perSecond);

    int opened = 0;              // 1 once the file was decoded
    char* fileName = nullptr;    // owned copy of the path
    double offset = 0.0;         // seconds: where the sound starts on the time line
    double duration = 0.0;       // seconds
    int channels = 0;
    int rate = 0;                // frames per second
    int bits = 0;                // bits per sample
};

// The platform's sound for a file, starting at offset seconds; null when the
// file holds no sound that can be decoded.
cAISoundSequence* OpenSoundSequence(char const* path, double offset);
