// The rows of one triangle of a grid warp: the barycentric weights of its
// first two corners as planes over the pixel centres, and the source triangle
// as its third corner plus the offsets of the other two from it. A fill draws
// the pixels whose centres' weights all lie within the tolerance.
#pragma once

#include "raster/field.h"

struct RGBABlock;

namespace nGridWarp {

// How far outside its triangle a pixel centre may lie and still be drawn.
inline constexpr double kLow = -0.009999999776482582;
inline constexpr double kHigh = 1.0099999997764826;

struct cTriangleRows {
    // Weight a at (px, py) is adx * px + ady * py + ak; b likewise; c = 1 - b - a.
    double adx, ady, ak;
    double bdx, bdy, bk;
    // The source point is sc + a * da + b * db.
    double scx, scy;
    double dax, day;
    double dbx, dby;
};

struct cFillQueue;
using tFinishFills = void (*)(cFillQueue& queue);

// The queue drawn with AVX-512, pixel for pixel as the AVX2 drain does;
// nullptr when this build or processor has none.
tFinishFills FinishFillsAVX512();

// Pixels a fast fill has weighed but not sampled yet, in drawing order:
// the triangles of a render share one, so that the pixels of many small
// triangles are sampled in one loop. Whoever passes one to the fills draws
// what it holds (FinishFills) before the destination is read.
struct cFillQueue {
    static constexpr int kSize = 1024;
    RGBABlock const* src = nullptr;
    RGBABlock* dst = nullptr;
    int count = 0;
    // What draws the queue when it fills and at the end; the fill's own drain when null.
    tFinishFills drain = FinishFillsAVX512();
    alignas(32) double u[kSize];
    alignas(32) double v[kSize];
    alignas(32) long long out[kSize]; // index into dst
};

// Draws the triangle within columns x0 .. x1 and rows y0 .. y1 (inclusive,
// inside dst, x0 >= 0; src is another block), only the rows of the field:
// each row is narrowed to the columns near the triangle, whose pixels are
// then tested one by one. A fill given a queue may leave pixels in it.
using tFillTriangle = void (*)(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1,
                               int y1, nField::eFieldPosition field, cFillQueue* queue);
// A drawn pixel becomes the source's bilinear sample.
void FillBilinear(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                  nField::eFieldPosition field, cFillQueue* queue);
// A drawn pixel becomes the source's nearest pixel; outside the source it is left as it is.
void FillNearest(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                 nField::eFieldPosition field, cFillQueue* queue);

// Weighs the pixels of a triangle within columns x0 .. x1 and rows y0 .. y1
// into a queue whose source and destination are set, drawing it as it fills.
using tWeigh = void (*)(cTriangleRows const& t, cFillQueue& queue, int x0, int y0, int x1, int y1,
                        nField::eFieldPosition field);
// A bilinear fill through a queue (the given one, else one of its own drawn at
// once) with a weigher and the drain used where the queue names none; sources
// narrower or lower than two pixels are filled by FillBilinear.
void FillThroughQueue(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                      nField::eFieldPosition field, cFillQueue* queue, tWeigh weigh, tFinishFills drain);

// FillBilinear built for AVX2, pixel for pixel the same, and what draws its
// queue; nullptr when this build has none. Call them only where the
// processor has AVX2.
tFillTriangle FillBilinearAVX2();
tFinishFills FinishFillsAVX2();
// FillBilinear built for AVX-512, pixel for pixel the same (its queue drawn
// by FinishFillsAVX512); nullptr when this build or processor has none.
tFillTriangle FillBilinearAVX512();

} // namespace nGridWarp
