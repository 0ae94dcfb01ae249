// The frames a source clip presents: which source frame or field each clip frame
// shows, how it is placed in the target frame, averaged or faded, and its icon.
#include "project/sourceclip.h"

#include "core/mbstring.h"
#include "core/pixel.h"
#include "core/savebreak.h"
#include "formats/deeppack.h"
#include "project/imagecache.h"
#include "project/moviesequence.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// 46110 bytes. BuildIcon packs into a buffer of this size, and GetIcon refuses a record that is
// longer.
constexpr int kIconBuffer = 96 * 96 * 5 + 30;
constexpr double kPartialField = 0.00392156862745098; // 1/255

using nField::eFieldPosition;

// Field position of field index f in a source of field order so.
eFieldPosition SourcePos(int so, int f)
{
    if (so == 0)
        return nField::kFrame;
    // Even indices are the field shown first: in order 1 index 0 is the odd field and index 1 the
    // even one; any other non-zero order reverses that.
    const bool first = f % 2 == 0;
    if (so == 1)
        return first ? nField::kOddField : nField::kEvenField;
    return first ? nField::kEvenField : nField::kOddField;
}

// Field positions of the target's first and second field.
eFieldPosition TargetPos(int to, int pass)
{
    const eFieldPosition first = to == 1 ? nField::kOddField : nField::kEvenField;
    if (pass == 0)
        return first;
    return first == nField::kOddField ? nField::kEvenField : nField::kOddField;
}

int Trunc(double v)
{
    // The small addition keeps rounding errors from losing a frame: a product that comes out as
    // 6.9999999 counts as 7.
    return int(v + 1e-5);
}

} // namespace

// Brings source frame k into mReadBlock, which holds one frame at a time; mReadIndex tells which,
// so asking for the same frame again reads nothing. k is clamped to the source's range and counted
// from mFirst. The callers here hold the clip's lock, as both members change.
cFrameRead cPackAnimParent::ReadSource(int k)
{
    if (!mSource || !mSource->mRead)
        return cFrameRead::Failed();
    k = std::clamp(k, 0, std::max(mSrcCount - 1, 0));
    if (!mReadBlock) {
        // The size is the footage's own: one the rule refuses is never allocated.
        mReadBlock = AllocOutsideBlock(mSource->mWidth, mSource->mHeight);
        if (!mReadBlock)
            return cFrameRead::Failed();
        mReadIndex = -1;
    }
    if (k != mReadIndex) {
        cFrameRead frame = mSource->mRead(mSource, mFirst + k, mReadBlock);
        if (!frame.read) {
            mReadIndex = -1; // the block may hold part of a frame
            return frame;
        }
        mReadIndex = k;
    }
    return cFrameRead::Read();
}

// A refusal is reported to the user here unless a load break is pending; the caller just learns
// whether mReadBlock can be used.
bool cPackAnimParent::ShowSource(int k)
{
    cFrameRead const frame = ReadSource(k);
    if (frame.refusal && !LoadBreakPending())
        WarnLoadRefusal(frame.refusal);
    return frame.read;
}

// Opens the clip and reads its first frame as a trial, returning the reason when that fails. An
// empty refusal means success, and the frame stays in mReadBlock for the first display.
cLoadRefusal cPackAnimParent::FirstFrameRefusal()
{
    nOS::cLockGuard guard(*this);
    if (cLoadRefusal refusal = Open())
        return refusal;
    if (mCount < 1 || mSrcCount < 1)
        return RefuseDamaged();
    cFrameRead frame = ReadSource(0);
    if (frame.read)
        return {};
    // A frame shown without its block fails quietly; a load says why.
    if (!mReadBlock)
        return BlockRefusal(mSource->mWidth, mSource->mHeight);
    // A failed read that gives no reason is still turned into a refusal, since an empty one would
    // pass for success.
    return frame.refusal ? std::move(frame.refusal) : RefuseDamaged();
}

bool cPackAnimParent::FirstFrameReads()
{
    cLoadRefusal const refusal = FirstFrameRefusal();
    if (refusal && !LoadBreakPending())
        WarnLoadRefusal(refusal, mFileBacked ? cMBString(mPath).Chars() : nullptr);
    return !refusal;
}

// Centres the source in the target; the offsets are negative when the source is larger.
int cPackAnimParent::Placement(int* x0, int* y0) const
{
    *x0 = (mDstWidth - mSrcWidth) / 2;
    *y0 = (mDstHeight - mSrcHeight) / 2;
    // With opposite field orders an even offset is moved down one row, so that source rows land on
    // lines of the other parity. A source of 480 rows in a target of 576 starts at 49 instead of
    // 48.
    if (mSrcOrder && mDstOrder && mSrcOrder != mDstOrder)
        *y0 |= 1;
    return 0;
}

