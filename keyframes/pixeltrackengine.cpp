/*
 * Follows a small reference image through a range of frames and writes its place as position keys.
 * ApplyPixelTrackerEx fetches each frame, cuts the reference from the first one, and calls
 * MotionDo for each later frame or field. MotionDo compares the reference at every whole-pixel
 * offset of a search area, then on a finer grid around the winner, and moves x and y there, which
 * is where the next search starts. The worker threads share one job record and write to separate
 * result slots, so they need no lock. The reference must be filled by CopyRef before the first
 * search.
 */
#include "keyframes/pixeltrackengine.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "core/pixel.h"
#include "core/point2d.h"
#include "core/runmultiproc.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/motionpaths.h"
#include "platform/mousechange.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Marks a candidate that cannot be compared; it loses against every real difference.
constexpr double kHuge = DBL_MAX;

// Null until a hook is set; the tracking loop tests it before each call.
void (*sgPreview)(double, double, int, int, RGBABlock const*) = nullptr;

// The per-pixel measures, by channel.
template <int C>
inline std::int64_t Measure(Pixel r, Pixel s)
{
    // Channel 0 adds the squared differences of all four bytes, and 1 to 4 take one byte, with 4
    // the lowest. Channel 5 squares the difference of a 2 : 4 : 1 weighted brightness. Channel 6
    // compares the spread between the largest and smallest colour component, as an absolute value
    // and not a square.
    if constexpr (C == 0) {
        std::int64_t sum = 0;
        for (int k = 0; k < 32; k += 8) {
            int const d = int((r >> k) & 0xffu) - int((s >> k) & 0xffu);
            sum += d * d;
        }
        return sum;
    } else if constexpr (C >= 1 && C <= 4) {
        constexpr int shift = C == 4 ? 0 : 8 * C;
        int const d = int((r >> shift) & 0xffu) - int((s >> shift) & 0xffu);
        return d * d;
    } else if constexpr (C == 5) {
        int const lr = 2 * int(nPixel::Red(r)) + 4 * int(nPixel::Green(r)) + int(nPixel::Blue(r));
        int const ls = 2 * int(nPixel::Red(s)) + 4 * int(nPixel::Green(s)) + int(nPixel::Blue(s));
        return std::int64_t(lr - ls) * (lr - ls);
    } else {
        auto chroma = [](Pixel p) {
            int const a = int(nPixel::Red(p)), b = int(nPixel::Green(p)), c = int(nPixel::Blue(p));
            return std::max({a, b, c}) - std::min({a, b, c});
        };
        int const d = chroma(r) - chroma(s);
        return d < 0 ? -d : d;
    }
}

// Rows are summed in 32-bit pieces short enough not to overflow, then in 64 bits.
constexpr int kPiece = 2048;

// Must give the same total as Measure summed over the row, since the whole-pixel search uses this
// and the sub-pixel search uses Measure, and their results are compared with each other.
template <int C>
std::int64_t RowSum(Pixel const* ref, Pixel const* img, int n)
{
    std::int64_t sum = 0;
    if constexpr (C == 0) {
        // Every byte alike: a plain loop over the bytes.
        auto const* r = reinterpret_cast<std::uint8_t const*>(ref);
        auto const* s = reinterpret_cast<std::uint8_t const*>(img);
        for (int start = 0; start < 4 * n; start += 4 * kPiece) {
            int const end = std::min(4 * n, start + 4 * kPiece);
            // The worst case per piece is 8192 bytes * 255 * 255 = 532684800, which fits 32 bits.
            std::int32_t part = 0;
            for (int k = start; k < end; ++k) {
                int const d = int(r[k]) - int(s[k]);
                part += d * d;
            }
            sum += part;
        }
    } else if constexpr (C == 5) {
        // One pixel can reach (7 * 255) squared = 3186225, so 2048 of them would overflow a 32-bit
        // piece; the sum is 64-bit from the start.
        for (int u = 0; u < n; ++u)
            sum += Measure<C>(ref[u], img[u]);
    } else {
        for (int start = 0; start < n; start += kPiece) {
            int const end = std::min(n, start + kPiece);
            std::int32_t part = 0;
            for (int u = start; u < end; ++u)
                part += std::int32_t(Measure<C>(ref[u], img[u]));
            sum += part;
        }
    }
    return sum;
}

