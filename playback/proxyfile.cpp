/*
 * Keeps reduced frames in a temporary file, in one slot each, or two when the frames have fields.
 * PutFrame scales and converts an image into a buffer laid out like a slot and writes it; GetFrame
 * reads it back into the same buffer and returns the one mBlock that points there. A later call
 * may therefore overwrite an earlier result, so callers must take turns and copy what they want to
 * keep. mTable maps positions to slots, with -1 for none, and once mError is set both calls refuse
 * to work.
 */
#include "playback/proxyfile.h"

#include "platform/fastsavedir.h"
#include "platform/tempfile.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

// Each store copies the mode when it is made, so a later change does not upset the layout of a
// file already in use.
IO_ProxyField::eMode IO_ProxyField::sgMode = IO_ProxyField::kYUV;
int IO_ProxyField::sgSize = 1;

namespace {

constexpr int kRun = 8; // table positions given slots at once

// The source step for each stored pixel, with 16 fraction bits: 1920 to 960 gives 131072, which is
// 2.0. The negated test also catches the NaN of 0 / 0, and the upper limit keeps the conversion to
// an integer defined.
std::uint32_t Step(int srcW, int dstW)
{
    double const s = std::trunc(double(srcW) / double(dstW) * 65536.0);
    if (!(s > 0.0))
        return 0;
    if (s >= 4294967295.0)
        return 0xffffffffu;
    return std::uint32_t(s);
}

} // namespace

IO_ProxyField::IO_ProxyField(int width, int height, nField::eFieldOrder order, double rate, double aspect)
    : cProxyFile(width, height, order, rate, aspect), mMode(sgMode)
{
    int const divisor = std::max(1, sgSize);
    mW = std::max(0, width / divisor);
    mH = std::max(0, height / divisor);
    // With fields each slot holds half the rows, rounded up: a height of 5 gives 3.
    mRows = Fields() ? (mH + 1) / 2 : mH;
    // Row lengths are rounded up to a multiple of four pixels, so 958 takes the room of 960.
    int const even = ((mW + 3) / 4) * 4;
    switch (mMode) {
    case kRGBA:
        mRowBytes = mW * 4;
        break;
    case kYUV:
        mRowBytes = even * 2;
        break;
    case kYUVAlpha:
        mRowBytes = even * 2;
        mAlphaRowBytes = even;
        break;
    }
    // A slot has room for one row more than it needs and is rounded up to 512 bytes. For 960 by
    // 540 in YUV without fields, 1920 * 541 = 1038720 becomes 1038848.
    mSlotBytes = ((std::int64_t(mRowBytes) + mAlphaRowBytes) * (mRows + 1) + 511) / 512 * 512;
    std::int64_t const bytes = mSlotBytes * (Fields() ? 2 : 1);
    if (mW < 1 || mH < 1) {
        mError = true;
    } else {
        // The slot buffer is made on first use (Buffer): a store that is never used
        // costs no memory.
        mBufferBytes = bytes;
        mRow = new (std::nothrow) Pixel[size_t(even)];
        if (!mRow)
            mError = true;
    }
    mBlock.width = mW;
    mBlock.height = mH;
    mBlock.bytesPerPixel = mMode == kRGBA ? 4 : 2;
    mBlock.pixelFormat = mMode == kRGBA ? 0 : 1;
    mBlock.rowBytes = mRowBytes;
    mBlock.alphaRowBytes = mAlphaRowBytes;
    mBlock.dominance = order;
    mBlock.aspect = aspect;
    Size(2);
    if (!mError && !CreateTempFile())
        mError = true;
}

IO_ProxyField::~IO_ProxyField()
{
    delete[] mRow;
    HOSCloseTempFile(mFile);
}

// StretchField writes to mBuffer directly, so this has to succeed before it is called. Null means
// that there was no memory, and mError is then set.
unsigned char* IO_ProxyField::Buffer()
{
    if (mBuffer.Empty()) {
        mBuffer = cBlockBuffer(size_t(mBufferBytes));
        if (mBuffer.Empty())
            mError = true;
        else
            std::memset(mBuffer.Data(), 128, size_t(mBufferBytes));
    }
    return mBuffer.Data();
}

bool IO_ProxyField::CreateTempFile()
{
    // A new file (exclusive, mode 0600) whose name is removed at once.
    std::string const name = std::string(FastSaveDir()) + "velmora-proxy";
    mFile = HOSCreateTempFileEx(name.c_str(), 0);
    return mFile != nullptr;
}

