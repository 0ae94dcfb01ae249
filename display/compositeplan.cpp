#include "display/compositeplan.h"

#include "core/cpuinfo.h"

#include "core/limits.h"
#include "display/generatedisplay.h"

#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "blend/rledecode.h"
#include "blend/rowsimd.h"
#include "core/parallelprocess.h"
#include "core/processlock.h"
#include "core/savebreak.h"
#include "core/threadbuffer.h"
#include "project/checkerboard.h"
#include "project/imagecacheread.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/tilepackrows.h"
#include "raster/rgbablock.h"
#include "raster/streamrows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

static_assert(cCompositePlan::kPieceTiles <= cPackAnim::kBandPieceTiles);

// Whether a run that stops on the load break is to stop, asked by every thread that lays
// its pieces: once one finds the break pending, all stop.
class cCompositePlan::cStop {
public:
    explicit cStop(bool on) : mOn(on) {}
    bool Now()
    {
        if (!mOn)
            return false;
        if (mStopped.load(std::memory_order_relaxed))
            return true;
        if (!LoadBreakPending())
            return false;
        mStopped.store(true, std::memory_order_relaxed);
        return true;
    }
    bool Stopped() const { return mStopped.load(std::memory_order_relaxed); }

private:
    bool const mOn;
    std::atomic<bool> mStopped{false};
};

namespace {

// Steps laid between two looks at the break within a few rows of a piece.
constexpr std::size_t kStepsBetweenPolls = 256;

} // namespace

void cCompositePlan::Clear()
{
    mSteps.emplace_back(kClear);
}

void cCompositePlan::Copy(cLayer* layer, int frame, bool scale)
{
    cStep s(scale ? kCopyScaled : kCopy);
    s.layer = layer;
    s.frame = frame;
    mSteps.push_back(s);
}

void cCompositePlan::Blend(cLayer* layer, int frame, double factor)
{
    cStep s(kBlend);
    s.layer = layer;
    s.frame = frame;
    s.factor = factor;
    s.opacity = LayerBlendOpacity(factor);
    mSteps.push_back(s);
}

void cCompositePlan::Tint(cLayer* layer, int frame, float density, Pixel colour)
{
    cStep s(kTint);
    s.layer = layer;
    s.frame = frame;
    s.factor = density;
    s.c1 = colour;
    mSteps.push_back(s);
}

void cCompositePlan::Background(int mode, Pixel c1, Pixel c2)
{
    if (mode != 1 && mode != 2)
        return;
    cStep s(kBackground);
    s.mode = mode;
    s.c1 = c1;
    s.c2 = c2;
    mSteps.push_back(s);
}

bool cCompositePlan::Fits() const
{
    return mProject && mBlock && mBlock->pixels && mBlock->width == mProject->mWidth &&
           mBlock->height == mProject->mHeight;
}

bool cCompositePlan::OpenBands()
{
    for (cStep& s : mSteps)
        if (s.layer && !s.bands.Open(mProject, s.layer, s.frame))
            return false;
    return true;
}

bool cCompositePlan::RunWhole(cStop& stop)
{
    bool whole = true;
    // A read that failed while the load break stopped something may have been cut short.
    auto read = [&whole](int result, cLoadBreakMark const& mark) {
        if (!result && !mark.Whole())
            whole = false;
    };
    for (cStep const& s : mSteps) {
        if (stop.Now())
            return false;
        cLoadBreakMark const mark;
        switch (s.kind) {
        case kClear:
            mBlock->Clear();
            break;
        case kCopy:
        case kCopyScaled:
            read(PUCopyProjectLayerImage(mProject, s.layer, s.frame, mBlock), mark);
            if (s.kind == kCopyScaled && s.layer->mDensity < 255)
                ChangeDensitePixel(mBlock->pixels, mBlock->pixels, mBlock->width, mBlock->height, 0, 0,
                                   s.layer->mDensity);
            break;
        case kBlend:
            read(PUBlendProjectLayerImage(mProject, s.layer, s.frame, mBlock, s.factor), mark);
            break;
        case kTint:
            read(BlendColorPelure(mProject, s.layer, mBlock, s.frame, float(s.factor), s.c1), mark);
            break;
        case kBackground:
            DUBlendBackGroundMode(mBlock, s.mode, 0, s.c1, s.c2);
            break;
        }
    }
    return whole;
}

