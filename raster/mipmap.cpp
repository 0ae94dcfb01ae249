/*
 * Builds ever smaller copies of an image and reads them back at a resolution that suits the area a
 * sample covers. InitMapping and InitByteMapping claim their table for the calling thread through
 * a cTableOwner, then fill it level by level, each from the one before. The readers take no lock:
 * they rely on the table staying unchanged between the build and the matching free call. MipRead
 * blends two neighbouring levels for the RGBA readers, with the edge rule passed as a template
 * argument, while ReadMipBytePixel blends two single-level reads.
 */
#include "raster/mipmap.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/localstring.h"
#include "core/warn.h"
#include "raster/fieldrows.h"
#include "raster/sampling.h"
#include "raster/zoombrush.h"

const RGBABlock* MapRGBABlock[kMipLevels] = {};
const ByteBlock* MapByteBlock[kMipLevels] = {};

namespace {

constexpr int kOutOfMemoryText = 1000;

// Which thread's image a table holds. Taking it waits while another thread's image is
// in it; the thread that holds it may build it again without waiting.
class cTableOwner {
public:
    // True when the calling thread held the table already.
    bool Acquire()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const std::thread::id me = std::this_thread::get_id();
        // Without this test a thread that builds twice would wait for itself forever. Claims are
        // not counted, so one Release gives the table up however often it was acquired.
        if (mHeld && mOwner == me)
            return true;
        // The predicate is checked again on waking, so of several waiters woken together one takes
        // the table and the rest go on waiting.
        mFree.wait(lock, [this] { return !mHeld; });
        mHeld = true;
        mOwner = me;
        return false;
    }
    bool HeldByCaller()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mHeld && mOwner == std::this_thread::get_id();
    }
    // Releases the table when the calling thread holds it; false when it did not.
    bool Release()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!mHeld || mOwner != std::this_thread::get_id())
                return false;
            mHeld = false;
        }
        // Notifying after the inner scope has dropped the mutex lets a woken thread take it at
        // once.
        mFree.notify_all();
        return true;
    }

private:
    std::mutex mMutex;
    std::condition_variable mFree;
    bool mHeld = false;
    std::thread::id mOwner;
};

// A function-local static is constructed once, on first use, even with several threads. The RGBA
// and byte tables have separate owners, so holding one does not block the other.
cTableOwner& RGBAOwner()
{
    static cTableOwner owner;
    return owner;
}

cTableOwner& ByteOwner()
{
    static cTableOwner owner;
    return owner;
}

void FreeRGBALevels()
{
    // Entry 0 is the borrowed source, so freeing starts at 1. Casting const away is sound because
    // the levels were allocated by the build, and the entry is cleared before its block goes.
    for (int k = 1; k < kMipLevels; ++k) {
        if (RGBABlock* level = const_cast<RGBABlock*>(MapRGBABlock[k])) {
            MapRGBABlock[k] = nullptr;
            level->free(level);
        }
    }
}

void FreeByteLevels()
{
    for (int k = 1; k < kMipLevels; ++k) {
        if (ByteBlock* level = const_cast<ByteBlock*>(MapByteBlock[k])) {
            MapByteBlock[k] = nullptr;
            level->free(level);
        }
    }
}

void WarnOutOfMemory()
{
    HWarn(GetLocalString(kOutOfMemoryText));
}

// Per-channel means with the 8-bit lanes widened to 16 bits: 0x00ff00ff picks alpha and
// green, the same after a shift by 8 red and blue.
constexpr std::uint32_t kLanes = 0x00ff00ffu;

inline Pixel Mean2(Pixel a, Pixel b)
{
    // Two channels are averaged in one addition. A lane sum is at most 255 + 255 + 1 = 511, so it
    // never carries into its neighbour, and the mask drops the bit shifted down from the upper
    // lane. The added 1 rounds halves up: 3 and 4 give 4.
    const std::uint32_t lo = (((a & kLanes) + (b & kLanes) + 0x00010001u) >> 1) & kLanes;
    const std::uint32_t hi = ((((a >> 8) & kLanes) + ((b >> 8) & kLanes) + 0x00010001u) >> 1) & kLanes;
    const Pixel p = lo | (hi << 8);
    // A pixel whose alpha comes out as 0 is stored as 0 in all channels, so no colour remains in
    // transparent areas.
    return (p & 0xffu) ? p : 0;
}

