// Row arithmetic shared by the field transfers: which rows a field holds, the
// two source rows behind a fractional row position, bounded line resampling,
// scratch rows and row-band runs. Internal to raster/.
#pragma once

#include <cstddef>
#include <memory>

#include "core/pixel.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

namespace nField {

// Last row of odd index and last row of even index of a block of height h.
inline int LastOdd(int h) { return (h & 1) ? h - 2 : h - 1; }
inline int LastEven(int h) { return (h & 1) ? h - 1 : h - 2; }

inline int ClampRow(int r, int h) { return r < 0 ? 0 : (r > h - 1 ? h - 1 : r); }

// True when writing at position pos must leave row d alone.
inline bool OtherField(int pos, int d)
{
    return (pos == kOddField && (d & 1) == 0) || (pos == kEvenField && (d & 1) != 0);
}

// True when row d of a source at pos holds the field (every row of a frame).
inline bool OwnField(int pos, int d)
{
    return !OtherField(pos, d);
}

struct cRowPair {
    int r0;
    int r1;
    float f;  // weight of r1
};

// The two source rows and the weight of the second for row j (the whole part of a
// fractional row position) with fraction f, read at field position pos from a source of
// h rows; both rows lie inside the source. Unknown positions read as the whole frame,
// or, with unknownReadsRowZero, as row 0 twice.
cRowPair PairRows(int pos, int j, float f, int h, bool unknownReadsRowZero = false);

// The two rows a missing field row y is rebuilt from (their 50 % mix), inside the source;
// false when y belongs to the source's field and is taken as it is.
bool RebuildRows(int pos, int y, int h, int* a, int* b);

// A line of n pixels resampled between two rows of a given width at positions x,
// x + dx, ... (repeated float addition). Positions whose right neighbour lies inside the
// row go to StretchLineBilinear; the others read the edge column, so a line never
// reads outside its rows.
struct cLinePlan {
    float x = 0;
    float dx = 0;
    int n = 0;
    int width = 0;
    int first = 0;      // first position handed to StretchLineBilinear
    int count = 0;      // how many
    float firstX = 0;   // the position at first
    float afterX = 0;   // the position at first + count
};

cLinePlan PlanLine(float x, float dx, int n, int width);
void ResampleLine(const Pixel* row0, const Pixel* row1, Pixel* out, float fy, const cLinePlan& plan);

// Reverses n pixels in place.
void ReversePixels(Pixel* p, int n);

// A scratch row of n pixels: on the stack when small, else on the heap. Valid() is false
// when the heap could not supply it.
class cScratchRow {
public:
    explicit cScratchRow(std::size_t n);
    cScratchRow(const cScratchRow&) = delete;
    cScratchRow& operator=(const cScratchRow&) = delete;
    Pixel* Get() { return mRow; }
    bool Valid() const { return mRow != nullptr; }

private:
    static constexpr std::size_t kLocal = 2048;
    Pixel mLocal[kLocal];
    std::unique_ptr<Pixel[]> mHeap;
    Pixel* mRow = nullptr;
};

// Runs worker over rows first..last: on all processors when rows x pixelsPerRow is large
// enough to pay for the threads, else on the calling thread. Nothing for first > last.
void RunRows(int (*worker)(void*, int, int, void*), int first, int last, void* data, long long pixelsPerRow);

// Below this many pixels a transfer runs on the calling thread.
constexpr long long kParallelPixels = 1 << 16;

// Pointer to row y of a block.
inline Pixel* Row(RGBABlock* b, int y)
{
    return b->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
}

inline const Pixel* Row(const RGBABlock* b, int y)
{
    return b->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
}

// True for a non-null block with pixels and a positive size.
bool Usable(const RGBABlock* b);

// Saturating conversion to int, truncating toward zero; NaN gives 0.
inline int TruncD(double v)
{
    if (!(v > -2147483520.0))
        return v < 0 ? -2147483520 : 0;
    if (v > 2147483520.0)
        return 2147483520;
    return static_cast<int>(v);
}
inline int TruncF(float v) { return TruncD(static_cast<double>(v)); }

} // namespace nField