namespace {

// A tinted onion frame laid straight from the packed rows of the layer's picture where the
// run decoder has no vector form: a repeated pixel is tinted as a run, a transparent one
// passes. The pixels are those of BlendColorPelure, which tints the unpacked picture.
struct cTint {
    int step;
    Pixel colour;
};

// One source pixel of alpha sa > 0 tinted over m pixels: the colour at level
// (sa * step) >> 8, e, laid as ((d * (255 - eA)) >> 8) + e per byte (step 0 ... 256).
void TintRepeat(Pixel* d, int m, unsigned sa, unsigned step, Pixel colour)
{
    const unsigned level = (sa * step) >> 8;
    Pixel e = 0;
    for (int c = 0; c < 32; c += 8)
        e |= Pixel((((colour >> c) & 0xffu) * level) >> 8) << c;
    const unsigned k = 255 - nPixel::Alpha(e);
    int i = 0;
#if defined(__SSE2__)
    using namespace nRowSimd;
    const Pixel four[kStep] = {e, e, e, e};
    const U16 ev = Load(four).lo, kv = Splat(k);
    for (; i + kStep <= m; i += kStep) {
        const Pair v = Load(d + i);
        Store(d + i, ((v.lo * kv) >> 8) + ev, ((v.hi * kv) >> 8) + ev);
    }
#endif
    for (; i < m; ++i) {
        Pixel r = 0;
        for (int c = 0; c < 32; c += 8)
            r |= Pixel((((((d[i] >> c) & 0xffu) * k) >> 8) + ((e >> c) & 0xffu)) & 0xffu) << c;
        d[i] = r;
    }
}

unsigned char const* TintRow(void* data, Pixel* dst, unsigned char const* p, std::size_t size, int n)
{
    cTint const& t = *static_cast<cTint*>(data);
    unsigned char const* const end = p + size;
    // Runs of packed pixels side by side are gathered and tinted together, once the row is
    // read: the pixels are not read back right after they are written.
    constexpr int kGather = 128; // at least the longest run
    Pixel gathered[kGather];
    int from = 0, to = 0;
    auto flush = [&] {
        if (to > from)
            BlendPixels_DensityColor(gathered, dst + from, to - from, t.step, t.colour);
        from = to = 0;
    };
    for (int at = 0; at < n;) {
        if (p == end)
            return nullptr;
        const int c = static_cast<signed char>(*p++);
        if (c == -128)
            continue; // a filler
        const int count = c >= 0 ? c + 1 : 1 - c;
        const std::size_t bytes = c >= 0 ? 4 * std::size_t(count) : 4;
        if (std::size_t(end - p) < bytes)
            return nullptr;
        const int m = std::min(count, n - at);
        if (c >= 0) {
            if (to > from && (at != to || to - from + m > kGather))
                flush();
            if (to == from)
                from = to = at;
            std::memcpy(gathered + (to - from), p, 4 * std::size_t(m));
            to += m;
        } else {
            Pixel v;
            std::memcpy(&v, p, 4);
            if (nPixel::Alpha(v) == 0) {
            } else if (t.step >= 0 && t.step <= 256) {
                TintRepeat(dst + at, m, nPixel::Alpha(v), unsigned(t.step), t.colour);
            } else {
                Pixel same[kGather];
                std::fill_n(same, m, v);
                BlendPixels_DensityColor(same, dst + at, m, t.step, t.colour);
            }
        }
        p += bytes;
        at += count;
    }
    flush();
    return p;
}

} // namespace

