/*
 * Warps the undo image onto the page and the committed selection onto the working mask, both with
 * the same four corners. RenderWrap refuses bad sizes and corners, runs WrapImage, then WrapMask,
 * and finally reports the whole page as changed. Each step clears its destination before drawing,
 * so its source has to be a separate block by then. Clipped byte storage and the scaling of a
 * quadrilateral are independent helpers.
 */
#include "tools/brushes/wraprender.h"

#include <algorithm>
#include <cstring>

#include "blend/perspectivetile.h"
#include "blend/perspectivewarp.h"
#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "project/multiproject.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "requester/busypointer.h"
#include "tools/brushes/mipmaplease.h"
#include "tools/perspectivewrap.h"
#include "tools/selection.h"

namespace nWrapRender {

// The selection mask warped onto the working mask: area samples (mip-mapped
// and repeating when tiled), written over the covered spans.
class cMaskWrap : public cPerspectiveWrapping<unsigned char> {
public:
    // The constructor does the whole warp. Apply runs in its body, when both block pointers are
    // set and the overrides below are in effect; if InitMatrix fails, the destination is not
    // written.
    cMaskWrap(ByteBlock const* src, ByteBlock* dst, cPoint2D const* corners, bool tiled)
        : mSource(src), mDestination(dst)
    {
        mWidth = dst->width;
        mHeight = dst->height;
        mSmooth = true;
        mTiled = tiled;
        for (int i = 0; i < 4; ++i)
            mDst[i] = corners[i];
        // Same corner order as mDst: top-left, top-right, bottom-right, bottom-left. The far edges
        // are width and height, not the last pixel's index.
        mSrc[0] = {0, 0};
        mSrc[1] = {double(src->width), 0};
        mSrc[2] = {double(src->width), double(src->height)};
        mSrc[3] = {0, double(src->height)};
        if (InitMatrix())
            Apply();
    }

    unsigned char ReadPixels(double u, double v, double fw, double fh) const override
    {
        return static_cast<unsigned char>(mTiled ? ReadMipBytePixel(mSource, u, v, fw, fh)
                                                 : ReadBytePixels(mSource, u, v, fw, fh));
    }

    void WritePixels(unsigned char const* line, int x, int y, int count) override
    {
        // Nothing is clipped here: the span has to lie inside the destination.
        std::memcpy(mDestination->samples + std::size_t(y) * std::size_t(mDestination->width) + x, line,
                    std::size_t(count));
    }

private:
    ByteBlock const* mSource;
    ByteBlock* mDestination;
};

void WarpImage(RGBABlock const* src, RGBABlock* dst, cPoint2D const* p, nField::eFieldPosition field, bool tile)
{
    if (tile)
        cPerspectiveWrappingPixelTile(src, dst, p[0], p[1], p[2], p[3], true, field, kBlendingBlend, 256, kTileBoth);
    else
        cPerspectiveWrappingPixel(src, dst, p[0], p[1], p[2], p[3], true, field, kBlendingBlend, 256, false);
}

// Clears the rows of one field (every row for the whole frame).
void ClearField(RGBABlock* block, int field)
{
    if (field == nField::kFrame) {
        block->Clear();
        return;
    }
    // Even rows start at 0 and odd rows at 1; the step of 2 leaves the other field alone.
    int const first = field == nField::kOddField ? 1 : 0;
    for (int r = first; r < block->height; r += 2)
        std::memset(block->pixels + std::size_t(r) * std::size_t(block->width), 0, std::size_t(block->width) * sizeof(Pixel));
}

bool WrapFits(RGBABlock const* b, int w, int h)
{
    // Both steps work at the context's size, so a missing or differently sized block is refused,
    // never scaled.
    return b && b->pixels && b->width == w && b->height == h;
}

bool WrapFits(ByteBlock const* b, int w, int h)
{
    return b && b->samples && b->width == w && b->height == h;
}

// The image step; false when a field frame could not be made (the page is
// then left as it was).
bool WrapImage(ToolContext* tc, cPoint2D const* p, bool tile)
{
    int const W = tc->Width, H = tc->Height;
    int const fieldOrder = tc->Project ? tc->Project->mFieldOrder : 0;
    int const position = tc->LineProtect ? tc->LineProtectOther : 0;
    int fields[2] = {nField::kFrame, nField::kFrame};
    int passes = 1;
    // With a field order set, both fields are drawn, even first, unless line protection names a
    // single one. Without a project the page counts as a whole frame.
    if (fieldOrder != 0) {
        if (position == 0)
            fields[0] = nField::kEvenField, fields[1] = nField::kOddField, passes = 2;
        else
            fields[0] = position;
    }
    RGBABlock* frame = nullptr;
    // A scratch frame is needed in two cases: a field pass needs somewhere to put its field as a
    // full frame, and an undo image that is the page itself would be wiped by the clear before it
    // was read.
    if (fieldOrder != 0 || tc->UndoImage == tc->Image) {
        frame = AllocBlockFast(W, H);
        if (!frame)
            return false;
    }
    if (fieldOrder == 0) {
        if (frame)
            nField::Copy(tc->UndoImage, nField::kFrame, frame, nField::kFrame);
        tc->Image->Clear();
        WarpImage(frame ? frame : tc->UndoImage, tc->Image, p, nField::kFrame, tile);
    } else {
        // Only the rows of the fields drawn are cleared: the other field stays.
        ClearField(tc->Image, passes == 2 ? nField::kFrame : fields[0]);
        for (int i = 0; i < passes; ++i) {
            auto const field = nField::eFieldPosition(fields[i]);
            // Each pass refills the same scratch frame from one field and warps it into that field
            // of the page, so one buffer serves both.
            nField::Copy(tc->UndoImage, field, frame, nField::kFrame);
            WarpImage(frame, tc->Image, p, field, tile);
        }
    }
    if (frame)
        frame->free(frame);
    return true;
}

// The mask step; false when there is no selection to move.
bool WrapMask(ToolContext* tc, cPoint2D const* p, bool tile)
{
    int const W = tc->Width, H = tc->Height;
    SelectionMask* selection = GetSelectionMask();
    if (!selection || selection->empty || !WrapFits(selection->mask, W, H) || !selection->sm_initsource)
        return false;
    ByteBlock* committed = selection->sm_initsource(selection);
    if (!WrapFits(committed, W, H))
        return false;
    // Cleared only once the committed mask is known to fit, so that every refusal above leaves the
    // working mask untouched.
    byteblock_clear(selection->mask, 0);
    if (tile) {
        // The lease must outlive the warp below, whose tiled reads use the mipmaps. If it is not
        // held, a tiling warp that is given just the block takes over.
        cByteMipLease lease(committed);
        if (lease.Held())
            cMaskWrap(committed, selection->mask, p, true);
        else
            cPerspectiveWrappingByteTile(committed, selection->mask, p[0], p[1], p[2], p[3], true, nField::kFrame);
    } else {
        cMaskWrap(committed, selection->mask, p, false);
    }
    if (selection->sm_wet)
        selection->sm_wet(selection, 0, 0, W, H);
    return true;
}

} // namespace nWrapRender

