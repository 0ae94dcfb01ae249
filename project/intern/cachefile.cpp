/*
 * Collects written blocks in memory as one unbroken run and sends the run to the temporary file
 * when a write does not adjoin it, when it is full or when the file is closed. A read looks in
 * that run first, then in the read-ahead window, and only then in the file. Because the run can be
 * newer than the file, a freshly read window is patched from it, and a write close to the window
 * discards the window. Flushing and resizing raise the known file length, which in turn limits how
 * far a read goes ahead.
 */
#include "project/intern/cachefile.h"

#include "core/zeropages.h"
#include "platform/services.h"
#include "platform/tempfile.h"
#include "project/memstat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

int const kStartSlot = 16;      // a new handle's first slot: room for 15 blocks in front
int const kStartAfterFlush = 12; // and 11 after a flush
// A run that begins in slot 16 and is flushed at 128 blocks ends in slot 143, inside the 146 slots
// of the write buffer.
int const kMaxRun = 128;

char* Slot(char* buffer, int slot)
{
    return buffer + (long long)slot * kCacheBlockSize;
}

// An empty buffer counts as success. When the write fails, nothing in the handle has changed yet,
// so the run stays readable and a later flush can try it again.
int FlushWriteBuffer(CacheFileHandle* h)
{
    if (h->mCount == 0)
        return 1;
    if (!HOSFlushTempFile(h->mFile, h->mFirst, Slot(h->mWriteBuffer, h->mStartSlot), h->mCount))
        return 0;
    ++h->mNumWrite;
    h->mWriteHits += h->mCount;
    if (MemStat & 2) {
        char text[128];
        std::snprintf(text, sizeof text, "Num Write %d, Write Hits %d,  Average %f   ", h->mNumWrite, h->mWriteHits,
                      double(h->mWriteHits) / h->mNumWrite);
        PutToScreenLine(text, 1);
    }
    // The length only grows: with 100 blocks in the file, flushing 20 to 29 leaves 100, while
    // flushing 95 to 104 makes it 105.
    if (h->mFirst + h->mCount > h->mFileBlocks)
        h->mFileBlocks = h->mFirst + h->mCount;
    // A count of 0 is what marks the run as empty; mFirst and mLast keep old values that mean
    // nothing until the next write sets them.
    h->mCount = 0;
    h->mStartSlot = kStartAfterFlush;
    return 1;
}

// Bytes of the current block: a size of 5000 gives 2048, 2048 and then 904.
int Piece(int size, int done)
{
    int left = size - done;
    return left < kCacheBlockSize ? left : kCacheBlockSize;
}

} // namespace

CacheFileHandle* VLOpenCacheFile(char const* name, unsigned long)
{
    if (!name)
        return nullptr;
    CacheFileHandle* h = static_cast<CacheFileHandle*>(std::calloc(1, sizeof(CacheFileHandle)));
    if (!h)
        return nullptr;
    size_t length = std::strlen(name);
    // Each step runs only if the one before it succeeded, so a null read buffer stands for a
    // failure anywhere in the chain. The zeroed handle leaves null in the members that were not
    // reached.
    h->mName = static_cast<char*>(std::malloc(length + 1));
    h->mFile = h->mName ? HOSCreateTempFile(name) : nullptr;
    h->mWriteBuffer = h->mFile ? HOSAllocBufferTempFile(kCacheWriteSlots * kCacheBlockSize) : nullptr;
    h->mReadBuffer =
        h->mWriteBuffer ? HOSAllocBufferTempFile((kCacheReadAhead + 1) * kCacheBlockSize) : nullptr;
    if (!h->mReadBuffer) {
        HOSFreeBufferTempFile(h->mWriteBuffer);
        HOSCloseTempFile(h->mFile);
        std::free(h->mName);
        std::free(h);
        return nullptr;
    }
    std::memcpy(h->mName, name, length + 1);
    // Fresh buffers are mostly untouched pages: those are left without memory.
    nOS::ClearMemory(h->mWriteBuffer, kCacheWriteSlots * kCacheBlockSize);
    nOS::ClearMemory(h->mReadBuffer, kCacheReadAhead * kCacheBlockSize);
    h->Close = CloseCacheFile;
    h->Write = WriteCacheBlockData;
    h->Read = ReadCacheBlockData;
    h->Seek = SeekCacheFile;
    h->Resize = ResizeCacheFile;
    h->mCount = 0;
    h->mStartSlot = kStartSlot;
    // Block 0 is a valid window start, so the zero left by calloc would not do as the empty mark.
    h->mWindow = -1;
    return h;
}