// Takes a position, not a count: Size(5) grows a table of 3 entries to 6. New entries are -1, and
// the table never shrinks.
void IO_ProxyField::Size(int n)
{
    if (n >= mSize) {
        mTable.resize(size_t(n) + 1, -1);
        mSize = n + 1;
    }
}

int IO_ProxyField::Slot(int position) const
{
    return position >= 0 && position < mSize ? mTable[size_t(position)] : -1;
}

void IO_ProxyField::ConvertRow(Pixel const* src, int srcW, unsigned char* dst, unsigned char* alpha)
{
    std::uint32_t const step = Step(srcW, mW);
    // The YUV modes pick pixels into mRow first, since the steps below change them in place and
    // the source image must stay as it is.
    Pixel* out = mMode == kRGBA ? reinterpret_cast<Pixel*>(dst) : mRow;
    if (step == 65536u) {
        std::memcpy(out, src, size_t(mW) * sizeof(Pixel));
    } else {
        std::uint32_t sum = 0;
        for (int x = 0; x < mW; ++x) {
            // Takes the nearest earlier pixel without filtering: from 1920 to 640 the step is 3.0
            // and pixels 0, 3, 6 and so on are used. The limit keeps the index inside the row.
            out[x] = src[std::min<std::uint32_t>(sum >> 16, std::uint32_t(srcW - 1))];
            sum += step;
        }
    }
    if (mMode == kRGBA)
        return;
    if (mMode == kYUVAlpha) {
        UnmultiplyRGBA(mRow, mRow, mW);
        for (int x = 0; x < mW; ++x)
            alpha[x] = static_cast<unsigned char>(nPixel::Alpha(mRow[x]));
    }
    // In 4:2:2 two pixels share their colour values, so only whole pairs are converted.
    RGBAToYUV(mRow, dst, mW & ~1);
}

void IO_ProxyField::StretchField(RGBABlock* src)
{
    RGBABlock* scaled = nullptr;
    // Scaled beforehand only when both sizes differ. Otherwise, or when the block cannot be had,
    // the steps below pick rows and pixels straight from the source.
    if (src->width != mW && src->height != mH) {
        scaled = AllocBlock(mW, mH);
        if (scaled) {
            if (Fields()) {
                nField::Blit(src, nField::kEvenField, scaled, nField::kEvenField);
                nField::Blit(src, nField::kOddField, scaled, nField::kOddField);
            } else {
                nField::Blit(src, nField::kFrame, scaled, nField::kFrame);
            }
            src = scaled;
        }
    }
    int const srcW = src->width, srcH = src->height;
    auto row = [&](int y) { return src->pixels + std::int64_t(std::clamp(y, 0, srcH - 1)) * srcW; };
    if (!Fields()) {
        // Even and odd rows are picked apart, so that each stored row comes from a source row of
        // the same parity. From 1080 to 540 rows the increment is 2: rows 0, 2, 4 come from 0, 4,
        // 8 and rows 1, 3 from 1, 5.
        double const inc = double(srcH / 2) / double(std::max(1, mH / 2));
        for (int k = 0; k < 2; ++k) {
            double y = 0;
            for (int d = k; d < mH; d += 2) {
                unsigned char* dst = mBuffer.Data() + std::int64_t(d) * mRowBytes;
                unsigned char* alpha = mBuffer.Data() + std::int64_t(mRowBytes) * mRows + std::int64_t(d) * mAlphaRowBytes;
                ConvertRow(row(k + 2 * int(y)), srcW, dst, alpha);
                y += inc;
            }
        }
    } else {
        double const inc = double(srcH / 2) / double(std::max(1, mRows));
        for (int k = 0; k < 2; ++k) {
            // The first slot holds the field that comes first in time, so with the lower field
            // first it takes the odd rows.
            int const p = mFieldOrder == nField::kLowerFirst ? 1 - k : k;
            unsigned char* half = mBuffer.Data() + k * mSlotBytes;
            double y = 0;
            for (int r = 0; r < mRows; ++r) {
                unsigned char* dst = half + std::int64_t(r) * mRowBytes;
                // Inside a slot the alpha rows follow all the colour rows; GetFrame finds them by
                // the same sum.
                unsigned char* alpha = half + std::int64_t(mRowBytes) * mRows + std::int64_t(r) * mAlphaRowBytes;
                ConvertRow(row(p + 2 * int(y)), srcW, dst, alpha);
                y += inc;
            }
        }
    }
    if (scaled)
        rgbablock_free(scaled);
}