// Fills what the centred source leaves uncovered, opaque black for a clip without alpha and
// transparent otherwise. A 60 x 40 source in a 100 x 100 target gets rows 0 to 29 and 70 to 99 at
// full width, then columns 0 to 19 and 80 to 99 of the rows between.
void cPackAnimParent::Margins(RGBABlock* dst, int x0, int y0)
{
    const Pixel colour = mAlphaMode == NoAlpha ? nPixel::Make(255, 0, 0, 0) : 0;
    const int w = dst->width, h = dst->height;
    if (mSrcHeight < h) {
        if (y0 > 0)
            HRectBlock(dst, 0, 0, w - 1, y0 - 1, colour);
        if (y0 + mSrcHeight < h)
            HRectBlock(dst, 0, y0 + mSrcHeight, w - 1, h - 1, colour);
    }
    if (mSrcWidth < w) {
        // The side strips cover just the source's rows, cut to the target because y0 may be
        // negative.
        const int top = std::max(y0, 0), bottom = std::min(y0 + mSrcHeight, h) - 1;
        if (bottom >= top) {
            if (x0 > 0)
                HRectBlock(dst, 0, top, x0 - 1, bottom, colour);
            if (x0 + mSrcWidth < w)
                HRectBlock(dst, x0 + mSrcWidth, top, w - 1, bottom, colour);
        }
    }
}

// Puts one frame or field at its place in the target. A negative opacity replaces the target's
// pixels, any other blends with them. False means that a load break interrupted the pass and the
// target may be half drawn.
bool cPackAnimParent::Draw(RGBABlock const* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x0,
                           int y0, int opacity)
{
    // The source is the footage's size: a quit stops the pass at the row it
    // reached, and the frame it left half made is refused.
    cLoadBreakMark const mark;
    if (mRotated) {
        if (opacity < 0)
            nField::Rotate(src, srcPos, dst, dstPos, x0, y0, mSrcWidth, mSrcHeight, mAngle, LoadBreakPending);
        else
            nField::RotateAndBlend(src, srcPos, dst, dstPos, x0, y0, mSrcWidth, mSrcHeight, opacity, mAngle,
                                   LoadBreakPending);
    } else if (opacity < 0) {
        nField::BlitTrilinear(src, srcPos, dst, dstPos, x0, y0, mSrcWidth, mSrcHeight, mAngle, LoadBreakPending);
    } else {
        nField::BlendTrilinear(src, srcPos, dst, dstPos, x0, y0, mSrcWidth, mSrcHeight, opacity, mAngle,
                               LoadBreakPending);
    }
    return mark.Whole();
}

// True when a plain read into dst gives the same picture as reading and drawing: whole frames, no
// blending, no angle, and one size for footage, source and target, so there are no margins either.
// A frame already in mReadBlock is excluded, since drawing it saves a second read.
bool cPackAnimParent::ReadsInPlace(int k, eFieldPosition pos, RGBABlock const* dst, int opacity) const
{
    return mSource && mSource->mReadsAtOnce && k != mReadIndex && opacity < 0 && pos == nField::kFrame &&
           mDstOrder == 0 && mAngle == 0 && mSource->mWidth == mSrcWidth && mSource->mHeight == mSrcHeight &&
           dst->width == mSrcWidth && dst->height == mSrcHeight;
}

// Must be entered with the clip's lock held. mReadBlock and mReadIndex aren't touched, so they
// still match each other after the unlocked read. On failure dst may hold part of a frame.
int cPackAnimParent::ReadInPlace(int n, int k, RGBABlock* dst)
{
    cFrameRead frame;
    {
        // The source is read without the clip's lock, so that frames of the clip
        // are read on several threads at once.
        nOS::cUnlockGuard const open(*this);
        frame = mSource->mRead(mSource, mFirst + std::clamp(k, 0, std::max(mSrcCount - 1, 0)), dst);
    }
    if (!frame.read) {
        if (frame.refusal && !LoadBreakPending())
            WarnLoadRefusal(frame.refusal);
        return 0;
    }
    // The lock is held again here, which the shared icon table needs.
    BuildIcon(n, dst);
    return 1;
}