inline Pixel Mean4(Pixel a, Pixel b, Pixel c, Pixel d)
{
    // The added 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 >> 2 is 11. The largest
    // lane sum, 1022, still fits in 16 bits.
    const std::uint32_t lo = (((a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + 0x00020002u) >> 2) & kLanes;
    const std::uint32_t hi = ((((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes) +
                               0x00020002u) >>
                              2) &
                             kLanes;
    const Pixel p = lo | (hi << 8);
    return (p & 0xffu) ? p : 0;
}

struct cHalve {
    const RGBABlock* from;
    RGBABlock* to;
};

// Output row n comes from source rows 2n and 2n + 1, so bands write separate rows and merely read
// the shared source. FillLevel calls this for even sizes, which keeps 2m + 1 inside the row.
int HalveBand(void*, int first, int last, void* data)
{
    const cHalve& job = *static_cast<const cHalve*>(data);
    const int w = job.to->width;
    for (int n = first; n <= last; ++n) {
        const Pixel* r0 = nSampling::Row(job.from, 2 * n);
        const Pixel* r1 = r0 + job.from->width;
        Pixel* out = job.to->pixels + std::size_t(n) * w;
        for (int m = 0; m < w; ++m)
            out[m] = Mean4(r0[2 * m], r0[2 * m + 1], r1[2 * m], r1[2 * m + 1]);
    }
    return 1;
}

// Level `to` from the level above it, `from`.
void FillLevel(const RGBABlock* from, RGBABlock* to)
{
    const int w = from->width, h = from->height;
    // The one-pixel-wide and one-pixel-high cases come before the odd test, since a size of 1 is
    // odd too. They average pairs along the line and leave out the last pixel of an odd length: 5
    // pixels give 2, from pixels 0 to 3.
    if (w == 1 && h == 1) {
        to->pixels[0] = from->pixels[0];
    } else if (w == 1) {
        for (int n = 0; n < to->height; ++n)
            to->pixels[n] = Mean2(from->pixels[2 * n], from->pixels[2 * n + 1]);
    } else if (h == 1) {
        for (int n = 0; n < to->width; ++n)
            to->pixels[n] = Mean2(from->pixels[2 * n], from->pixels[2 * n + 1]);
    } else if ((w & 1) || (h & 1)) {
        // An odd side does not divide into 2 x 2 cells, 5 columns becoming 2 for example, so the
        // whole image is resampled.
        Zoombrush(from, to);
    } else {
        cHalve job{from, to};
        nField::RunRows(HalveBand, 0, to->height - 1, &job, 4LL * to->width);
    }
}

void FillByteLevel(const ByteBlock* from, ByteBlock* to)
{
    const int w = from->width, h = from->height;
    const std::uint8_t* s = from->samples;
    std::uint8_t* d = to->samples;
    if (w == 1 && h == 1) {
        d[0] = s[0];
    } else if (w == 1 || h == 1) {
        // A single row or column lies contiguously in memory, so one index serves both directions.
        const int n = to->width * to->height;
        for (int i = 0; i < n; ++i)
            d[i] = std::uint8_t((s[2 * i] + s[2 * i + 1] + 1) >> 1);
    } else {
        // Odd sizes get no resampling here: a 5 x 5 level gives 2 x 2 from its first four rows and
        // columns.
        for (int n = 0; n < to->height; ++n) {
            const std::uint8_t* r0 = s + std::size_t(2 * n) * w;
            const std::uint8_t* r1 = r0 + w;
            std::uint8_t* out = d + std::size_t(n) * to->width;
            for (int m = 0; m < to->width; ++m)
                out[m] = std::uint8_t((r0[2 * m] + r0[2 * m + 1] + r1[2 * m] + r1[2 * m + 1] + 2) >> 2);
        }
    }
}

// m must be at least 1, because __builtin_clz is undefined for 0; callers handle m = 0 first. For
// m = 6 there are 29 leading zeros, which gives 2.
int FloorLog2(int m)
{
    return 31 - __builtin_clz(static_cast<unsigned>(m));
}

// The sign is dropped and the size capped at 65535, so the sum of two footprints converts to int
// without overflow.
double Footprint(double s)
{
    const double a = std::fabs(s);
    return a < 65535.0 ? a : (a >= 65535.0 ? 65535.0 : 0.0);  // NaN gives 0
}

using tLevelRead = Pixel (*)(const RGBABlock*, double, double);

// Picks the two levels whose pixel size brackets the footprint and blends them.
template <tLevelRead read>
Pixel MipRead(double x, double y, double sx, double sy)
{
    const double ax = Footprint(sx), ay = Footprint(sy);
    const double s = ax + ay;
    // m is half the summed footprint, that is the mean of its two sides, rounded down. A sum under
    // 2 gives 0 and reads the source itself.
    const int m = int(s) >> 1;
    if (m == 0)
        return MapRGBABlock[0] ? read(MapRGBABlock[0], x - 0.5, y - 0.5) : 0;
    // The cap at 14 keeps L + 1 within the table.
    const int L = std::min(FloorLog2(m), 14);
    const RGBABlock* levelA = MapRGBABlock[L];
    const RGBABlock* levelB = MapRGBABlock[L + 1];
    if (!levelA || !levelB)
        return 0;
    const double p = double(1 << L);
    // The factor is 1 / ln 2, so t is log2 of the mean size over p. Footprint 6 by 6 gives s = 12,
    // m = 6, L = 2, p = 4 and t = log2(1.5), about 0.585: a bit more of level 3 than of level 2.
    const double t = std::log((0.5 * s - p) / p + 1) * 1.4426950408889634;
    if (t < 0)
        return read(levelA, x - 0.5 * ax, y - 0.5 * ay);
    // A mean size above 32768 takes t past 1, since L is held at 14; the smallest level is then
    // read alone.
    if (t > 1)
        return read(levelB, x - 0.25 * ax, y - 0.25 * ay);
    const Pixel a = read(levelA, x - 0.5 * ax / p, y - 0.5 * ay / p);
    const Pixel b = read(levelB, x - 0.25 * ax / p, y - 0.25 * ay / p);
    const double ca = double(a & 0xffu);
    const int alpha = int(ca + (double(b & 0xffu) - ca) * t);
    if (alpha == 0)
        return 0;
    Pixel out = Pixel(alpha) & 0xffu;
    for (int c = 8; c < 32; c += 8) {
        const double va = double((a >> c) & 0xffu);
        out |= (Pixel(int(va + (double((b >> c) & 0xffu) - va) * t)) & 0xffu) << c;
    }
    return out;
}

// Level coordinates of a level-0 position.
inline bool Scale(const RGBABlock* level, double x, double y, double* xl, double* yl)
{
    // Positions are scaled by the real size ratio, not by a power of two, because halving rounds
    // down. With a base width of 5 and a level width of 2, x = 2.5 lands on 1.0, still the middle.
    const RGBABlock* base = MapRGBABlock[0];
    if (!level || !base)
        return false;
    *xl = x * level->width / base->width;
    *yl = y * level->height / base->height;
    return true;
}

} // namespace

int InitMapping(const RGBABlock* source)
{
    cTableOwner& owner = RGBAOwner();
    // When this thread already holds the table, its old levels are freed here before the entries
    // are overwritten.
    if (owner.Acquire())
        FreeRGBALevels();  // built again by the thread that holds it
    if (!nField::Usable(source)) {
        // Releasing on failure keeps other threads from waiting on a table without an image; the
        // paired FreeMapping then finds no claim and does nothing.
        owner.Release();
        return 0;
    }
    MapRGBABlock[0] = source;
    for (int k = 1; k < kMipLevels; ++k) {
        const RGBABlock* above = MapRGBABlock[k - 1];
        RGBABlock* level = AllocBlockFast(std::max(1, above->width / 2), std::max(1, above->height / 2));
        if (!level || !level->pixels) {
            if (level)
                level->free(level);
            // The levels go before the release, because from then on another thread may be filling
            // the table.
            FreeRGBALevels();
            owner.Release();
            WarnOutOfMemory();
            return 0;
        }
        // The level is filled before it is entered, and the next round reads it as its source.
        FillLevel(above, level);
        MapRGBABlock[k] = level;
    }
    return 1;
}

void FreeMapping()
{
    // Only the thread whose image the table holds frees it.
    cTableOwner& owner = RGBAOwner();
    if (!owner.HeldByCaller())
        return;
    FreeRGBALevels();
    owner.Release();
}

int InitByteMapping(const ByteBlock* source)
{
    cTableOwner& owner = ByteOwner();
    if (owner.Acquire())
        FreeByteLevels();
    if (!source || !source->samples || source->width < 1 || source->height < 1) {
        owner.Release();
        return 0;
    }
    MapByteBlock[0] = source;
    for (int k = 1; k < kMipLevels; ++k) {
        const ByteBlock* above = MapByteBlock[k - 1];
        ByteBlock* level = AllocByteBlock(std::max(1, above->width / 2), std::max(1, above->height / 2));
        if (!level) {
            FreeByteLevels();
            owner.Release();
            WarnOutOfMemory();
            return 0;
        }
        FillByteLevel(above, level);
        MapByteBlock[k] = level;
    }
    return 1;
}

void FreeByteMapping()
{
    cTableOwner& owner = ByteOwner();
    if (!owner.HeldByCaller())
        return;
    FreeByteLevels();
    owner.Release();
}

Pixel ReadMipPixel2(const RGBABlock* level, double x, double y)
{
    double xl, yl;
    if (!Scale(level, x, y, &xl, &yl))
        return 0;
    const int W = level->width, H = level->height;
    if (W == 1 && H == 1)
        return level->pixels[0];
    xl = nSampling::Wrap(xl, W);
    yl = nSampling::Wrap(yl, H);
    const int i = int(xl), j = int(yl);
    // The neighbour of the last column or row is the first: with W = 4, xl = 3.25 blends columns 3
    // and 0.
    const int i1 = i + 1 < W ? i + 1 : 0, j1 = j + 1 < H ? j + 1 : 0;
    const Pixel* r0 = nSampling::Row(level, j);
    const Pixel* r1 = nSampling::Row(level, j1);
    return nSampling::Combine<double>(r0[i], r0[i1], r1[i], r1[i1], xl - i, yl - j, 0.0);
}

Pixel ReadMipPixelTileX2(const RGBABlock* level, double x, double y)
{
    double xl, yl;
    if (!Scale(level, x, y, &xl, &yl))
        return 0;
    const int W = level->width, H = level->height;
    // Written as negated comparisons so that NaN is rejected as well. Positions from -1 to 0 are
    // kept, since they still touch row 0.
    if (!(yl > -1) || !(yl < H))
        return 0;
    xl = nSampling::Wrap(xl, W);
    const int i = int(xl), i1 = i + 1 < W ? i + 1 : 0;
    // Flooring matters below 0: yl = -0.25 gives j = -1 and a fraction of 0.75, so the edge fades
    // from transparent into row 0, where truncation would give row 0.
    const int j = nSampling::FloorInt(yl);
    const double fj = j;
    const Pixel* r0 = j >= 0 ? nSampling::Row(level, j) : nullptr;
    const Pixel* r1 = j + 1 < H ? nSampling::Row(level, j + 1) : nullptr;
    return nSampling::Combine<double>(r0 ? r0[i] : 0, r0 ? r0[i1] : 0, r1 ? r1[i] : 0, r1 ? r1[i1] : 0, xl - i,
                                      yl - fj, 0.0);
}

Pixel ReadMipPixelTileY2(const RGBABlock* level, double x, double y)
{
    double xl, yl;
    if (!Scale(level, x, y, &xl, &yl))
        return 0;
    const int W = level->width, H = level->height;
    if (!(xl > -1) || !(xl < W))
        return 0;
    yl = nSampling::Wrap(yl, H);
    const int j = int(yl), j1 = j + 1 < H ? j + 1 : 0;
    const int i = nSampling::FloorInt(xl);
    const double fi = i;
    // c0 and c1 tell whether the left and right columns exist; a missing one counts as
    // transparent.
    const bool c0 = i >= 0, c1 = i + 1 < W;
    const Pixel* r0 = nSampling::Row(level, j);
    const Pixel* r1 = nSampling::Row(level, j1);
    return nSampling::Combine<double>(c0 ? r0[i] : 0, c1 ? r0[i + 1] : 0, c0 ? r1[i] : 0, c1 ? r1[i + 1] : 0, xl - fi,
                                      yl - j, 0.0);
}

Pixel ReadMipPixel(const RGBABlock*, double x, double y, double sx, double sy)
{
    return MipRead<ReadMipPixel2>(x, y, sx, sy);
}

Pixel ReadMipPixelTileX(const RGBABlock*, double x, double y, double sx, double sy)
{
    return MipRead<ReadMipPixelTileX2>(x, y, sx, sy);
}

Pixel ReadMipPixelTileY(const RGBABlock*, double x, double y, double sx, double sy)
{
    return MipRead<ReadMipPixelTileY2>(x, y, sx, sy);
}

unsigned ReadMipBytePixel2(const ByteBlock*, double x, double y, double sx, double sy)
{
    double s = sx + sy;
    s = s > 0 ? (s < 1.0e9 ? s : 1.0e9) : 0.0;  // NaN gives 0
    const int m = int(s) >> 1;
    // Unlike MipRead this takes one level, the coarser of the bracketing pair: footprint 6 by 6
    // gives m = 6 and level 3.
    const int index = m == 0 ? 0 : std::min(FloorLog2(m) + 1, kMipLevels - 1);
    const ByteBlock* level = MapByteBlock[index];
    const ByteBlock* base = MapByteBlock[0];
    if (!level || !base)
        return 0;
    const int W = level->width, H = level->height;
    if (W == 1 && H == 1)
        return level->samples[0];
    const double xl = nSampling::Wrap((x - 0.5 * sx) * W / base->width, W);
    const double yl = nSampling::Wrap((y - 0.5 * sy) * H / base->height, H);
    const int i = int(xl), j = int(yl);
    const int i1 = i + 1 < W ? i + 1 : 0, j1 = j + 1 < H ? j + 1 : 0;
    const std::uint8_t* r0 = level->samples + std::size_t(j) * W;
    const std::uint8_t* r1 = level->samples + std::size_t(j1) * W;
    return unsigned(nSampling::Bilinear<double>(r0[i], r0[i1], r1[i], r1[i1], xl - i, yl - j, 0.0)) & 0xffu;
}

unsigned ReadMipBytePixel(const ByteBlock* block, double x, double y, double sx, double sy)
{
    const double hx = Footprint(sx / 2), hy = Footprint(sy / 2);
    // Reading at half and at full footprint yields two neighbouring levels. For sx = sy = 12, hx
    // and hy are 6, a comes from level 3, b from level 4, and t is log2(6 / 4), about 0.585.
    const double a = ReadMipBytePixel2(block, x, y, hx, hy);
    const double b = ReadMipBytePixel2(block, x, y, 2 * hx, 2 * hy);
    const int m = int(hx + hy) >> 1;
    double t;
    if (m > 0) {
        const int L = std::min(FloorLog2(m), 14);
        t = std::log2(0.5 * (hx + hy) / double(1 << L));
    } else {
        // Adding 1 makes t run from 0 to 1 as hx + hy goes from 0 to 2, which joins smoothly with
        // the branch above, where t starts at 0 one level further.
        t = std::log2(0.5 * (hx + hy) + 1);
    }
    const int v = int(a + t * (b - a));
    // For very large footprints L is capped and t exceeds 1, so the blend can run past b and out
    // of the byte range.
    return unsigned(std::clamp(v, 0, 255));
}