void cCompositePlan::RunPieceByStep(int band, int col, int count, cStop& stop)
{
    const int T = cPackAnim::kTileSize;
    const int W = mBlock->width;
    const int x = col * T, y = band * T;
    const int w = std::min(count * T, W - x), h = std::min(T, mBlock->height - y);
    if (w < 1 || h < 1)
        return;
    Pixel* px = mBlock->pixels + std::size_t(y) * std::size_t(W) + x;
    const int gap = W - w;
    for (cStep const& s : mSteps) {
        if (stop.Now())
            return;
        switch (s.kind) {
        case kClear:
            for (int row = 0; row < h; ++row)
                std::memset(px + std::size_t(row) * std::size_t(W), 0, sizeof(Pixel) * std::size_t(w));
            break;
        case kCopy:
        case kCopyScaled:
            s.bands.Copy(mBlock, band, col, count);
            if (s.kind == kCopyScaled && s.layer->mDensity < 255)
                ChangeDensitePixel(px, px, w, h, gap, gap, s.layer->mDensity);
            break;
        case kBlend:
            s.bands.Blend(mBlock, band, col, count, s.opacity);
            break;
        case kTint:
            if (s.bands.Shown()) {
                cTint tint{int(float(s.factor) * 256), s.c1};
                s.bands.Lay(mBlock, band, col, count, TintRow, &tint);
            }
            break;
        case kBackground:
            if (s.mode == 1)
                AeroAlphaMixColor(s.c1, px, px, w, h, gap, gap);
            else
                Alpha2DamierColor(px, px, w, h, gap, gap, x, y, s.c1, s.c2);
            break;
        }
    }
}

namespace {

// Rows of a piece laid by every step before the next ones, so that they stay in the
// first-level cache from the first step to the last.
constexpr int kRowsAtOnce = 8;

// The bytes fetched for a piece's steps and their cursors, in buffers of the thread kept
// from call to call; null when they cannot be had.
char* ThreadRoom(std::size_t need)
{
    thread_local std::unique_ptr<char[]> buffer;
    thread_local std::size_t size = 0;
    return GrowBuffer(buffer, size, std::max(need, std::size_t(1) << 16));
}

cBandRows* ThreadRows(std::size_t count)
{
    thread_local std::unique_ptr<cBandRows[]> buffer;
    thread_local std::size_t size = 0;
    return GrowBuffer(buffer, size, std::max<std::size_t>(count, 16));
}

cPackAnim::cBandFetch* ThreadFetches(std::size_t count)
{
    thread_local std::unique_ptr<cPackAnim::cBandFetch[]> buffer;
    thread_local std::size_t size = 0;
    return GrowBuffer(buffer, size, std::max<std::size_t>(count, 16));
}

// The rows of a piece laid before they are streamed out to the block.
constexpr int kBufferWidth = cCompositePlan::kPieceTiles * cPackAnim::kTileSize;

// Made by each thread on first use (null when it cannot be): as a thread-local array it
// would be laid out and cleared in every thread the program starts.
Pixel* ThreadRowBuffer()
{
    struct cRows {
        Pixel* pixels = static_cast<Pixel*>(
            std::aligned_alloc(64, sizeof(Pixel) * std::size_t(kBufferWidth) * std::size_t(kRowsAtOnce)));
        ~cRows() { std::free(pixels); }
    };
    thread_local cRows rows;
    return rows.pixels;
}

// Whether the rows a copy laid last from the cursors are opaque throughout: every tile
// read whole and holds only opaque pixels.
bool LaidOpaque(cBandRows const& rows)
{
    if (rows.count < 1)
        return false;
    for (int k = 0; k < rows.count; ++k)
        if (rows.clear[k] || !rows.opaque[k])
            return false;
    return true;
}

} // namespace

