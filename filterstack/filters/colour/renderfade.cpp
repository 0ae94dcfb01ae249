/*
 * Scales the pixels of one field or of the whole frame by a factor out of 256. Constructing a
 * cRenderFade does all the work: Factor converts the amount, and cFadeRows picks the rows.
 * Premultiplied pixels need no conversion, since colour and alpha shrink together.
 */
#include "filterstack/filters/colour/renderfade.h"

#include "blend/blendpixels.h"
#include "core/parallelprocess.h"
#include "raster/rgbablock.h"

#include <cmath>

namespace {

class cFadeRows : public nOS::cParallelProcess {
public:
    cFadeRows(RGBABlock* block, unsigned short factor, nField::eFieldPosition position)
        : mBlock(block), mFactor(factor), mPosition(position)
    {
    }
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override
    {
        for (int y = first; y <= last; ++y) {
            bool const odd = (y & 1) != 0;
            // y counts from the top of the block and not of the band, so the choice of rows does
            // not depend on how they are split.
            if (mPosition == nField::kFrame || (mPosition == nField::kOddField) == odd)
                BlendPixels_Fade(mBlock->pixels + static_cast<long>(y) * mBlock->width, mBlock->width, mFactor);
        }
    }

    using nOS::cParallelProcess::Run;

private:
    RGBABlock* mBlock;
    unsigned short mFactor;
    nField::eFieldPosition mPosition;
};

} // namespace

unsigned short cRenderFade::Factor(double amount)
{
    // An amount of 0.25 gives 192, and 0.999 gives 0.256, cut to 0. The negated test below also
    // catches NaN, and a negative amount ends at 256.
    double const f = std::trunc((1.0 - amount) * 256.0);
    if (!(f > 0.0))
        return 0;
    return f > 256.0 ? 256 : static_cast<unsigned short>(f);
}

cRenderFade::cRenderFade(RGBABlock* block, double amount, nField::eFieldPosition position)
{
    if (!block || block->width < 1 || block->height < 1 || amount == 0.0 || !std::isfinite(amount))
        return;
    cFadeRows rows(block, Factor(amount), position);
    rows.Apply();
}
