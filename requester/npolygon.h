// A small scan-line polygon filler for the tab shapes: up to 16 corner
// points, filled with a colour, its edges smoothed with subsample x
// subsample samples per pixel (1: a plain fill).
#pragma once

struct RGBABlock;

struct NPolygon {
    static constexpr int kMaxPoints = 16;
    int count = 0;
    double points[kMaxPoints][2] = {};
};

void polygon_reset(NPolygon* polygon);
// Points beyond the sixteenth are dropped.
void polygon_add_point(NPolygon* polygon, double x, double y);
// Fills the polygon into the block (clipped); subsample 0 means 3. Corner
// coordinates count in whole pixels.
void polygon_fill(NPolygon* polygon, unsigned long colour, RGBABlock* block, int subsample);
