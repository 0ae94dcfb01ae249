// Anti-aliased wires: a tapered stroke piece from (x1, y1) with radius r1 to
// (x2, y2) with radius r2, straight across its start and rounded at its end,
// handed one pixel row at a time as 8-bit coverage to a span callback.
// Positions inside the rasteriser are 16.16 fixed point.
#pragma once

struct RGBABlock;

// One pixel row in 16.16.
inline constexpr long un = 65536;

// coverage[i] is the coverage (0 to 255) of pixel (x + i, y), i < count.
using WireSpanFn = void (*)(int x, int y, int count, unsigned char* coverage, void* user);

// Adds to row the coverage of one horizontal band of height h (16.16; a
// negative height removes coverage): a trapezoid rising from the smallest of
// a, b, c, d to the next, flat to the third, falling to the largest (16.16
// positions; row[i] is pixel i). Each addition saturates to 0..255.
void seg(unsigned char* row, long h, long a, long b, long c, long d);

// Rasterises one wire. rowBuffer must hold the widest row of the wire. A
// given block only drops rows whose span lies wholly left or right of it;
// spans are not cut to it.
void wire(RGBABlock* block, double x1, double y1, double r1, double x2, double y2, double r2, WireSpanFn span,
          unsigned char* rowBuffer, void* user);

// wire with radii of at least 0.6. Without a row buffer it uses its own, and
// then hands only the part of each row inside the block; nothing when there
// is neither a block nor a buffer.
void Wire16(RGBABlock* block, double x1, double y1, double r1, double x2, double y2, double r2, WireSpanFn span,
            unsigned char* rowBuffer, void* user);

// A stroke piece between 16.16 end points with whole-pixel radii r1, r2 (0
// means 0.6) thinned by p1, p2: 0 keeps a radius and 255 removes it; when
// either is negative, -255 keeps it and 0 removes it. Radii never go below
// 0.6. startDot rounds the start too. Spans are cut to the block (nothing
// without one) and get a null user pointer. extra is not read.
void FastWireEx(WireSpanFn span, RGBABlock* block, long x1, long y1, int x2, int y2, int r1, int r2, int p1, int p2,
                int startDot, int extra);
void FastWire(WireSpanFn span, RGBABlock* block, long x1, long y1, int x2, int y2, int r1, int r2, int p1, int p2,
              int startDot, int extra);