using tRowSum = std::int64_t (*)(Pixel const*, Pixel const*, int);

// An unknown channel gives null, which makes Candidate refuse every position and MotionDo leave
// out the sub-pixel step.
tRowSum RowSumOf(int channel)
{
    switch (channel) {
    case 0: return RowSum<0>;
    case 1: return RowSum<1>;
    case 2: return RowSum<2>;
    case 3: return RowSum<3>;
    case 4: return RowSum<4>;
    case 5: return RowSum<5>;
    case 6: return RowSum<6>;
    default: return nullptr;
    }
}

// One search's input and output. The workers only read the fields and write through result and
// records, at indexes that belong to their own rows.
struct cSearchJob {
    double seed; // a difference found already: the workers' first running minimum
    RGBABlock const* ref;
    RGBABlock const* image;
    int x0, y0;
    int sw, sh;
    tRowSum rowSum;
    double* result;
    // Sub-pixel step.
    int steps;
    // The whole-pixel winner, around which the finer grid is laid, and its difference.
    int bx, by;
    double bestWhole;
    int channel;
    double* records; // difference, x, y per step
};

// The difference of candidate (i, j), summing stopped once above runMin.
double Candidate(cSearchJob const& job, int i, int j, double runMin)
{
    int const W = job.ref->width, H = job.ref->height;
    int const iw = job.image->width, ih = job.image->height;
    // The reference's top left corner on the image. The reference is cut to the part that lies on
    // the image: with W = 20, cx = -6 skips a = 6 columns and leaves kw = 14. On an image 100
    // wide, cx = 90 leaves kw = 10, which is still accepted, and cx = 91 leaves 9, which is
    // refused.
    int const cx = job.x0 + i, cy = job.y0 + j;
    int const a = cx < 0 ? -cx : 0, sx = cx < 0 ? 0 : cx;
    int kw = cx < 0 ? W + cx : W;
    if (sx + kw >= iw)
        kw = iw - sx;
    int const b = cy < 0 ? -cy : 0, sy = cy < 0 ? 0 : cy;
    int kh = cy < 0 ? H + cy : H;
    if (sy + kh >= ih)
        kh = ih - sy;
    // At least half of the reference lies on the image each way.
    if (!job.rowSum || a > W / 2 || b > H / 2 || kw < W / 2 || kh < H / 2 || kw <= 0 || kh <= 0)
        return kHuge;
    double diff = 0.0;
    for (int v = 0; v < kh; ++v) {
        diff += double(job.rowSum(job.ref->pixels + std::int64_t(b + v) * W + a,
                                  job.image->pixels + std::int64_t(sy + v) * iw + sx, kw));
        if (diff > runMin)
            break;
    }
    // A partly covered candidate is scaled up to the full area, so that fewer pixels give no
    // advantage: half the columns at full height doubles the sum. The factor is never below 1, so
    // a sum that stopped above runMin stays above it.
    if (kw != W || kh != H)
        diff = diff * (double(W) * H) / (double(kw) * kh);
    return diff;
}

// The differences of search rows first..last.
int ThreadTracker(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<cSearchJob const*>(data);
    // Each call keeps its own minimum and shares none. A sum broken off early is larger than a
    // complete one already found, so it can be stored as it is without ever winning.
    double runMin = job.seed;
    for (int j = first; j <= last; ++j) {
        for (int i = 0; i < job.sw; ++i) {
            double const diff = Candidate(job, i, j, runMin);
            job.result[std::int64_t(j) * job.sw + i] = diff;
            runMin = std::min(runMin, diff);
        }
    }
    return 1;
}

