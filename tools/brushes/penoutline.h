// One piece of a pen stroke as pixels: the circles at both ends joined by
// their outer tangents, the far end rounded, filled with anti-aliased
// coverage and handed row by row to a span writer. Vertical extents are
// divided by the context's pixel aspect.
#pragma once

struct PolyFill;
struct ToolContext;

// coverage[i] (0 to 1) is the part of pixel (x + i, y) inside the outline.
using PenSpanWriter = void (*)(int x, int y, int count, double* coverage, ToolContext* ctx);

// The caches a piece is drawn with, kept by the tool between pieces.
struct PenOutlineCache {
    PolyFill* Filler = nullptr; // made for as many rows as the image has
    double* Row = nullptr;      // one coverage per image column
    int RowCapacity = 0;
};

// Frees both caches (the pointers become null).
void FreePenOutlineCache(PenOutlineCache* cache);

// Radii below 0.1 are drawn as 0.1 and radii above the largest the outline
// builds are drawn at that largest; nothing is drawn when a cache cannot be
// made or the piece lies wholly outside the image.
void PolyWire16(double x0, double y0, double r0, double x1, double y1, double r1, ToolContext* ctx,
                PenOutlineCache* cache, PenSpanWriter writer);

// Adds one closed circle (k: vertical scale) to the filler.
void CircleWire(double k, PolyFill* filler, double cx, double cy, double r);

