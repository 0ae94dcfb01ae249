#include "project/intern/recordbytes.h"

#include "core/cpuinfo.h"
#include "core/fiofile.h"
#include "core/runparallel.h"
#include "project/intern/imagecachepage.h"
#include "project/intern/packscratch.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>

namespace {

// Pieces of a read beside; the rest of a record shorter than kBesideLeast is read at once.
constexpr int kPiece = 128 * 1024;
constexpr int kBesideLeast = 4 * kPiece;

// A poll of a word another thread changes: a pause, and the processor given up now and
// then.
void Poll(int& spins)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (++spins % 64 == 0)
        std::this_thread::yield();
}

} // namespace

cRecordBytes::cRecordBytes(FIOFile* file, int size, CachePage* page, int filled)
    : mFile(file), mLeft(size), mPage(page), mBase(reinterpret_cast<unsigned char*>(CachePageBytes(page))),
      mCap(page ? kCachePageSize : 0), mPos(filled), mFilled(filled)
{
}

bool cRecordBytes::Need(int n)
{
    const int pending = mFilled - mPos;
    if (n <= pending)
        return Arrived(mPos + n);
    if (!Arrived(mFilled) || n - pending > mLeft)
        return false;
    if (mPos + n > mCap) {
        CachePage* const next = mCap != 0 && !mPage ? nullptr : n <= kCachePageSize ? TakeCachePage() : nullptr;
        unsigned char* base;
        int cap;
        if (next) {
            base = reinterpret_cast<unsigned char*>(CachePageBytes(next));
            cap = kCachePageSize;
        } else {
            // Not reached once in the scratch buffer: it then holds the whole rest.
            cap = pending + mLeft;
            if (!GrowPackScratch(cap, cap <= INT_MAX - 64 ? cap + 64 : cap)) {
                mNoMemory = true;
                return false;
            }
            base = reinterpret_cast<unsigned char*>(PackScratch());
        }
        if (pending > 0)
            std::memcpy(base, mBase + mPos, std::size_t(pending));
        DropCachePage(mPage);
        // The reading thread looks at the buffer only while holding mReading.
        while (mBeside && mReading.exchange(true, std::memory_order_acquire)) {
        }
        mPage = next;
        mBase = base;
        mCap = cap;
        mPos = 0;
        mFilled = pending;
        mArrived.store(pending, std::memory_order_relaxed);
        mReadTo = pending;
        if (mBeside)
            mReading.store(false, std::memory_order_release);
    }
    if (!Fill(mHeadOnly && mPage ? std::max(n - pending, kPiece) : INT_MAX))
        return false;
    return Arrived(mPos + n);
}

bool cRecordBytes::Fill(int most)
{
    const int want = std::min({mLeft, mCap - mFilled, most});
    mLeft -= want;
    if (mBeside && mPage) {
        while (mReading.exchange(true, std::memory_order_acquire)) {
        }
        mFilled += want;
        mReadTo = mFilled;
        mReading.store(false, std::memory_order_release);
        return true;
    }
    // In the scratch buffer (or with no read beside) the bytes come at once.
    if (mBeside) {
        mOver.store(true, std::memory_order_release);
        mBeside = false;
    }
    if (!OSReadAll(mFile, mBase + mFilled, std::size_t(want)))
        return false;
    mFilled += want;
    return true;
}

bool cRecordBytes::SkipRest()
{
    return Arrived(mFilled) && (mLeft == 0 || OSSeek(mFile, mLeft, 1) >= 0);
}

bool cRecordBytes::Arrived(int upTo)
{
    if (!mBeside)
        return true;
    for (int spins = 0; mArrived.load(std::memory_order_acquire) < upTo;) {
        if (mFailed.load(std::memory_order_acquire))
            return false;
        if (!ReadPiece())
            Poll(spins);
    }
    return true;
}

bool cRecordBytes::ReadPiece()
{
    if (mReading.exchange(true, std::memory_order_acquire))
        return false;
    const int at = mArrived.load(std::memory_order_relaxed);
    const int piece = std::min(kPiece, mReadTo - at);
    bool read = false;
    if (piece > 0 && !mFailed.load(std::memory_order_relaxed)) {
        if (OSReadAll(mFile, mBase + at, std::size_t(piece)))
            mArrived.store(at + piece, std::memory_order_release);
        else
            mFailed.store(true, std::memory_order_release);
        read = true;
    }
    mReading.store(false, std::memory_order_release);
    return read;
}

void cRecordBytes::ReadPieces()
{
    for (int spins = 0; !mOver.load(std::memory_order_acquire) && !mFailed.load(std::memory_order_acquire);)
        if (!ReadPiece())
            Poll(spins);
}

int cRecordBytes::ReadBeside(int (*parse)(void*), void* data)
{
    mHeadOnly = false;
    if (!mPage || mLeft < kBesideLeast || nOS::nCPUInfo::ProcessorCount() < 2)
        return parse(data);
    mArrived.store(mFilled, std::memory_order_relaxed);
    mReadTo = mFilled;
    mFailed.store(false, std::memory_order_relaxed);
    mOver.store(false, std::memory_order_relaxed);
    mBeside = true;
    Fill(INT_MAX);
    // Item 0, the reading, goes to a worker; item 1, the parse, stays on this thread.
    // Where the reading comes to this thread it ends at once: the parse then reads every
    // piece itself.
    struct cJob {
        cRecordBytes* bytes;
        int (*parse)(void*);
        void* data;
        std::thread::id caller;
        int result;
    } job{this, parse, data, std::this_thread::get_id(), -1};
    cRunParallel run(
        [](void*, int first, int last, void* d) {
            cJob* const j = static_cast<cJob*>(d);
            if (first == 0 && std::this_thread::get_id() != j->caller)
                j->bytes->ReadPieces();
            if (last == 1) {
                // The reading thread stops however the parse ends.
                struct cOver {
                    std::atomic<bool>& over;
                    ~cOver() { over.store(true, std::memory_order_release); }
                } over{j->bytes->mOver};
                j->result = j->parse(j->data);
            }
            return 0;
        },
        0, 1, &job);
    run.Apply();
    mBeside = false;
    return job.result;
}
