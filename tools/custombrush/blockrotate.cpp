/*
 * Rotates by working backwards: for each destination pixel centre it computes the source position
 * and reads the colour there, so the result has no holes. Positions outside the source give 0. The
 * smooth version shares its rows among threads through a read-only job, while the nearest-pixel
 * version loops on its own and can take other centres. Source and destination must be different
 * blocks, since the source is still read while the destination is written.
 */
#include "tools/custombrush/blockrotate.h"

#include "core/runmultiproc.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <cmath>

namespace {

// Source position of a destination pixel centre: the rotation in square-pixel
// space, computed once per call in single precision.
struct RotateJob {
    RGBABlock const* src;
    RGBABlock* dst;
    // Cosine and sine of the angle; kMul stretches vertical destination distances into
    // square-pixel space, and kDiv brings the result back to source rows.
    float c, s, kDiv, kMul;
    float scx, scy, dcx, dcy;
};

RotateJob MakeJob(RGBABlock const* src, double scx, double scy, RGBABlock* dst, double dcx, double dcy,
                  double angle, double kDiv, double kMul)
{
    double const r = angle * M_PI / 180.0;
    return {src,         dst,         float(std::cos(r)), float(std::sin(r)), float(kDiv), float(kMul),
            float(scx), float(scy), float(dcx),         float(dcy)};
}

// Handles rows first to last, both included. Each row is written by one band and the job is just
// read, so no locking is needed.
int ThreadBlockRotate(void*, int first, int last, void* data)
{
    auto const& job = *static_cast<RotateJob const*>(data);
    float const sw = float(job.src->width), sh = float(job.src->height);
    int const width = job.dst->width;
    for (int j = first; j <= last; ++j) {
        Pixel* out = job.dst->pixels + std::size_t(j) * std::size_t(width);
        float const dy = job.kMul * (float(j) + 0.5f - job.dcy);
        // These parts depend on the row alone and are kept out of the inner loop.
        float const bx = -job.s * dy + job.scx;
        float const by = job.c * dy;
        for (int i = 0; i < width; ++i) {
            float const dx = float(i) + 0.5f - job.dcx;
            float const sx = job.c * dx + bx;
            // For 90 degrees, 4 x 4 blocks and aspect 1, destination pixel (3, 0) has dx = 1.5 and
            // dy = -1.5, giving sx = 3.5 and sy = 3.5: the bottom right corner moves to the top
            // right, counter-clockwise.
            float const sy = (job.s * dx + by) / job.kDiv + job.scy;
            out[i] = sx >= 0.0f && sx < sw && sy >= 0.0f && sy < sh ? ReadSubPixelf(job.src, sx, sy) : 0;
        }
    }
    return 0;
}

bool Usable(RGBABlock const* b)
{
    return b && b->pixels && b->width > 0 && b->height > 0;
}

} // namespace

void BlockRotate(RGBABlock const* src, RGBABlock* dst, double angle, double kDiv, double kMul)
{
    // An unusable block or a zero divisor leaves the destination as it was, not cleared.
    if (!Usable(src) || !Usable(dst) || kDiv == 0.0)
        return;
    RotateJob job = MakeJob(src, src->width / 2.0, src->height / 2.0, dst, dst->width / 2.0, dst->height / 2.0, angle,
                            kDiv, kMul);
    // The job lives on this stack frame, so the rows must be finished when RunMultiProc returns.
    RunMultiProc(ThreadBlockRotate, 0, dst->height - 1, &job);
}

void BlockRotateNoAntiAliasing(RGBABlock const* src, RGBABlock* dst, double angle, double kDiv, double kMul)
{
    if (!Usable(src) || !Usable(dst))
        return;
    BlockRotateNoAntiAliasingEx(src, src->width / 2.0, src->height / 2.0, dst, dst->width / 2.0,
                                dst->height / 2.0, angle, kDiv, kMul);
}

// Turns the source point (scx, scy) onto the destination point (dcx, dcy), so the centres need not
// be those of the blocks.
void BlockRotateNoAntiAliasingEx(RGBABlock const* src, double scx, double scy, RGBABlock* dst, double dcx,
                                 double dcy, double angle, double kDiv, double kMul)
{
    if (!Usable(src) || !Usable(dst) || kDiv == 0.0)
        return;
    RotateJob const job = MakeJob(src, scx, scy, dst, dcx, dcy, angle, kDiv, kMul);
    int const sw = src->width, sh = src->height;
    for (int j = 0; j < dst->height; ++j) {
        Pixel* out = dst->pixels + std::size_t(j) * std::size_t(dst->width);
        float const dy = job.kMul * (float(j) + 0.5f - job.dcy);
        for (int i = 0; i < dst->width; ++i) {
            float const dx = float(i) + 0.5f - job.dcx;
            float const sx = job.c * dx - job.s * dy + job.scx;
            float const sy = (job.s * dx + job.c * dy) / job.kDiv + job.scy;
            // Truncated toward zero: -0.5 reads column 0 as the source position would.
            float const tx = std::trunc(sx), ty = std::trunc(sy);
            // The test on truncated values also admits positions between -1 and 0, read as row or
            // column 0, while a position equal to the width or height is out. Testing before the
            // conversion to int keeps the index inside the block.
            out[i] = tx >= 0.0f && tx < float(sw) && ty >= 0.0f && ty < float(sh)
                         ? src->pixels[std::size_t(int(ty)) * std::size_t(sw) + std::size_t(int(tx))]
                         : 0;
        }
    }
}