int WriteCacheBlockData(CacheFileHandle* h, int block, char const* data, int size)
{
    if (!h || block < 0 || size < 0 || (size > 0 && !data))
        return 0;
    // Testing the first block is enough, as the blocks after it follow one by one. With 10 to 14
    // buffered, a write starting at 9 to 15 joins the run, while one starting at 20 flushes it
    // first.
    if (h->mCount > 0 && (block < h->mFirst - 1 || block > h->mLast + 1) && !FlushWriteBuffer(h))
        return 0;
    for (int done = 0, b = block; done < size; done += kCacheBlockSize, ++b) {
        // The window would go on serving the old bytes once this block has left the write buffer.
        // The test reaches one block past both ends: a window at 100 is dropped by blocks 99 to
        // 132, even if fewer than 32 were read.
        if (h->mWindow >= 0 && b >= h->mWindow - 1 && b < h->mWindow + kCacheReadAhead + 1)
            h->mWindow = -1;
        // A block already inside the run matches none of these cases and is overwritten in its
        // slot.
        if (h->mCount == 0) {
            h->mFirst = h->mLast = b;
            h->mCount = 1;
        } else if (b == h->mFirst - 1) {
            h->mFirst = b;
            // Lowering the start slot lets the buffered blocks stay where they are: with block 10
            // in slot 16, block 9 goes to slot 15.
            --h->mStartSlot;
            ++h->mCount;
        } else if (b == h->mLast + 1) {
            h->mLast = b;
            ++h->mCount;
        }
        // A short last piece replaces only its own bytes; the rest of the slot keeps what it held,
        // and a flush still writes the whole block.
        std::memcpy(Slot(h->mWriteBuffer, b - h->mFirst + h->mStartSlot), data + done, Piece(size, done));
        // Flushing at slot 1 ensures that a later block in front never needs a slot below 0.
        if ((h->mCount >= kMaxRun || h->mStartSlot < 2) && !FlushWriteBuffer(h))
            return 0;
    }
    return 1;
}

int ReadCacheBlockData(CacheFileHandle* h, int block, char* out, int size)
{
    if (!h || block < 0 || size < 0 || (size > 0 && !out))
        return 0;
    for (int done = 0, b = block; done < size; done += kCacheBlockSize, ++b) {
        int piece = Piece(size, done);
        // The run comes first because its blocks may not be in the file yet, or may be there with
        // older contents.
        if (h->mCount > 0 && b >= h->mFirst && b <= h->mLast) {
            std::memcpy(out + done, Slot(h->mWriteBuffer, b - h->mFirst + h->mStartSlot), piece);
            continue;
        }
        if (h->mWindow >= 0 && b >= h->mWindow && b < h->mWindow + h->mReadCount) {
            ++h->mReadHits;
        } else {
            // Read ahead only as far as the file goes: past its end a read fails.
            int n = h->mFileBlocks - b;
            if (n > kCacheReadAhead)
                n = kCacheReadAhead;
            // At or past the known end one block is still tried, and the file's answer decides. In
            // a file of 50 blocks, block 40 reads 10 ahead and block 60 tries just one.
            if (n < 1)
                n = 1;
            if (!HOSReadTempFileBlock(h->mFile, b, h->mReadBuffer, n)) {
                // A failed read may have overwritten part of the buffer, so the former window
                // cannot be used either.
                h->mWindow = -1;
                return 0;
            }
            ++h->mNumRead;
            if (MemStat & 2) {
                char text[128];
                std::snprintf(text, sizeof text, "Num Read %d, Read Hits %d,  Average %f   ", h->mNumRead,
                              h->mReadHits, double(h->mReadHits) / h->mNumRead);
                PutToScreen(text);
            }
            h->mWindow = b;
            h->mReadCount = n;
            // Blocks still waiting in the write buffer are newer than the file's.
            if (h->mCount > 0) {
                // Only the overlap is copied: for a window of 100 to 131 and a run of 120 to 140,
                // blocks 120 to 131. These copies stay right after the run is flushed.
                int from = h->mFirst > b ? h->mFirst : b;
                int to = h->mLast < b + n - 1 ? h->mLast : b + n - 1;
                for (int k = from; k <= to; ++k)
                    std::memcpy(Slot(h->mReadBuffer, k - b),
                                Slot(h->mWriteBuffer, k - h->mFirst + h->mStartSlot), kCacheBlockSize);
            }
        }
        std::memcpy(out + done, Slot(h->mReadBuffer, b - h->mWindow), piece);
    }
    return 1;
}

int SeekCacheFile(CacheFileHandle* h, int block)
{
    return h ? HOSSeekTempFile(h->mFile, block) : 0;
}

int ResizeCacheFile(CacheFileHandle* h, int block, int count)
{
    if (count < 1)
        return 1;
    if (!h || block < 0 || !SeekCacheFile(h, block))
        return 0;
    // Space set aside without writing where the file system can; else written.
    if (HOSReserveTempFile(h->mFile, block, count)) {
        if (block + count > h->mFileBlocks)
            h->mFileBlocks = block + count;
        return 1;
    }
    // The write buffer merely supplies bytes here, and the waiting run stays as it is. A count of
    // 300 goes out as 128, 128 and 44, each piece within the buffer's size.
    for (int done = 0; done < count;) {
        int n = count - done < kMaxRun ? count - done : kMaxRun;
        if (!HOSFlushTempFile(h->mFile, block + done, h->mWriteBuffer, n))
            return 0;
        done += n;
        // Raised after each piece, so a later failure still leaves the length that was reached.
        if (block + done > h->mFileBlocks)
            h->mFileBlocks = block + done;
    }
    return 1;
}

int CloseCacheFile(CacheFileHandle* h)
{
    if (!h)
        return 0;
    // Has to come first, as it needs both the buffer and the open file. Its result does not stop
    // the close.
    FlushWriteBuffer(h);
    HOSFreeBufferTempFile(h->mWriteBuffer);
    HOSFreeBufferTempFile(h->mReadBuffer);
    HOSCloseTempFile(h->mFile);
    std::free(h->mName);
    std::free(h);
    return 1;
}
