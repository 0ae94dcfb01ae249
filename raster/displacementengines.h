// Engines that scramble or simplify an image: the strip roller (blend), the
// flat-cell mosaic (sharp, or a shrunken and re-enlarged copy when smooth) and
// the random neighbour noise. Each does its whole work in its constructor on
// the calling thread. Random numbers come from the C library's rand, one call
// per decision; the engines never seed it.
#pragma once

#include <cstdint>

struct RGBABlock;

class cRenderBlend {
public:
    // Rolls strips of columns up or down, then strips of rows left or right,
    // level after level, each level with strips and moves half as long. An
    // image one pixel wide or high is left alone, and so is one whose scratch
    // the block budget refuses (Refused).
    explicit cRenderBlend(RGBABlock* image);
    virtual ~cRenderBlend() = default;

    // The bytes of the scratch refused, 0 when the image was rolled.
    std::uint64_t Refused() const { return mRefused; }

    // One pass of vertical strips amount columns wide, each rolled by 1 .. amount
    // rows up or down; scratch is 64 columns wide and as high as the image.
    static void DepVerti(RGBABlock* image, RGBABlock* scratch, int amount);
    // The same over strips of rows; scratch is as wide as the image, 64 rows high.
    static void DepHori(RGBABlock* image, RGBABlock* scratch, int amount);
    // Image row y of the count columns from column receives old row (y + shift) mod height.
    static void ShiftVert(int column, int shift, RGBABlock* image, RGBABlock* scratch, int count);
    // Image column x of the count rows from row receives old column (x + shift) mod width.
    static void ShiftHori(int row, int shift, RGBABlock* image, RGBABlock* scratch, int count);

private:
    std::uint64_t mRefused = 0;
};

class cRenderMosaic {
public:
    // Sharp: the source's whole area painted into the destination as a grid of
    // cells of its averages. Smooth: the destination alone shrunk by the cell
    // size and enlarged back. Cell sizes of 0 or less (or not a number) do
    // nothing; sizes between 0 and 1 count as 1.
    cRenderMosaic(RGBABlock const* src, RGBABlock* dst, double cellWidth, double cellHeight, bool smooth);
    virtual ~cRenderMosaic() = default;

    // An odd number of cells centred on the area (x, y, w, h), the leftover
    // shared by a border column and row on each side.
    static void ComputeMosaic(RGBABlock const* src, RGBABlock* dst, int x, int y, int w, int h, double cellWidth,
                              double cellHeight);
    // The whole image, whatever the area.
    static void ComputeMosaicSmooth(RGBABlock* image, int x, int y, int w, int h, double cellWidth,
                                    double cellHeight);
};

class cRenderNoise {
public:
    // Every destination pixel from a source pixel at most amount away (offsets
    // -r .. r - 1, r the amount limited to the size), taken for about
    // (percent + 1) in 100 pixels, every one from 99 up. Amount below 1, empty
    // blocks or blocks of different sizes: nothing is written.
    cRenderNoise(RGBABlock const* src, RGBABlock* dst, int amount, int percent);
    virtual ~cRenderNoise() = default;

    static void ComputeNoise(RGBABlock const* src, RGBABlock* dst, int amount, int percent);
};
