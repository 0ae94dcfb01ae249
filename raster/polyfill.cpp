/*
 * Turns a closed outline into rows of coverage and writes them into a 16-bit mask. The mask fill
 * clips the shape's box, loads the points into a temporary filler, picks a row writer for the mode
 * and runs it on the calling thread or in bands through RunMultiProc. Bands read one shared
 * filler, so the outline must be complete before they start, and each has its own coverage row.
 */
#include "raster/polyfill.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "blend/toolcontext.h"
#include "core/runmultiproc.h"
#include "raster/maskblock.h"
#include "raster/shape.h"

PolyFill::PolyFill(int areaHeight, int subRows)
    : free(&PolyFill::Free),
      clear(&PolyFill::Clear),
      scanLine(&PolyFill::ScanLine),
      addShape(&PolyFill::AddShape),
      addLine(&PolyFill::AddLine),
      polygon(areaHeight, subRows),
      height(areaHeight)
{
}

void PolyFill::Free(PolyFill* filler)
{
    delete filler;
}

void PolyFill::Clear(PolyFill* filler)
{
    filler->polygon.Clear();
}

bool PolyFill::ScanLine(const PolyFill* filler, int y, int x0, int n, double* out)
{
    return filler->polygon.ScanLine(y, x0, n, out, true);
}

void PolyFill::AddShape(PolyFill* filler, FShape* shape)
{
    if (!shape || !shape->First())
        return;
    filler->polygon.Begin();
    for (const FPoint* p = shape->First(); p; p = FShape::Next(p))
        filler->polygon.Point(static_cast<float>(p->x), static_cast<float>(p->y));
    filler->polygon.End();
}

void PolyFill::AddLine(PolyFill* filler, double x0, double y0, double x1, double y1, int mode)
{
    if (mode < 0 || mode > 2)
        return;
    nDrawing::cPolygon& p = filler->polygon;
    if (mode == 1)
        p.Begin();
    // Both ends go in for each segment, so the joint between two segments is added twice.
    p.Point(static_cast<float>(x0), static_cast<float>(y0));
    p.Point(static_cast<float>(x1), static_cast<float>(y1));
    if (mode == 2)
        p.End();
}

