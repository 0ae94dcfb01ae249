// Text layout with the text tool's glyph font: the matrix of size, width,
// slant and turn; the pen-input factors; advances, steps, lengths and boxes of
// a text; and glyph outlines turned into coverage in a 16-bit mask.
#pragma once

#include "core/array.h"

class CGFont;
struct MaskBlock;
struct Textbrush16Tool;
struct cPointDevice;
namespace nDrawing {
class cPolygon;
}

// Where the outline callbacks put one glyph's contours.
struct cgOutlineSink {
    int HasBox = 0;                  // 0 until the first point
    int MinX = 0, MinY = 0;          // floors of the points' bounds
    int MaxX = 0, MaxY = 0;
    double OriginX = 0.0;            // added to x: the pen in the target
    double OriginY = 0.0;            // added to y after ScaleY
    double ScaleY = 1.0;             // 1 / pixel aspect
    int RowOffset = 0;               // target row of the polygon's row 0
    nDrawing::cPolygon* Polygon = nullptr;
};

// One row job of the coverage pass.
struct cgCoverageJob {
    cgOutlineSink* Sink = nullptr;
    Textbrush16Tool* Tool = nullptr;
    MaskBlock* Mask = nullptr;
};

// Sets the glyph font's matrix from size factor, scale, italic and rotation.
void cgTextMatrix(Textbrush16Tool* tool);
// The connection factors for one pointer sample, then cgTextMatrix; true when
// the size factor exceeds 0.01.
bool text_MakeCon(Textbrush16Tool* tool, cPointDevice* device);

// Advance of one character plus the spacing; returns its length.
double cgCharSize(Textbrush16Tool* tool, int code, double* dx, double* dy);
// Pen step from a character to the next (0 after the last); returns its length.
double cgCharStep(Textbrush16Tool* tool, int code, int next, double* dx, double* dy);
// Length of the whole text's advance.
double cgTextLen(Textbrush16Tool* tool, cArray<int> const& glyphs);
// Pixel box of a text and its total advance; the box corner (boxX, boxY) is
// relative to the first pen position. 0 without a glyph font or glyphs.
int cgTextBox(Textbrush16Tool* tool, cArray<int> const& glyphs, int* width, int* height, double* boxX,
              double* boxY, double* advX, double* advY);

// Outline callbacks; font->user is the cgOutlineSink.
void cgbegin(CGFont* font, double x, double y);
void cgline(CGFont* font, double x, double y);
void cgend(CGFont* font);

// Adds the coverage of the job's polygon over rows first..last into its mask.
int ThreadcgDrawCharMask(void* object, int first, int last, void* job);

// Rasterises one glyph with its pen at (x, y) of a target height rows high
// (vertical distances scaled by 1 / aspect) into the sink and its polygon, a
// rasteriser kept by the calling thread spanning only the glyph's rows; false
// when the glyph has no contour. The sink's polygon serves until the next call.
bool cgRasterGlyph(Textbrush16Tool* tool, cgOutlineSink* sink, int code, double x, double y, double aspect,
                   int height);
// Adds the glyph's coverage (pen at (x, y)) into the mask, clipped to it;
// false when the glyph has no contour.
bool cgDrawGlyphMask(Textbrush16Tool* tool, MaskBlock* mask, int code, double x, double y, double aspect);
// A kept row buffer of the calling thread for n coverage values; null when
// out of memory.
double* cgCoverageRow(int n);
