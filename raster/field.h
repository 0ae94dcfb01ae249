// Transfers between whole frames and single fields of interlaced video.
//
// A block at field position 1 or 2 keeps its full height: only the rows of its
// field count when it is read, and only they change when it is written. Rows a
// field lacks are rebuilt from their neighbours when a field is read into
// another position. None of these functions reports an error: degenerate
// requests do nothing. Source and destination must be different blocks, except
// in the whole-block Blit.
#pragma once

#include <cstdint>

struct RGBABlock;

namespace nField {

enum eFieldPosition : std::int32_t {
    kFrame = 0,      // every row
    kOddField = 1,   // rows 1, 3, 5, ... (counted from 0 at the top)
    kEvenField = 2,  // rows 0, 2, 4, ...
};

// Which field of a clip or project comes first in time; no transfer reads it.
enum eFieldOrder : std::int32_t {
    kNoFieldOrder = 0,
    kLowerFirst = 1,
    kUpperFirst = 2,
};

// Size, in frame 2 pixels, of frame 1 fitted inside frame 2 with its displayed
// proportions kept (aspect = pixel aspect ratio). Non-positive or non-finite
// input gives 0 x 0.
void Fit(int w1, int h1, double aspect1, int w2, int h2, double aspect2, int& outW, int& outH);

// Whole block, no resampling.
void Copy(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos);
// The rectangle (sx, sy, w, h) of the source to (dx, dy), clipped to both blocks.
void Copy(const RGBABlock* src, eFieldPosition srcPos, int sx, int sy, RGBABlock* dst,
          eFieldPosition dstPos, int dx, int dy, int w, int h);

// Mixes the source into the destination: weight 256 gives the source, 0 keeps the destination.
void Mix(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int weight);

// Bilinear resample of the whole source into the destination rectangle. halfTurn != 0
// turns the image by 180 degrees. stop (when given) is asked once a destination row;
// a true answer leaves the rows not yet made as they were.
void Blit(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
          int x, int y, int w, int h, int halfTurn = 0, bool (*stop)() = nullptr);
// Whole source into whole destination; a plain copy when nothing resamples.
void Blit(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos);
// The source sub-rectangle (sx, sy, sw, sh) into the destination rectangle.
void Blit(const RGBABlock* src, float sx, float sy, float sw, float sh, eFieldPosition srcPos,
          RGBABlock* dst, eFieldPosition dstPos, int x, int y, int w, int h);

// Bilinear resample laid over the destination at an opacity (0 to 255, 255 full).
// halfTurn >= 1 turns the image by 180 degrees, a negative halfTurn mirrors it left to right.
// stop (when given) is asked once a destination row; a true answer leaves the rows not yet
// laid over as they were.
void Blend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
           int x, int y, int w, int h, int opacity, int halfTurn, bool (*stop)() = nullptr);
void Blend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int opacity);

// Source columns become destination rows, scaled into the rectangle. Direction 0
// transposes; direction >= 1 turns a quarter (the right column becomes the top row);
// a negative direction turns the other way (the left column, read upwards, becomes the top row).
// Each row reads two whole source columns: stop (when given) is asked once a
// destination row, and a true answer leaves the rows not yet made as they were.
void Rotate(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
            int x, int y, int w, int h, int direction, bool (*stop)() = nullptr);
// The same laid over the destination at an opacity, stop asked as by Rotate.
void RotateAndBlend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                    int x, int y, int w, int h, int opacity, int direction, bool (*stop)() = nullptr);

// As Blit, but averaging every source row and column under a destination pixel where
// the image shrinks. stop (when given) is asked once a destination row, and where it
// averages also every 256 source rows; a true answer leaves the rows not yet made as
// they were.
void BlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                   int x, int y, int w, int h, int halfTurn, bool (*stop)() = nullptr);
void BlitTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos);
// As Blend, averaging where the image shrinks; stop (when given) is asked as by
// BlitTrilinear.
void BlendTrilinear(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos,
                    int x, int y, int w, int h, int opacity, int halfTurn, bool (*stop)() = nullptr);

} // namespace nField
