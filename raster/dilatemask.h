// Grey-level dilation of 16-bit masks by an anti-aliased elliptic element.
#pragma once

struct ByteBlock;
struct MaskBlock;

// How DilateMask combines the dilated value D of a sample with the destination d.
enum eDilateMode : int {
    kDilateReplace = 0,  // D
    kDilateAdd = 1,      // min(65535, d + D)
    kDilateSubtract = 2, // max(0, d - D)
    kDilateMax = 3,      // max(d, D)
    kDilateMin = 4,      // min(d, D)
    kDilateWeighted = 5  // the largest s * e over cells of coverage e > 16, / 255
};

// A heap element of (2 ceil(rx) + 1) x (2 ceil(ry) + 1) cells holding the
// coverage (0 to 255) of the ellipse of radii rx, ry centred on the middle
// cell; the caller frees it (FreeByteBlock). Negative radii count as 0; null
// when out of memory or for radii beyond any image.
ByteBlock* BuildMask(double rx, double ry);

// The largest mask sample under the non-zero cells of elem placed with its
// top-left cell at (x, y); cells outside the mask are ignored, and 0 when the
// element covers nothing of it.
int FindMaskMax(const MaskBlock* mask, int x, int y, const ByteBlock* elem);

// Writes into dst the dilation of src by the element of radii rx, ry combined
// with dst by the mode (any other mode leaves dst). With both radii 1 or less
// src is copied whatever the mode. src and dst have the same size (only the
// area common to both is written).
void DilateMask(const MaskBlock* src, MaskBlock* dst, double rx, double ry, eDilateMode mode);

// The row worker of DilateMask over dst rows first .. last, in the form
// RunMultiProc takes; data is DilateMask's own record. Returns 1.
int ThreadBorderMask(void* runner, int first, int last, void* data);
