// What a layer shows at a frame, read by pieces of a row of tiles, so that a composite of
// many layers lays every layer over one piece of the block while it is in the cache.
#pragma once

#include "project/packanim.h"

#include <cstddef>

class cMultiProject;
class cLayer;
struct RGBABlock;

class cLayerBands {
public:
    // Resolves the layer's picture under cPackAnim::Lock(), which the caller holds until
    // the last piece is read. False when it must be read whole (PUCopyProjectLayerImage,
    // PUBlendProjectLayerImage): exchanged fields, a clip frame, nothing stored.
    bool Open(cMultiProject* project, cLayer* layer, int frame);
    // Whether the layer shows a picture at the frame.
    bool Shown() const { return mLink != nullptr; }

    // Pieces from any thread, as PUCopyProjectLayerImage (rows cleared when nothing is
    // shown), PUBlendProjectLayerImage (opacity of LayerBlendOpacity) and
    // PUVisitProjectLayerImage do for the whole picture.
    void Copy(RGBABlock* block, int band, int col, int count) const;
    void Blend(RGBABlock* block, int band, int col, int count, int opacity) const;
    void Visit(int band, int col, int count, cPackAnim::tRectVisitor visit, void* data) const;
    // The piece's rows laid by the caller's rule (cPackAnim::LayBand); nothing when nothing is shown.
    void Lay(RGBABlock* block, int band, int col, int count, cPackAnim::tRowLayer lay, void* data) const;

    // The same a few rows at a time (cPackAnim::FetchBands): the bytes the fetch may need;
    // the fetch that sets the piece's cursors, false (nothing to fetch) when nothing is shown
    // (the cursors are left: the caller clears a copy's rows then); rows y0 ... y1 - 1 of the
    // piece laid, in order.
    std::size_t PieceBytes(int band, int col, int count) const
    {
        return mLink ? mAnim->BandBytes(mLink, band, col, count) : 0;
    }
    bool FetchOf(int band, int col, int count, cPackAnim::eBandRead read, cBandRows* rows,
                 cPackAnim::cBandFetch* fetch) const
    {
        if (!mLink)
            return false;
        *fetch = {mAnim, mLink, band, col, count, read, rows};
        return true;
    }
    void CopyRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1) const;
    void BlendRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int opacity,
                   bool overOpaque = false) const;
    void LayRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, cPackAnim::tRowLayer lay,
                 void* data) const;
    // As cPackAnim::TintBandRows; true when nothing is shown.
    bool TintRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int step, Pixel colour) const
    {
        return !mLink || mAnim->TintBandRows(rows, dst, stride, y0, y1, step, colour);
    }

private:
    cPackAnim const* mAnim = nullptr;
    cImageLink const* mLink = nullptr;
};