// Draws clip frame n into dst and returns 1, or 0 when a read or a drawing pass fails, by which
// time the target may already be changed. A target without field order takes one pass, a fielded
// one takes a pass per field, each with its own source frame. The first image drawn also supplies
// the icon.
int cPackAnimParent::GetImage(int n, RGBABlock* dst, int opacity)
{
    if (!dst || !dst->pixels)
        return 0;
    nOS::cLockGuard guard(*this);
    if (!Activate() || mCount < 1 || mSrcCount < 1)
        return 0;
    if (mInterpolate)
        return GetImageInterpolate(n, dst, opacity);
    int x0, y0;
    Placement(&x0, &y0);
    // When blending, the uncovered part must keep what the target already shows.
    if (opacity < 0)
        Margins(dst, x0, y0);
    if (mDstOrder == 0) {
        eFieldPosition pos;
        int const k = SourceFrame(n, 0, &pos);
        // A source frame that covers the target as it is goes straight into it.
        if (ReadsInPlace(k, pos, dst, opacity))
            return ReadInPlace(n, k, dst);
        if (!ShowSource(k))
            return 0;
        BuildIcon(n, mReadBlock);
        return Draw(mReadBlock, pos, dst, nField::kFrame, x0, y0, opacity) ? 1 : 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
        eFieldPosition pos;
        if (!ShowSource(SourceFrame(n, pass, &pos)))
            return 0;
        if (pass == 0)
            BuildIcon(n, mReadBlock);
        if (!Draw(mReadBlock, pos, dst, TargetPos(mDstOrder, pass), x0, y0, opacity))
            return 0;
    }
    return 1;
}

// Maps clip frame n, and for a fielded target its field pass, to a source frame and the field to
// show from it. Mostly it counts in fields, two per source frame, and halves the index at the end.
int cPackAnimParent::SourceFrame(int n, int pass, eFieldPosition* pos) const
{
    const int S = mSrcCount, C = mCount, so = mSrcOrder;
    *pos = nField::kFrame;
    if (mInterpolate)
        return int(std::floor(n * double(S) / C));
    if (mDstOrder == 0) {
        if (so == 0 && S == C && !mRotated)
            return std::min(S - 1, n);
        // A source no longer than the clip is stretched evenly: with S 10, C 20 and n 5, f is 5,
        // the second field of frame 2. A longer one is spread so that the last clip frame reaches
        // the last field: with S 10, C 4 and n 3, f is 19, in frame 9. The lower bounds of 1 avoid
        // a division by zero.
        int f = S <= C ? Trunc(2.0 * S / std::max(C, 1) * n) : Trunc((2.0 * S - 1) / std::max(C - 1, 1) * n);
        f = std::clamp(f, 0, 2 * S - 1);
        *pos = SourcePos(so, f);
        return f / 2;
    }
    // Counts the target's fields through the whole clip, from 0 to 2C - 1.
    const int m = 2 * n + pass;
    if (so) {
        int f = S <= C ? Trunc(2.0 * S / (2.0 * C) * m) : Trunc((2.0 * S - 1) / (2.0 * C - 1) * m);
        f = std::clamp(f, 0, 2 * S - 1);
        *pos = SourcePos(so, f);
        return f / 2;
    }
    // A source without fields gives whole frames to single target fields. With S 24 and C 30 the
    // step is 0.4, so successive frames last 3, 2, 3, 2 fields.
    const int k = S <= C ? Trunc(double(S) / (2.0 * C) * m) : Trunc((S - 1.0) / (2.0 * C - 1) * m);
    return std::clamp(k, 0, S - 1);
}

// Like GetImage, but each picture is computed from several source frames: Fade mixes the two
// nearest to a point in time, Interpolate averages all that the clip frame spans. With S 10 and C
// 4, clip frame 1 averages source time 2.5 to 5.
int cPackAnimParent::GetImageInterpolate(int n, RGBABlock* dst, int opacity)
{
    if (!dst || !dst->pixels)
        return 0;
    // GetImage calls this with the lock already held, so the lock must let one thread take it
    // repeatedly.
    nOS::cLockGuard guard(*this);
    if (!Activate() || mCount < 1 || mSrcCount < 1)
        return 0;
    int x0, y0;
    Placement(&x0, &y0);
    if (opacity < 0)
        Margins(dst, x0, y0);
    const double S = mSrcCount, C = mCount;
    if (mDstOrder == 0) {
        // The extra 0.000001 keeps the last position just below the last source frame: with S 10,
        // C 4 and n 3 it is 8.999999, between frames 8 and 9.
        RGBABlock* image = mFade ? Fade(n, C > 1 ? (S - 1.000001) / (C - 1) * n : 0.0, nField::kFrame)
                                 : Interpolate(n, n * S / C, (n + 1) * S / C, nField::kFrame);
        if (!image)
            return 0;
        BuildIcon(n, image);
        return Draw(image, nField::kFrame, dst, nField::kFrame, x0, y0, opacity) ? 1 : 0;
    }
    const double t0 = n * S / C, t1 = (n + 1) * S / C, tm = (t0 + t1) / 2;
    const eFieldPosition p1 = TargetPos(mDstOrder, 0), p2 = TargetPos(mDstOrder, 1);
    // The two halves of the clip frame's time go to the two target fields, each computed for its
    // own field position.
    RGBABlock* first = mFade ? Fade(n, (2 * S - 1.000001) / (2 * C - 1) * n, p1) : Interpolate(2 * n, t0, tm, p1);
    if (!first || !Draw(first, p1, dst, p1, x0, y0, opacity))
        return 0;
    // Both results use mResultBlock, so the first field has to be drawn before this one is
    // computed.
    RGBABlock* second =
        mFade ? Fade(2 * n + 1, (2 * S - 1.000001) / (2 * C - 1) * (n + 0.5), p2) : Interpolate(2 * n + 1, tm, t1, p2);
    if (!second || !Draw(second, p2, dst, p2, x0, y0, opacity))
        return 0;
    return 1;
}