using namespace nWrapRender;

int RenderWrap(ToolContext* tc, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, int tile, int image, int mask)
{
    if (!tc || tc->Width < 1 || tc->Height < 1)
        return 0;
    // Corners that cannot be drawn leave the page and the mask as they are.
    if (!convexe(x1, y1, x2, y2, x3, y3, x4, y4))
        return 0;
    int const W = tc->Width, H = tc->Height;
    cPoint2D const p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    cBusyPointer busy;
    int result = 0;
    bool const drawImage = image && WrapFits(tc->UndoImage, W, H) && WrapFits(tc->Image, W, H);
    if (drawImage) {
        // A failed image step returns before the mask is touched, so the selection does not move
        // without the picture.
        if (!WrapImage(tc, p, tile != 0))
            return 0;
        result = 1;
    }
    bool const drawMask = mask && tc->Stencil;
    if (drawMask && WrapMask(tc, p, tile != 0))
        result = 1;
    // One report covers the image and the mask together; a mask-only wrap refreshes the project's
    // display instead.
    if (drawImage) {
        if (tc->ChangeCB)
            tc->ChangeCB(tc, 0, 0, W, H);
    } else if (drawMask && tc->Project) {
        tc->Project->RefreshArea(0, 0, W, H, 0);
    }
    return result;
}

void WriteBytePixels(Pixel const* values, ByteBlock* dst, int x, int y, int count)
{
    if (!dst || !dst->samples || !values || y < 0 || y >= dst->height)
        return;
    // Cutting on the left must advance the source as well: x = -3 with count 10 skips three values
    // and stores seven from column 0.
    if (x < 0) {
        values -= x;
        count += x;
        x = 0;
    }
    if (count > dst->width - x)
        count = dst->width - x;
    // Also catches a start beyond the right edge, where the cut above made count zero or negative.
    if (count <= 0)
        return;
    std::uint8_t* out = dst->samples + std::size_t(y) * std::size_t(dst->width) + x;
    for (int i = 0; i < count; ++i)
        out[i] = std::uint8_t(values[i] & 0xffu);
}

bool ScaleWrapQuad(cPoint2D quad[4], cPoint2D const& centre, double f)
{
    // Written as a negation so that NaN is refused too.
    if (!(f >= 0.001))
        return false;
    for (int i = 0; i < 4; ++i)
        quad[i] = {centre.x + (quad[i].x - centre.x) * f, centre.y + (quad[i].y - centre.y) * f};
    return true;
}