// The channel is a template argument so that the choice of measure is settled outside the pixel
// loop.
template <int C>
int SubRows(cSearchJob const& job, int first, int last)
{
    int const W = job.ref->width, H = job.ref->height;
    int const n = job.steps;
    double runMin = job.bestWhole;
    for (int r = first; r <= last; ++r) {
        // The steps run from -0.5 to 0.5 with both ends included: n = 5 gives -0.5, -0.25, 0, 0.25
        // and 0.5. n must be at least 2, or this divides by zero.
        double const dy = double(r) / (n - 1) - 0.5;
        for (int c = 0; c < n; ++c) {
            double const dx = double(c) / (n - 1) - 0.5;
            // The same W / 2 and H / 2, rounded down, as in the whole-pixel search, so both steps
            // mean the same point by a position. The 0.5 goes to the pixel's centre, as in
            // ThreadCopyRef.
            double const ox = job.bx - W / 2 + 0.5 + dx, oy = job.by - H / 2 + 0.5 + dy;
            double diff = 0.0;
            for (int v = 0; v < H; ++v) {
                Pixel const* ref = job.ref->pixels + std::int64_t(v) * W;
                std::int64_t sum = 0;
                for (int u = 0; u < W; ++u)
                    sum += Measure<C>(ref[u], ReadPixels(job.image, ox + u, oy + v, 1.0, 1.0));
                diff += double(sum);
                if (diff > runMin)
                    break;
            }
            double* rec = job.records + 3 * (std::int64_t(r) * n + c);
            rec[0] = diff;
            rec[1] = job.bx + dx;
            rec[2] = job.by + dy;
            runMin = std::min(runMin, diff);
        }
    }
    return 1;
}

// The records of sub-pixel step rows first..last.
int ThreadSubTracker(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<cSearchJob const*>(data);
    // The default stands for channel 6: MotionDo starts this step only when RowSumOf knew the
    // channel.
    switch (job.channel) {
    case 0: return SubRows<0>(job, first, last);
    case 1: return SubRows<1>(job, first, last);
    case 2: return SubRows<2>(job, first, last);
    case 3: return SubRows<3>(job, first, last);
    case 4: return SubRows<4>(job, first, last);
    case 5: return SubRows<5>(job, first, last);
    default: return SubRows<6>(job, first, last);
    }
}

// The copy's top left corner in the source is x, y; rate is the weight of the new pixels against
// those already in the reference.
struct cCopyJob {
    RGBABlock const* source;
    RGBABlock* reference;
    double x, y, rate;
};

int ThreadCopyRef(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<cCopyJob const*>(data);
    int const W = job.reference->width;
    for (int v = first; v <= last; ++v) {
        Pixel* row = job.reference->pixels + std::int64_t(v) * W;
        for (int u = 0; u < W; ++u) {
            Pixel const s = ReadPixels(job.source, job.x + 0.5 + u, job.y + 0.5 + v, 1.0, 1.0);
            Pixel const old = row[u];
            Pixel out = 0;
            for (int k = 0; k < 32; k += 8) {
                double const o = double((old >> k) & 0xffu);
                double const t = double((s >> k) & 0xffu);
                // Rate 1 gives the new byte whatever was there before; rate 0.5 gives the mean
                // rounded down, so 100 and 201 become 150. Rates from 0 to 1 keep the result
                // within a byte.
                out |= Pixel(int((t - o) * job.rate + o) & 0xff) << k;
            }
            row[u] = out;
        }
    }
    return 1;
}

// A size in pixels from a double setting, within lo..hi.
int Bounded(double v, int lo, int hi)
{
    // Infinity counts as unusable, like NaN, and gives the lower bound, not the upper one.
    if (!std::isfinite(v) || v < lo)
        return lo;
    if (v > hi)
        return hi;
    return int(v);
}

double Finite(double v)
{
    if (!std::isfinite(v))
        return 0.0;
    // The bound keeps the later conversion of the floored position to int in range.
    return std::clamp(v, -1e7, 1e7);
}

