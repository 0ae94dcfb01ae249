// One resampling job of a display window: the source picture (the project's
// composite or its reduced copy) drawn into a rectangle of the overlay's image
// block through the display-to-source transform, rows spread over the processors.
//
// Positions are fixed point: nearest sampling of an unrotated view reads a column
// table made once per job; bilinear sampling weighs the four neighbours with
// fractions of 1/256 (rounded), so that a result lies within one step of the
// exact bilinear value.
#pragma once

#include "core/context2d.h"
#include "core/parallelprocess.h"
#include "core/pixel.h"

#include <cstdint>
#include <vector>

struct RGBABlock;

class cDisplayArea : public nOS::cParallelProcess {
public:
    // `columns` is the caller's scratch for the column table (kept from job to job).
    // With `fillOutside`, the pixels of the rectangle outside the picture get `background`.
    cDisplayArea(RGBABlock const* source, RGBABlock* dest, int x, int y, int w, int h, bool filtered,
                 nGeometry::cContext2D const& toSource, int fade, std::vector<std::int32_t>& columns,
                 bool fillOutside = false, Pixel background = 0);
    // Rows y to y + h - 1.
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    // The inside columns of row r; false when none.
    bool Span(int r, int& c0, int& c1) const;
    // Draws row r over c0..c1; answers the source row read (nearest, unrotated) or -1.
    int Row(int r, int c0, int c1) const;
    // Bilinear columns cs..ce of row r, all within one run of fixed-point stepping.
    void BilinearRun(int r, int cs, int ce) const;
    // Rows first to last of a rotated bilinear view.
    // Fetches ahead the source lines that the bilinear runs of columns cb ... cb + 63 of
    // rows top ... top + n - 1 read.
    void Prefetch(int top, int n, int cb) const;
    void RunRotated(int first, int last);
    // The fixed-point start and step of the run holding column cs of row r.
    void RunStart(int r, int cs, int& X, int& Y, int& DX, int& DY) const;
    // The fixed-point starts of the runs at block column cb (where runs start) of
    // rows top ... top + n - 1.
    void BlockStarts(int top, int n, int cb, int* X, int* Y) const;

    RGBABlock* mDest;
    int mX, mY, mW, mH;
    bool mFiltered;
    bool mAxis; // no rotation: one source row per display row
    bool mAvx2; // the AVX2 loops
    bool mAvx512; // the AVX-512 rotated bilinear loop
    bool mFixed16; // rotated positions fit 16.16 fixed point
    int mDX = 0, mDY = 0; // their step along a row
    nGeometry::cMatrix33 mM;
    int mSourceWidth, mSourceHeight;
    Pixel const* mSourcePixels;
    int mFade;
    std::int32_t const* mColumns = nullptr;
    bool mFillOutside;
    Pixel mBackground;
};
