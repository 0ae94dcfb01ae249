/*
 * Replaces the bytes of each pixel by table entries, in place and in bands of rows. The
 * constructor looks pixels up as they are, while OnStraightColours puts the alpha conversions
 * around the look-up. Both go through OverRows, which wraps the operation in a cLUTRows.
 */
#include "filterstack/filters/colour/renderlut.h"

#include "core/parallelprocess.h"
#include "raster/colourspace.h"
#include "raster/rgbablock.h"

namespace {

// Rows of the block through a per-run operation.
template <class Op>
class cLUTRows : public nOS::cParallelProcess {
public:
    cLUTRows(RGBABlock* block, Op op) : mBlock(block), mOp(op) {}
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override
    {
        // Rows follow each other without padding, so a band is one run: rows 2 to 4 of a block 100
        // wide are 300 pixels from offset 200.
        mOp(mBlock->pixels + static_cast<long>(first) * mBlock->width,
            static_cast<long>(last - first + 1) * mBlock->width);
    }

    using nOS::cParallelProcess::Run;

private:
    RGBABlock* mBlock;
    Op mOp;
};

template <class Op>
void OverRows(RGBABlock* block, Op op)
{
    if (!block || block->width < 1 || block->height < 1)
        return;
    cLUTRows<Op> rows(block, op);
    rows.Apply();
}

} // namespace

cRenderLUT::cRenderLUT(RGBABlock* block, int const* red, int const* green, int const* blue, int const* alpha)
    : mBlock(block), mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha)
{
    DoRGBALUT();
}

void cRenderLUT::DoRGBALUT()
{
    OverRows(mBlock, [this](Pixel* p, long n) { Apply(p, n, mRed, mGreen, mBlue, mAlpha); });
}

void cRenderLUT::Apply(Pixel* p, long n, int const* red, int const* green, int const* blue, int const* alpha)
{
    for (long i = 0; i < n; ++i) {
        Pixel const v = p[i];
        // The masks keep a large entry from spilling into the next channel, so 256 becomes 0 and
        // not 255. Blue needs none, as the shift pushes its higher bits out.
        p[i] = (Pixel(alpha[v & 0xFFu]) & 0xFFu) | (Pixel(red[(v >> 8) & 0xFFu]) & 0xFFu) << 8 |
               (Pixel(green[(v >> 16) & 0xFFu]) & 0xFFu) << 16 | Pixel(blue[v >> 24]) << 24;
    }
}

void cRenderLUT::OnStraightColours(RGBABlock* block, int const* red, int const* green, int const* blue,
                                   int const* alpha)
{
    OverRows(block, [=](Pixel* p, long n) {
        // A band is part of one block, whose pixel count is an int.
        UnmultiplyRGBA(p, p, static_cast<int>(n));
        // All three steps run on one band, and the last one scales the colours by the alpha just
        // looked up.
        Apply(p, n, red, green, blue, alpha);
        PremultiplyRGBA(p, p, static_cast<int>(n));
    });
}