void WriteKey(KeyFrame* path, cMultiProject* project, double t, double x, double y)
{
    // The list's current position has to be at t before the key is added and set. The third
    // coordinate is always 0.
    kl_changepos(path->list, t, 0);
    kl_addkey(path->list, kPathPosition);
    kl_setval(path->list, kPathPosition, x, y, 0.0);
    if (project)
        project->DrawHandle(cPoint2D(x, y), cHudContext::eHandle(0), nPixel::Make(255, 255, 0, 0), false);
}

} // namespace

void SetTrackerPreviewHook(void (*preview)(double, double, int, int, RGBABlock const*))
{
    sgPreview = preview;
}

void CopyRef(RGBABlock const* source, RGBABlock* reference, double x, double y, double rate)
{
    if (!source || !reference || !reference->pixels)
        return;
    cCopyJob job{source, reference, x, y, rate};
    RunMultiProc(ThreadCopyRef, 0, reference->height - 1, &job);
}

cMotionParam::cMotionParam(Tracker const& s, int imageW, int imageH)
{
    // Settings are brought into range here, so the search can rely on a reference of at least 2 by
    // 2 pixels and a search area of at least 1 by 1.
    x = Finite(s.RefX);
    y = Finite(s.RefY);
    refW = Bounded(s.RefW, 2, std::max(2, imageW));
    refH = Bounded(s.RefH, 2, std::max(2, imageH));
    // Twice the image plus the reference is the widest search of use; the fixed limit also bounds
    // the result array that MotionDo allocates.
    trackW = Bounded(s.TrackW, 1, std::min(nLimits::kTrackSearch, 2 * (imageW + refW) + 1));
    trackH = Bounded(s.TrackH, 1, std::min(nLimits::kTrackSearch, 2 * (imageH + refH) + 1));
    reference = new (std::nothrow) RGBABlock(refW, refH, true);
    // A block without pixels is dropped, so a non-null reference always has them. With a null one
    // CopyRef does nothing and MotionDo answers 0.
    if (reference && !reference->pixels) {
        delete reference;
        reference = nullptr;
    }
}

cMotionParam::~cMotionParam()
{
    delete reference;
}

