// The wrap render: the page redrawn from the undo image warped in perspective
// onto four corners, optionally repeated toward the horizon; the selection
// mask likewise.
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"

struct ToolContext;
struct ByteBlock;

// The undo image's top-left corner lands on (x1, y1), top-right on (x2, y2),
// bottom-right on (x3, y3), bottom-left on (x4, y4). image: the page is
// cleared and redrawn; mask: the selection mask is warped (when a stencil is
// on and the selection holds something). Nothing is changed when the corners
// do not form a convex quadrilateral. 1 when the image or the mask was
// redrawn; 0 when nothing was, or a field frame could not be made.
int RenderWrap(ToolContext* tc, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, int tile, int image, int mask);

// Stores the low 8 bits of count values into row y of dst from column x,
// clipped to the block.
void WriteBytePixels(Pixel const* values, ByteBlock* dst, int x, int y, int count);

// Scales the corners about centre by f; false and nothing changed when f is
// below 0.001 (a factor that would collapse or mirror the quadrilateral).
bool ScaleWrapQuad(cPoint2D quad[4], cPoint2D const& centre, double f);