void cCompositePlan::RunPiece(int band, int col, int count, cStop& stop)
{
    const int T = cPackAnim::kTileSize;
    const int W = mBlock->width;
    const int x = col * T, y = band * T;
    const int w = std::min(count * T, W - x), h = std::min(T, mBlock->height - y);
    if (w < 1 || h < 1)
        return;
    std::size_t need = 0;
    for (cStep const& s : mSteps)
        if (s.layer)
            need += s.bands.PieceBytes(band, col, count);
    cBandRows* rows = ThreadRows(mSteps.size());
    cPackAnim::cBandFetch* fetches = ThreadFetches(mSteps.size());
    char* room = rows && fetches && need <= nLimits::kCompositeRoomBytes ? ThreadRoom(need) : nullptr;
    if (!room) {
        RunPieceByStep(band, col, count, stop);
        return;
    }
    // Every step's tiles read under one hold of the cache lock.
    int fetched = 0;
    for (std::size_t i = 0; i < mSteps.size(); ++i) {
        cStep const& s = mSteps[i];
        rows[i].count = 0;
        if (!s.layer)
            continue;
        const cPackAnim::eBandRead read = s.kind == kBlend  ? cPackAnim::kBandBlend
                                          : s.kind == kTint ? cPackAnim::kBandLay
                                                            : cPackAnim::kBandCopy;
        if (s.bands.FetchOf(band, col, count, read, &rows[i], &fetches[fetched]))
            ++fetched;
    }
    // Tiles read in place stay held until the piece is laid.
    thread_local cCacheReads reads;
    struct cRelease {
        cCacheReads::cMark mark;
        ~cRelease() { reads.Release(mark); }
    } release{reads.Mark()};
    if (fetched > 0)
        cPackAnim::FetchBands(fetches, fetched, room, &reads);
    // When the first step writes every pixel, the rows are laid in a buffer of the thread
    // and streamed out to the block: the block's old pixels are not read in for nothing.
    const bool buffered =
        w <= kBufferWidth && (mSteps[0].kind == kCopy || mSteps[0].kind == kCopyScaled || mSteps[0].kind == kClear);
    Pixel* const buffer = buffered ? ThreadRowBuffer() : nullptr;
    const std::ptrdiff_t stride = buffer ? w : W;
    const int gap = int(stride) - w;
    for (int y0 = 0; y0 < h; y0 += kRowsAtOnce) {
        const int y1 = std::min(h, y0 + kRowsAtOnce), n = y1 - y0;
        Pixel* const out = mBlock->pixels + std::size_t(y + y0) * std::size_t(W) + x;
        Pixel* const px = buffer ? buffer : out;
        // Whether the rows are opaque throughout after the steps laid so far: a copy of opaque
        // tiles makes them so, blends over them keep them so (alpha a + (255 - a) * 255 / 255),
        // anything else is not known to.
        bool opaque = false;
        for (std::size_t i = 0; i < mSteps.size(); ++i) {
            if (i % kStepsBetweenPolls == 0 && stop.Now())
                return;
            cStep const& s = mSteps[i];
            switch (s.kind) {
            case kCopy:
            case kCopyScaled:
                if (s.bands.Shown()) {
                    s.bands.CopyRows(&rows[i], px, stride, y0, y1);
                    opaque = LaidOpaque(rows[i]);
                    if (s.kind == kCopyScaled && s.layer->mDensity < 255) {
                        ChangeDensitePixel(px, px, w, n, gap, gap, s.layer->mDensity);
                        opaque = false;
                    }
                    break;
                }
                [[fallthrough]];
            case kClear:
                for (int row = 0; row < n; ++row)
                    std::memset(px + row * stride, 0, sizeof(Pixel) * std::size_t(w));
                opaque = false;
                break;
            case kBlend:
                s.bands.BlendRows(&rows[i], px, stride, y0, y1, s.opacity, opaque);
                break;
            case kTint: {
                cTint tint{int(float(s.factor) * 256), s.c1};
                if (!s.bands.TintRows(&rows[i], px, stride, y0, y1, tint.step, tint.colour))
                    s.bands.LayRows(&rows[i], px, stride, y0, y1, TintRow, &tint);
                opaque = false;
                break;
            }
            case kBackground:
                // Nothing shows behind opaque pixels.
                if (opaque)
                    break;
                if (s.mode == 1)
                    AeroAlphaMixColor(s.c1, px, px, w, n, gap, gap);
                else
                    Alpha2DamierColor(px, px, w, n, gap, gap, x, y + y0, s.c1, s.c2);
                break;
            }
        }
        if (buffer)
            StreamRows(out, W, buffer, stride, w, n);
    }
}

