// One resampling job of a display window: the source picture (the project's
// composite or its reduced copy) drawn into a rectangle of the overlay's image
// block through the display-to-source transform, rows spread over the processors.
#pragma once

#include "core/context2d.h"
#include "core/parallelprocess.h"
#include "core/pixel.h"

struct RGBABlock;

class cDisplayArea : public nOS::cParallelProcess {
public:
    cDisplayArea(RGBABlock const* source, RGBABlock* dest, int x, int y, int w, int h, bool filtered,
                 nGeometry::cContext2D const& toSource, int fade);
    // Rows y to y + h - 1.
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    void Row(int r) const;

    RGBABlock const* mSource;
    RGBABlock* mDest;
    int mX, mY, mW, mH;
    bool mFiltered;
    nGeometry::cMatrix33 mM;
    int mSourceWidth, mSourceHeight;
    Pixel const* mSourcePixels;
    int mFade;
};