// Averages the source from time x1 to x2, weighting each frame or field by the part of it inside
// the span. The result stays in mResultBlock and is returned again while key and position match;
// null means a failed read, a failed allocation or a break.
RGBABlock* cPackAnimParent::Interpolate(int key, double x1, double x2, eFieldPosition p)
{
    nOS::cLockGuard guard(*this);
    // The position is compared as well because keys can repeat: in Fade, the first field of frame
    // 3 and the second field of frame 1 both have key 3.
    if (mResultBlock && key == mResultIndex && p == mResultPos)
        return mResultBlock;
    mResultIndex = -1; // set again once the result is complete
    const bool fields = mSrcOrder != 0;
    const double scale = fields ? 2.0 : 1.0;
    // In a fielded source, time is counted in fields, two per frame.
    const double s1 = x1 * scale, s2 = x2 * scale;
    const int a = int(std::floor(s1)), b = int(std::floor(s2));
    auto frame = [&](int g) { return fields ? g / 2 : g; };
    auto position = [&](int g) { return fields ? SourcePos(mSrcOrder, g) : nField::kFrame; };
    if (!ShowSource(frame(a)))
        return nullptr;
    // Comes after the first ShowSource, because mReadBlock and its size exist only once that has
    // succeeded.
    if (!mResultBlock && !(mResultBlock = AllocOutsideBlock(mReadBlock->width, mReadBlock->height)))
        return nullptr;
    nField::Copy(mReadBlock, position(a), mResultBlock, p);
    if (a != b) {
        // w is the weight gathered so far, starting with the part of the first frame inside the
        // span. For 2.5 to 5 it is 0.5; frame 3 is mixed in at 171 of 256 and frame 4 at 103,
        // which leaves shares of about 0.2, 0.4 and 0.4.
        double w = 1 - (s1 - a);
        // As many frames as the span covers, each read whole: a quit ends the
        // average, which is not kept.
        for (int g = a + 1; g <= b - 1; ++g) {
            if (LoadBreakPending() || !ShowSource(frame(g)))
                return nullptr;
            const double w2 = w + 1;
            nField::Mix(mReadBlock, position(g), mResultBlock, p, 256 - int(w / w2 * 256));
            w = w2;
        }
        // A span ending on a boundary, or a sliver past it, doesn't touch frame b; at the clip's
        // end b would lie beyond the source.
        if (s2 - b > kPartialField) {
            if (!ShowSource(frame(b)))
                return nullptr;
            nField::Mix(mReadBlock, position(b), mResultBlock, p, 256 - int(w / (s2 - s1) * 256));
        }
    }
    mResultIndex = key;
    mResultPos = p;
    return mResultBlock;
}

// Mixes the two source frames or fields on either side of x, sharing the result block and its key
// with Interpolate. At x 2.25 without fields, frame 3 is mixed into frame 2 at 64 of 256.
RGBABlock* cPackAnimParent::Fade(int key, double x, eFieldPosition p)
{
    nOS::cLockGuard guard(*this);
    if (mResultBlock && key == mResultIndex && p == mResultPos)
        return mResultBlock;
    mResultIndex = -1;
    const bool fields = mSrcOrder != 0;
    const double s = fields ? 2 * x : x;
    const int a = int(std::floor(s)), b = int(std::ceil(s));
    auto frame = [&](int g) { return fields ? g / 2 : g; };
    auto position = [&](int g) { return fields ? SourcePos(mSrcOrder, g) : nField::kFrame; };
    if (!ShowSource(frame(a)))
        return nullptr;
    if (!mResultBlock && !(mResultBlock = AllocBlock(mReadBlock->width, mReadBlock->height)))
        return nullptr;
    nField::Copy(mReadBlock, position(a), mResultBlock, p);
    // For a whole s, a and b are equal and this needs no second read; the mix then has weight 0.
    if (!ShowSource(frame(b)))
        return nullptr;
    nField::Mix(mReadBlock, position(b), mResultBlock, p, int((s - a) * 256));
    mResultIndex = key;
    mResultPos = p;
    return mResultBlock;
}