// The pieces of every plan, handed out one at a time: pictures are uneven.
class cCompositePlan::cPieces : public nOS::cParallelProcess {
public:
    cPieces(cCompositePlan* const* plans, int count, cStop& stop) : mPlans(plans), mStop(stop)
    {
        RGBABlock const* b = plans[0]->mBlock;
        const int T = cPackAnim::kTileSize;
        const int across = (b->width + T - 1) / T;
        mDown = (b->height + T - 1) / T;
        mPer = (across + kPieceTiles - 1) / kPieceTiles;
        // Pieces of equal width, none wider than kPieceTiles.
        mTiles = (across + mPer - 1) / mPer;
        mAcross = across;
        mItems = count * mDown * mPer;
    }
    void Apply() override { RunMulti(0, mItems - 1); }
    void Run(int item) override
    {
        if (mStop.Now())
            return;
        const int perPlan = mDown * mPer;
        cCompositePlan* plan = mPlans[item / perPlan];
        const int k = item % perPlan;
        const int col = (k % mPer) * mTiles;
        plan->RunPiece(k / mPer, col, std::min(mTiles, mAcross - col), mStop);
    }
    using nOS::cParallelProcess::Run;

private:
    cCompositePlan* const* mPlans;
    cStop& mStop;
    int mDown = 0, mPer = 1, mTiles = 1, mAcross = 0, mItems = 0;
};

std::uint64_t cCompositePlan::LayerBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    const std::uint64_t T = cPackAnim::kTileSize;
    const std::uint64_t across = (std::uint64_t(w) + T - 1) / T, down = (std::uint64_t(h) + T - 1) / T;
    const std::uint64_t pieces = down * ((across + kPieceTiles - 1) / kPieceTiles);
    const std::uint64_t threads = std::min<std::uint64_t>(std::uint64_t(nOS::nCPUInfo::ProcessorCount()), pieces);
    return sizeof(cStep) + threads * (sizeof(cBandRows) + sizeof(cPackAnim::cBandFetch));
}

bool cCompositePlan::Run(cCompositePlan* const* plans, int count, bool stopOnBreak)
{
    cStop stop(stopOnBreak);
    // Plans of the project's size go by pieces together (blocks of one size); any other
    // runs whole, where reading a layer into it does nothing.
    std::vector<cCompositePlan*> run, whole;
    for (int i = 0; i < count; ++i) {
        if (!plans[i] || plans[i]->mSteps.empty())
            continue;
        (plans[i]->Fits() ? run : whole).push_back(plans[i]);
    }
    bool pieces = !run.empty();
    for (std::size_t i = 1; pieces && i < run.size(); ++i)
        pieces = run[i]->mBlock->width == run[0]->mBlock->width && run[i]->mBlock->height == run[0]->mBlock->height;
    if (pieces) {
        nOS::cLockGuard guard(cPackAnim::Lock());
        for (cCompositePlan* p : run)
            pieces = pieces && p->OpenBands();
        if (pieces) {
            cPieces job(run.data(), int(run.size()), stop);
            job.Apply();
        }
    }
    if (!pieces)
        whole.insert(whole.end(), run.begin(), run.end());
    // Only whole runs read clip frames: the pieces are packed tiles, which no break stops.
    bool all = true;
    for (cCompositePlan* p : whole)
        all = p->RunWhole(stop) && all;
    for (int i = 0; i < count; ++i)
        if (plans[i])
            plans[i]->mSteps.clear();
    return all && !stop.Stopped();
}