// Answers 1 when the position was moved to the best match, and 0 when there is no image, reference
// or memory or the match is refused; x, y and the reference then stay as they were.
int cMotionParam::MotionDo(RGBABlock const* image, int subPixel, int channel, int tolerance, int update)
{
    if (!image || !image->pixels || !reference)
        return 0;
    int const W = refW, H = refH, SW = trackW, SH = trackH;
    int const fx = int(std::floor(x)), fy = int(std::floor(y));
    cSearchJob job{};
    job.ref = reference;
    job.image = image;
    // Candidate (SW / 2, SH / 2) puts the reference's middle on the floored position. With x =
    // 50.7, SW = 9 and W = 20, x0 is 50 - 4 - 10 = 36, and i = 4 starts the reference at 40.
    job.x0 = fx - SW / 2 - W / 2;
    job.y0 = fy - SH / 2 - H / 2;
    job.sw = SW;
    job.sh = SH;
    job.rowSum = RowSumOf(channel);
    job.channel = channel;
    double* result = new (std::nothrow) double[std::size_t(SW) * SH];
    if (!result)
        return 0;
    job.result = result;
    // The centre candidate first: its exact difference bounds every other sum.
    job.seed = Candidate(job, SW / 2, SH / 2, kHuge);
    RunMultiProc(ThreadTracker, 0, SH - 1, &job);

    std::int64_t const centre = std::int64_t(SH / 2) * SW + SW / 2;
    std::int64_t bestIndex = centre;
    // Starting from the centre with a strict comparison leaves the position in place on a tie, for
    // instance on a flat area where every candidate is equal.
    double best = result[centre];
    for (std::int64_t k = 0; k < std::int64_t(SW) * SH; ++k) {
        if (result[k] < best) {
            best = result[k];
            bestIndex = k;
        }
    }
    delete[] result;
    int const bx = fx - SW / 2 + int(bestIndex % SW);
    int const by = fy - SH / 2 + int(bestIndex / SW);
    double bestX = bx, bestY = by;

    // A step count outside 1 to 64 turns the finer search off.
    int const n = subPixel >= 1 && subPixel <= 64 ? subPixel : 1;
    if (n >= 2 && job.rowSum) {
        double* records = new (std::nothrow) double[std::size_t(3) * n * n];
        // Without memory for the records the whole-pixel result stands.
        if (records) {
            for (int k = 0; k < n * n; ++k)
                records[3 * k] = kHuge;
            job.steps = n;
            job.bx = bx;
            job.by = by;
            job.bestWhole = best;
            job.records = records;
            RunMultiProc(ThreadSubTracker, 0, n - 1, &job);
            double subBest = kHuge;
            int subIndex = -1;
            for (int k = 0; k < n * n; ++k) {
                if (records[3 * k] < subBest) {
                    subBest = records[3 * k];
                    subIndex = k;
                }
            }
            // The finer position is taken only when it is strictly better than the whole pixel.
            if (subIndex >= 0 && subBest < best) {
                best = subBest;
                bestX = records[3 * subIndex + 1];
                bestY = records[3 * subIndex + 2];
            }
            delete[] records;
        }
    }
    mLastDifference = best;
    // A tolerance of 100 or more accepts any match. The difference is stored before this test, so
    // it is also set for a refused match.
    if (tolerance <= 99 && double(tolerance) < 100.0 * best)
        return 0;
    x = bestX;
    y = bestY;
    // The reference becomes the mean of itself and the new match, so it follows slow changes in
    // the picture. A search without a comparable candidate leaves it alone.
    if (update == 1 && best < kHuge)
        CopyRef(image, reference, x - W / 2, y - H / 2, 0.5);
    return 1;
}

// Every call fills and returns the project's one work block: the image of the call before is
// overwritten, and the caller must not free it. Source 2 is the composed display image, 1 the
// current layer, and other values a layer id, with the current layer standing in when the id is
// not found.
RGBABlock* MakeTrackerData(int source, int frame)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mWork)
        return nullptr;
    if (source == 2) {
        nProjectHooks::DUMakeDisplayImageToBlock(project->mWork, project, frame, 1);
        return project->mWork;
    }
    cLayer* layer = source == 1 ? nullptr : PUFindLayerFromID(project, source);
    if (!layer)
        layer = project->mCurrentLayer;
    PUCopyProjectLayerImage(project, layer, frame, project->mWork);
    return project->mWork;
}