PolyFill* PFNewPolyFill(int height, int subRows)
{
    // The polygon may throw while it is built; callers get null for lack of memory instead.
    try {
        return new PolyFill(height, subRows);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void FreePolyFill()
{
}

namespace {

// Floor of a bound, saturated well inside the int range (NaN goes low).
long long FloorBound(double v)
{
    // The negated test is also true for NaN. Both limits come before the cast, which is undefined
    // for a double outside the integer's range.
    if (!(v > -2.0e9))
        return -2000000000LL;
    if (v > 2.0e9)
        return 2000000000LL;
    return static_cast<long long>(std::floor(v));
}

// trunc(c * 65535) as a 16-bit level.
inline int Level(double c)
{
    // Half coverage gives 32767, as 32767.5 is cut. NaN fails the first comparison and becomes 0.
    double v = c * 65535.0;
    v = v > 0.0 ? v : 0.0;
    v = v < 65535.0 ? v : 65535.0;
    return static_cast<int>(v);
}

// New sample of one column; a coverage of exactly 0 keeps the old one.
template <int Mode, bool Antialias>
void WriteRow(std::uint16_t* row, const double* coverage, int n)
{
    // With old 40000 and coverage 0.5, antialiased replace gives 32767, add 65535 (72767 capped)
    // and subtract 7233.
    for (int i = 0; i < n; ++i) {
        const double c = coverage[i];
        const int old = row[i];
        int v;
        if (Mode == kPolyFillReplace)
            v = Antialias ? Level(c) : 65535;
        else if (Mode == kPolyFillAdd)
            v = Antialias ? std::min(old + Level(c), 65535) : 65535;
        else
            v = Antialias ? std::max(old - Level(c), 0) : 0;
        // Without this test, replace would wipe the samples beside the shape, and the modes
        // without antialias would change the whole row. There, the least coverage counts as full.
        row[i] = static_cast<std::uint16_t>(c != 0.0 ? v : old);
    }
}

using tWriteRow = void (*)(std::uint16_t*, const double*, int);

// Chosen once per fill, so the mode is not tested per sample; null tells the caller to write
// nothing.
tWriteRow RowWriter(int mode, bool antialias)
{
    switch (mode) {
    case kPolyFillReplace:
        return antialias ? WriteRow<kPolyFillReplace, true> : WriteRow<kPolyFillReplace, false>;
    case kPolyFillAdd:
        return antialias ? WriteRow<kPolyFillAdd, true> : WriteRow<kPolyFillAdd, false>;
    case kPolyFillSubtract:
        return antialias ? WriteRow<kPolyFillSubtract, true> : WriteRow<kPolyFillSubtract, false>;
    default:
        return nullptr;
    }
}

// Shared by all bands of a fill. Only failed is written while they run, hence the atomic.
struct MaskFill {
    const PolyFill* filler;
    MaskBlock* mask;
    int x0, n;
    tWriteRow write;
    std::atomic<bool> failed{false};
};

int FillBand(const MaskFill& job, int first, int last, double* coverage)
{
    std::uint16_t* const samples = job.mask->samples;
    const std::size_t stride = static_cast<std::size_t>(job.mask->width);
    // On false the buffer still holds an earlier row or nothing at all, so the write must be
    // skipped.
    for (int y = first; y <= last; ++y)
        if (job.filler->scanLine(job.filler, y, job.x0, job.n, coverage))
            job.write(samples + y * stride + job.x0, coverage, job.n);
    return 1;
}

int FillBandWorker(void*, int first, int last, void* data)
{
    MaskFill& job = *static_cast<MaskFill*>(data);
    if (first > last)
        return 1;
    std::unique_ptr<double[]> coverage(gPolyFillRowAlloc(job.n));
    if (!coverage) {
        // Other bands carry on and their rows stay in the mask; the fill then reports 0.
        job.failed = true;
        return 1;
    }
    return FillBand(job, first, last, coverage.get());
}

// Below this many mask samples a fill runs on the calling thread.
constexpr long long kParallelSamples = 1 << 17;

} // namespace

double* (*gPolyFillRowAlloc)(int n) = [](int n) -> double* { return new (std::nothrow) double[n]; };

int PolyFillMaskMode16(ToolContext* context, FShape* shape, int antialias, int mode)
{
    if (!context || !shape)
        return 0;
    MaskBlock* mask = context->StrokeMask;
    if (!mask || !mask->samples)
        return 0;

    double bx0, by0, bx1, by1;
    if (!FShapeCalcBox(shape, &bx0, &by0, &bx1, &by1))
        return 0;

    // The area is the context's, kept within the mask it writes.
    const int w = std::min(context->Width, mask->width);
    const int h = std::min(context->Height, mask->height);
    const long long fx0 = FloorBound(bx0), fy0 = FloorBound(by0);
    const long long fx1 = FloorBound(bx1), fy1 = FloorBound(by1);
    // Past this test fx0 is below w and fy0 below h, so the casts to int lose nothing.
    if (w < 1 || h < 1 || fx1 < 0 || fy1 < 0 || fx0 >= w || fy0 >= h)
        return 0;
    const int cx0 = static_cast<int>(std::max(fx0, 0LL));
    const int cy0 = static_cast<int>(std::max(fy0, 0LL));
    // Both end columns count: a box from 2.5 to 7.2 in a mask 6 wide starts at column 2 and covers
    // 4, columns 2 to 5.
    const int n = static_cast<int>(std::min<long long>(fx1, w - 1) - cx0 + 1);
    const int rows = static_cast<int>(std::min<long long>(fy1, h - 1) - cy0 + 1);

    PolyFill* filler = PFNewPolyFill(h, 0);
    if (!filler)
        return 0;
    filler->addShape(filler, shape);

    // Taken even when the bands will allocate their own, so a failure here returns before any
    // sample changes.
    std::unique_ptr<double[]> buffer(gPolyFillRowAlloc(n));
    if (!buffer) {
        filler->free(filler);
        return 0;
    }

    MaskFill job;
    job.filler = filler;
    job.mask = mask;
    job.x0 = cx0;
    job.n = n;
    job.write = RowWriter(mode, antialias != 0);
    if (job.write) {
        const int last = cy0 + rows - 1;
        if (static_cast<long long>(n) * rows >= kParallelSamples)
            RunMultiProc(FillBandWorker, cy0, last, &job);
        else
            FillBand(job, cy0, last, buffer.get());
    }

    // Bands use the filler and job, so this relies on RunMultiProc returning after the last band.
    filler->free(filler);
    return job.failed ? 0 : 1;
}

int PolyFillMask16(ToolContext* context, FShape* shape, int antialias)
{
    return PolyFillMaskMode16(context, shape, antialias, kPolyFillReplace);
}
