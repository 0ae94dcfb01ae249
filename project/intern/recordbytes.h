// The bytes of a raw image record, read as its items are parsed: into a cache page
// while one can be had, so that tiles already in the packer's form become cache
// records in place, without a copy; else what is left of the record into the pack
// scratch buffer.
//
// The head of a record is read alone. ReadBeside then reads the rest, a page's worth at
// a time, on another processor while the caller parses it, Need waiting for the bytes
// asked for; the caller reads a piece itself when no other thread is at it.
#pragma once

#include <atomic>

struct CachePage;
struct FIOFile;

class cRecordBytes {
public:
    // size bytes of the file from its position, into page (null for none) from byte
    // filled on.
    cRecordBytes(FIOFile* file, int size, CachePage* page, int filled);
    cRecordBytes(cRecordBytes const&) = delete;
    cRecordBytes& operator=(cRecordBytes const&) = delete;

    // Makes the next n bytes of the record readable at At(); false when the record is
    // shorter, a read fails or no buffer can be had (NoMemory()).
    bool Need(int n);
    bool NoMemory() const { return mNoMemory; }
    unsigned char const* At() const { return mBase + mPos; }
    void Skip(int n) { mPos += n; }
    // Record bytes not yet parsed.
    int Left() const { return mFilled - mPos + mLeft; }
    // The page holding At() and its offset there; null in the scratch buffer.
    CachePage* Page() const { return mPage; }
    int Offset() const { return mPos; }
    // How far the page is filled, for the next record.
    int Filled() const { return mFilled; }
    // Moves the file past the record's unread bytes; false when they cannot be passed.
    bool SkipRest();

    // Answers parse(), run on this thread while the rest of the record is read beside.
    template <class Parse>
    [[nodiscard]] int ReadBeside(Parse& parse)
    {
        return ReadBeside([](void* p) { return (*static_cast<Parse*>(p))(); }, &parse);
    }
    [[nodiscard]] int ReadBeside(int (*parse)(void*), void* data);

private:
    // Reserves the next of the record's bytes that fit the buffer, up to `most`, and
    // reads them at once, or beside when a read beside is on; false when a read fails.
    bool Fill(int most);
    // Waits until the bytes before upTo have come; false when the read ended short.
    bool Arrived(int upTo);
    // Reads the next piece of the reserved bytes, unless another thread is reading one
    // or none is left; true when it read one.
    [[nodiscard]] bool ReadPiece();
    // The reading thread's part of ReadBeside: pieces until the parse is over.
    void ReadPieces();

    FIOFile* mFile;
    int mLeft; // record bytes still in the file, not reserved
    CachePage* mPage;
    unsigned char* mBase;
    int mCap;
    int mPos;    // parsed up to
    int mFilled; // reserved up to (read, or to be read beside)
    bool mNoMemory = false;
    bool mHeadOnly = true; // until ReadBeside, reads bring little more than is asked for
    bool mBeside = false;  // a read beside is on
    // Between threads while a read beside is on. mBase, mReadTo and mArrived change only
    // while mReading is held.
    std::atomic<bool> mReading{false};
    std::atomic<int> mArrived{0};
    int mReadTo = 0;
    std::atomic<bool> mFailed{false}; // a read beside fell short
    std::atomic<bool> mOver{false};   // the parse is over: the reading thread stops
};
