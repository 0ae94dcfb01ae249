// The position render: the page redrawn from the undo image moved by an offset
// and turned and scaled about the page centre; the selection mask likewise.
#pragma once

#include <cstdint>

#include "core/pixel.h"
#include "core/point2d.h"

struct ToolContext;
struct RGBABlock;
struct ByteBlock;
struct SelectionMask;

// A sample of src at (x, y) over a footprint of dx x dy source pixels.
using tRowRead = Pixel (*)(RGBABlock const* src, double x, double y, double dx, double dy);
using tByteRowRead = unsigned (*)(ByteBlock const* src, double x, double y, double dx, double dy);

// What every row worker of one pass reads.
struct PositionJob {
    std::int32_t width = 0;     // page size
    std::int32_t height = 0;
    double angle = 0;           // radians, already negated
    double inverseScale = 1;    // 1 / scale
    double x = 0;               // offset in page pixels
    double y = 0;
    double ratio = 1;           // pixel ratio of the page
    RGBABlock const* source = nullptr;    // null: this pass draws only the mask
    RGBABlock* destination = nullptr;     // the page
    SelectionMask* mask = nullptr;        // set only during the mask pass
    std::int32_t filtered = 0;            // 1: mip-mapped samplers
    std::int32_t field = 0;               // 0 every row, 1 odd rows, 2 even rows
};

// Redraws the page (image) and the selection mask (mask) from their undo copies
// moved by (x, y), turned by angle radians and scaled by scale about the page
// centre. filtered: mip-mapped samples, with the image repeating across the
// edges. Fields of an interlaced project are rendered one by one.
void RenderPosition(ToolContext* tc, double x, double y, double angle, double scale, int image, int mask,
                    int filtered);

// The row worker over rows first..last of job (a PositionJob); object unused. 1.
int Render_PositionThread(void* object, int first, int last, void* job);

// n samples along (x0, y0) .. (x1, y1), first and last on the ends, each over
// a footprint of the segment's length / n; nothing for n <= 1.
void scanlineRGBABlock(RGBABlock const* src, Pixel* out, double x0, double y0, double x1, double y1, int n,
                       tRowRead read);
void scanlineByteBlock(ByteBlock const* src, unsigned char* out, double x0, double y0, double x1, double y1, int n,
                       tByteRowRead read);

// Turns (x, y) by angle radians and scales it by scale about (cx, cy), in place.
void CalcRotPos(double angle, double* x, double* y, double cx, double cy, double scale);

// The page's corners (top-left, top-right, bottom-right, bottom-left) after the
// position transform: offset in pixels, angle in degrees, scale in percent, on
// a width x height page whose pixels are aspect times as tall as wide.
void PositionQuad(int width, int height, double aspect, double xOffset, double yOffset, double angle, double scale,
                  cPoint2D quad[4]);