int IO_ProxyField::PutFrame(int frame, RGBABlock* image)
{
    if (mError || !image || !image->pixels || image->width < 1 || image->height < 1 || frame < 0)
        return 0;
    int const first = Fields() ? 2 * frame : frame;
    if (first < 0 || first > INT32_MAX - kRun)
        return 0;
    // Slots are given in the order of first use, eight positions at a time: frame 0 takes slots 0
    // to 7, and frame 100 after it, without fields, takes 8 to 15. With fields a run starts at an
    // even position, so both slots of a frame are given together and lie side by side, which the
    // single read or write of both relies on.
    for (int p = first; p < first + kRun; ++p) {
        Size(p);
        if (mTable[size_t(p)] < 0)
            mTable[size_t(p)] = mNextSlot++;
    }
    std::int64_t const offset = std::int64_t(mTable[size_t(first)]) * mSlotBytes;
    std::int64_t bytes = mSlotBytes * (Fields() ? 2 : 1);
    char const* from = nullptr;
    if (mMode == kRGBA && !Fields() && image->width == mW && image->height == mH) {
        // Stored as it is: the rows go to the file without a copy.
        from = reinterpret_cast<char const*>(image->pixels);
        bytes = std::int64_t(mRowBytes) * mH;
    } else {
        if (!Buffer())
            return 1;
        StretchField(image);
        from = reinterpret_cast<char const*>(mBuffer.Data());
    }
    if (!mFile || !HOSWriteTempFileAt(mFile, offset, from, bytes))
        mError = true;
    else
        mFileEnd = std::max(mFileEnd, offset + bytes);
    return 1;
}

VideoBlock* IO_ProxyField::GetFrame(int frame)
{
    if (mError)
        return nullptr;
    std::int64_t first;
    if (!Fields()) {
        if (frame < 0 || frame >= mSize || mTable[size_t(frame)] < 0)
            return nullptr;
        first = frame;
    } else {
        first = 2 * std::int64_t(frame);
        // Both fields need a slot, so the position after the first must be in the table too.
        if (first < 0 || first >= mSize - 1 || mTable[size_t(first)] < 0 || mTable[size_t(first + 1)] < 0)
            return nullptr;
    }
    std::int64_t const offset = std::int64_t(mTable[size_t(first)]) * mSlotBytes;
    // Slots given ahead but not written yet lie past the end of the file: they read as 0.
    std::int64_t const bytes = mSlotBytes * (Fields() ? 2 : 1);
    // With a file of 1500 bytes, a slot of 1024 at offset 1024 has 476 bytes to read; one at 2048
    // has none and the file is not touched.
    std::int64_t const held = std::clamp<std::int64_t>(mFileEnd - offset, 0, bytes);
    if (!Buffer())
        return nullptr;
    // The buffer still holds the frame used before, which would otherwise show in the part that is
    // not read.
    std::memset(mBuffer.Data() + held, 0, size_t(bytes - held));
    if (held > 0 && !HOSReadTempFileAt(mFile, offset, reinterpret_cast<char*>(mBuffer.Data()), held)) {
        std::printf("IO_ProxyField::OSRead\n%s\n", std::strerror(errno));
        mError = true;
        return nullptr;
    }
    mBlock.height = mH;
    mBlock.frame = mBuffer.Data();
    mBlock.field1 = mBuffer.Data();
    // Without fields both field pointers name the same picture. With fields the second lies one
    // slot further on, and alpha1 goes with field1 while alpha goes with field2.
    if (!Fields()) {
        mBlock.field2 = mBuffer.Data();
        mBlock.alpha = mBlock.alpha1 = mMode == kYUVAlpha ? mBuffer.Data() + std::int64_t(mRowBytes) * mRows : nullptr;
        mBlock.fieldMode = 0;
    } else {
        mBlock.field2 = mBuffer.Data() + mSlotBytes;
        bool const a = mMode == kYUVAlpha;
        mBlock.alpha1 = a ? mBlock.field1 + std::int64_t(mRowBytes) * mRows : nullptr;
        mBlock.alpha = a ? mBlock.field2 + std::int64_t(mRowBytes) * mRows : nullptr;
        mBlock.fieldMode = 3;
    }
    return &mBlock;
}