// Makes the small picture of clip frame n once and stores it packed in the cache file; a frame
// that has a record is left alone. Failures are silent and leave the record empty, so a later call
// tries again. The clip's lock must be held.
void cPackAnimParent::BuildIcon(int n, RGBABlock const* image)
{
    if (!image || n < 0 || n >= mCount || mIcons[n].mRecord || mDstWidth < 1 || mDstHeight < 1)
        return;
    RGBABlock* icon = AllocBlock(kIconSize, kIconSize);
    if (!icon)
        return;
    // The source's place in the target is scaled to the icon, multiplying before dividing so that
    // integer division doesn't lose it. A source half as wide as the target starts at a quarter of
    // the icon and fills half of it.
    const int x = ((mDstWidth - mSrcWidth) / 2 * kIconSize) / mDstWidth;
    const int y = ((mDstHeight - mSrcHeight) / 2 * kIconSize) / mDstHeight;
    const int w = mSrcWidth * kIconSize / mDstWidth;
    const int h = mSrcHeight * kIconSize / mDstHeight;
    const eFieldPosition pos = mSrcOrder == 1 ? nField::kOddField : mSrcOrder == 2 ? nField::kEvenField : nField::kFrame;
    if (mRotated)
        nField::Rotate(image, pos, icon, nField::kFrame, x, y, w, h, mAngle);
    else
        nField::Blit(image, pos, icon, nField::kFrame, x, y, w, h, mAngle);
    cBlockBuffer const packed(kIconBuffer);
    if (!packed.Empty()) {
        const int length = DeepPack(icon->pixels, packed.As<signed char>(), kIconSize * kIconSize);
        if (CacheFile* record = NewCacheFileData(packed.As<char>(), length, 0)) {
            mIcons[n].mSize = length;
            mIcons[n].mRecord = record;
        }
    }
    rgbablock_free(icon);
}

// Finds the clip through the caller's link, which also tells Frame which clip frame is meant, and
// unpacks that frame's icon into dst. With a null dst the icon is still built, but null is
// returned, as on failure.
RGBABlock* cPackAnimParent::GetIcon(cPackAnimParent** link, RGBABlock* dst)
{
    if (!link)
        return nullptr;
    cPackAnimParent* clip = *link;
    nOS::cLockGuard guard(*clip);
    if (!clip->Activate())
        return nullptr;
    const int n = clip->Frame(link);
    if (n < 0 || n >= clip->mCount)
        return nullptr;
    if (!clip->mIcons[n].mRecord) {
        // The source frame that GetImage reads first for this clip frame.
        eFieldPosition pos;
        if (clip->mSrcCount > 0 && clip->ShowSource(clip->SourceFrame(n, 0, &pos)))
            clip->BuildIcon(n, clip->mReadBlock);
    }
    if (!dst || !dst->pixels)
        return nullptr;
    Icon const& icon = clip->mIcons[n];
    // The record is read into a buffer of kIconBuffer bytes, so a longer one must be turned away
    // first.
    if (!icon.mRecord || icon.mSize > kIconBuffer)
        return nullptr;
    cBlockBuffer const packed(kIconBuffer);
    RGBABlock* temp = nullptr;
    RGBABlock* target = dst;
    // Unpacking yields exactly kIconSize squared pixels, so a target of another size needs a
    // temporary block and a scaled copy.
    if (dst->width != kIconSize || dst->height != kIconSize)
        target = temp = AllocBlockFast(kIconSize, kIconSize);
    // The order matters: the buffer and the target are checked before the cache file is read, and
    // pixels are unpacked only after a complete read.
    const bool ok = !packed.Empty() && target && GetCacheFileData(icon.mRecord, packed.As<char>(), icon.mSize) == 1 &&
                    DecompressPixel(target->pixels, packed.Data(), std::size_t(icon.mSize), kIconSize * kIconSize);
    if (ok && temp)
        nField::Blit(temp, nField::kFrame, dst, nField::kFrame);
    rgbablock_free(temp);
    return ok ? dst : nullptr;
}
