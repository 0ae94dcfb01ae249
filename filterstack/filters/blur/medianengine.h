// The disc engine: every destination pixel recomputed from the source pixels
// of the disc around it (rows and columns inside the image), in one of seven
// ways. Means divide by the pixels actually in the disc.
#pragma once

#include "core/parallelprocess.h"
#include "raster/field.h"

struct RGBABlock;

namespace nFilterStack {
class cRenderContext;
}

class cRenderMedianBlur : public nOS::cParallelProcess {
public:
    enum eMode : int {
        eMean = 1,         // the mean of each byte
        eLighten = 2,      // the mean of max(centre byte, neighbour byte)
        eDarken = 3,       // the mean of min(centre byte, neighbour byte)
        eMaximum = 4,      // the largest of each byte
        eMinimum = 5,      // the smallest of each byte, alpha raised to the largest result
        eSimilar = 6,      // a mean weighted by closeness to the centre's colour
        eMostFrequent = 7, // the colour met most often, the one met latest on ties
    };

    // A radius below 0 counts as 0, one beyond the image's diagonal as the
    // diagonal (the same discs). The context, when set, is polled for its abort
    // flag once per row. The field position limits the rows written.
    cRenderMedianBlur(RGBABlock const* src, RGBABlock* dst, int radius, int mode, nField::eFieldPosition field,
                      nFilterStack::cRenderContext const* context);

    // Every destination row; nothing for a mode outside 1 to 7, blocks of two
    // sizes or one block in both roles.
    void Apply() override;
    // Destination rows first to last.
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    static bool IsMode(int mode) { return mode >= eMean && mode <= eMostFrequent; }

private:
    bool Skipped(int y) const;
    bool Aborted() const;
    // row(y, destination row) for the rows of the field, until an abort.
    template <class Row>
    void Rows(int first, int last, Row row);
    void RunMean(int first, int last);
    void RunExtremum(int first, int last);
    void RunVisiting(int first, int last);

    RGBABlock const* mSrc;
    RGBABlock* mDst;
    int mRadius;
    int mMode;
    nField::eFieldPosition mField;
    nFilterStack::cRenderContext const* mContext;
};

// The engine once over the page: the undo image as source, the page image as
// destination, whole frame, no render context.
void QuorvelCrazyBlur(int mode, int radius);
