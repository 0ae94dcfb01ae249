/*
 * Finds once which stored image a layer shows at a frame, then hands out pieces of it on request.
 * Open must come first: it sets mAnim and mLink together, and the reading methods change neither.
 * A null mLink means that nothing is shown, in which case Copy clears its piece and the other
 * methods leave the target as it is.
 */
#include "project/layerbands.h"

#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

bool cLayerBands::Open(cMultiProject* project, cLayer* layer, int frame)
{
    mAnim = nullptr;
    mLink = nullptr;
    if (!project || !layer)
        return false;
    int image = 0;
    bool swap = false;
    // Showing nothing is a successful result: true with mLink still null, which Shown reports as
    // false.
    if (!PUIsImageDisplayed(project, layer, frame, &image, &swap))
        return true;
    if (swap || !layer->Contains(image))
        return false;
    int pos = 0;
    cPackAnim const* seq = layer->DisplaySequence(image, &pos);
    // Bands and columns count tiles of the project's picture, so a sequence of another size cannot
    // be addressed by them.
    if (!seq || seq->Width() != project->mWidth || seq->Height() != project->mHeight)
        return false;
    cImageLink const* link = nullptr;
    if (seq->BandImage(pos, &link) != 1)
        return false;
    // The members are set after the last test, so each false return leaves both null.
    mAnim = seq;
    mLink = link;
    return true;
}

void cLayerBands::Copy(RGBABlock* block, int band, int col, int count) const
{
    if (mLink) {
        mAnim->CopyBand(mLink, block, band, col, count);
        return;
    }
    const int T = cPackAnim::kTileSize;
    const int x = col * T, y = band * T;
    // The piece is cut at the block's right and bottom edges. If tiles were 64 wide, column 1 of a
    // block 100 wide would clear 36 pixels per row; a piece wholly outside gives a width or height
    // of zero or less and writes nothing.
    const int w = std::min(count * T, block->width - x), h = std::min(T, block->height - y);
    for (int row = 0; row < h && x >= 0 && w > 0; ++row)
        std::memset(block->pixels + std::size_t(y + row) * block->width + x, 0, std::size_t(w) * sizeof(Pixel));
}

void cLayerBands::Blend(RGBABlock* block, int band, int col, int count, int opacity) const
{
    if (mLink)
        mAnim->BlendBand(mLink, block, band, col, count, opacity);
}

void cLayerBands::Visit(int band, int col, int count, cPackAnim::tRectVisitor visit, void* data) const
{
    if (mLink)
        mAnim->VisitBand(mLink, band, col, count, visit, data);
}

void cLayerBands::Lay(RGBABlock* block, int band, int col, int count, cPackAnim::tRowLayer lay, void* data) const
{
    if (mLink)
        mAnim->LayBand(mLink, block, band, col, count, lay, data);
}

void cLayerBands::CopyRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1) const
{
    if (mLink)
        mAnim->CopyBandRows(rows, dst, stride, y0, y1);
}

void cLayerBands::BlendRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int opacity,
                            bool overOpaque) const
{
    if (mLink)
        mAnim->BlendBandRows(rows, dst, stride, y0, y1, opacity, overOpaque);
}

void cLayerBands::LayRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1,
                          cPackAnim::tRowLayer lay, void* data) const
{
    if (mLink)
        mAnim->LayBandRows(rows, dst, stride, y0, y1, lay, data);
}