// Tracks from first to last, or from last back to first when reverse is set. The path needs a list
// and a project must be open, or nothing happens. Keys are written as the work goes on, so those
// made before a break stay on the path.
void ApplyPixelTrackerEx(KeyFrame* path, Tracker settings, int reverse, int source, int first, int last)
{
    cMultiProject* project = cMultiProject::Current();
    if (!path || !path->list || !project)
        return;
    int previousShape = -1;
    if (cPushMouse::sgLockChange == 0)
        previousShape = MouseChange(2);
    // The gauge is opened and closed here only when no other work is running, so a caller's own
    // gauge is left open.
    bool const gauge = !IsWorkOn();
    if (gauge)
        WorkOn(GetLocalString(29220));

    int const count = last - first + 1;
    int frame = reverse ? last : first;
    // An empty range gives no image and hence no state, so the loop is skipped and only the
    // clean-up runs.
    RGBABlock* image = count > 0 ? MakeTrackerData(source, frame) : nullptr;
    int const fieldOrder = project->mFieldOrder;
    bool const fields = fieldOrder == 1 || fieldOrder == 2;
    RGBABlock* fieldImage = nullptr;
    cMotionParam* state = nullptr;
    // Field positions and key offsets of the first and second field handled.
    nField::eFieldPosition pos1 = nField::kFrame, pos2 = nField::kFrame;
    double t1 = 0.0, t2 = 0.5;
    if (fields) {
        // Fields are handled in the order of travel. Frames 10 and 11 give keys at 10, 10.5, 11
        // and 11.5 going forward, and at 11.5, 11, 10.5 and 10 in reverse, so both the field
        // positions and the offsets are swapped.
        bool const lowerFirst = fieldOrder == 1;
        nField::eFieldPosition const early = lowerFirst ? nField::kOddField : nField::kEvenField;
        nField::eFieldPosition const late = lowerFirst ? nField::kEvenField : nField::kOddField;
        pos1 = reverse ? late : early;
        pos2 = reverse ? early : late;
        t1 = reverse ? 0.5 : 0.0;
        t2 = reverse ? 0.0 : 0.5;
    }
    if (image) {
        RGBABlock const* start = image;
        if (fields) {
            fieldImage = AllocBlock(image->width, image->height);
            if (fieldImage) {
                // The reference is cut from the first field handled, spread to a full frame,
                // because every later search compares against fields prepared in the same way.
                nField::Copy(image, pos1, fieldImage, nField::kFrame);
                start = fieldImage;
            }
        }
        state = new cMotionParam(settings, start->width, start->height);
        CopyRef(start, state->reference, state->x - state->refW / 2, state->y - state->refH / 2, 1.0);
        // The loop copies each field into this block, so without it there is no tracking.
        if (fields && !fieldImage) {
            delete state;
            state = nullptr;
        }
    }
    int const subPixel = settings.SubPixel;
    int const channel = settings.Channel;
    // The value is clamped before the conversion, as a double beyond the int range has no defined
    // result. One that is not finite becomes 100, which accepts any match.
    int const tolerance = std::isfinite(settings.Tolerance) ? int(std::clamp(settings.Tolerance, -1e9, 1e9)) : 100;
    int const update = settings.Reference;
    for (int i = 0; state && i < count; ++i) {
        image = MakeTrackerData(source, frame);
        if (!image)
            break;
        if (!fields) {
            // The first image is where the reference was cut, so its key takes the starting
            // position without a search. A frame whose match is refused gets no key, and the next
            // search starts from the last accepted position.
            if (i == 0 || state->MotionDo(image, subPixel, channel, tolerance, update))
                WriteKey(path, project, frame, state->x, state->y);
            if (sgPreview)
                sgPreview(state->x, state->y, state->refW, state->refH, image);
        } else {
            if (i == 0) {
                // The field block still holds the first field from the set-up, so neither a copy
                // nor a search is needed.
                WriteKey(path, project, frame + t1, state->x, state->y);
            } else {
                nField::Copy(image, pos1, fieldImage, nField::kFrame);
                if (state->MotionDo(fieldImage, subPixel, channel, tolerance, update))
                    WriteKey(path, project, frame + t1, state->x, state->y);
            }
            if (sgPreview)
                sgPreview(state->x, state->y, state->refW, state->refH, fieldImage);
            // The second field is searched even on the first frame, since the reference came from
            // the first field.
            nField::Copy(image, pos2, fieldImage, nField::kFrame);
            if (state->MotionDo(fieldImage, subPixel, channel, tolerance, update))
                WriteKey(path, project, frame + t2, state->x, state->y);
        }
        project->RefreshArea(0, 0, HImage.width, HImage.height, 9);
        frame += reverse ? -1 : 1;
        if (TraceWork(i, count))
            break;
    }
    // Only the field block is freed: image belongs to the project.
    if (fieldImage)
        rgbablock_free(fieldImage);
    delete state;
    project->Clear();
    project->RefreshArea(0, 0, HImage.width, HImage.height, 0);
    if (gauge)
        WorkOff();
    // The old pointer shape returns only if it was changed above and the shape is not locked now.
    if (previousShape >= 0 && cPushMouse::sgLockChange == 0)
        MouseChange(previousShape);
}
