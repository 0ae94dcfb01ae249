// Sound samples for a movie export, frame span by frame span.
#pragma once

class cAISoundSequence;

class cAudioReader {
public:
    // The sound is not owned.
    explicit cAudioReader(cAISoundSequence* sound);
    virtual ~cAudioReader();
    cAudioReader(cAudioReader const&) = delete;
    cAudioReader& operator=(cAudioReader const&) = delete;

    // count sample frames from sample frame first; valid until the next call or
    // the reader's end. Null when count is not above 0, the bytes cannot be
    // held or nothing was read.
    unsigned char const* DataSample(int first, int count);
    // Bytes of count sample frames; 0 when it would not fit an int.
    int Bytes(int count) const;
    int Capacity() const { return mCapacity; }

private:
    int mCapacity = 0;
    unsigned char* mBuffer = nullptr;
    cAISoundSequence* mSound;
};
