/*
 * Holds paint back through a byte mask the size of the page, where 255 leaves the overlay clear
 * and 0 covers it fully. The mask and its on/off flag live in HImage and are independent: turning
 * the flag on allocates nothing, so users check both. Image alpha can raise the mask and the
 * selection can scale it down. When the flag is on, the changed rows of the page are combined with
 * the undo image through the mask. Two drawing routines show the selection's outline and the
 * mask's tinted overlay.
 */
#include "tools/stencil.h"

#include "blend/selectionmask.h"
#include "core/point2d.h"
#include "core/runparallel.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "tools/maskrows.h"
#include "tools/selection.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>


namespace {

bool PageSized(const ByteBlock* b)
{
    return b && HImage.page && b->width == HImage.page->width && b->height == HImage.page->height;
}

// Takes the pointer by reference so that the owner's field follows a reallocation. A block that
// still fits the page is zeroed in place, which keeps its address; one of another size is freed
// and replaced. With no page the old block is left as it is.
ByteBlock* AllocAndClear(ByteBlock*& block)
{
    if (!HImage.page)
        return nullptr;
    if (PageSized(block)) {
        std::memset(block->samples, 0, std::size_t(block->width) * block->height);
        return block;
    }
    FreeByteBlock(block);
    block = AllocByteBlock(HImage.page->width, HImage.page->height);
    return block;
}

// Expects 0 or 1, which both callers ensure, since the value is compared and stored as it is. An
// unchanged flag returns early and spares the display rebuild, which must follow the assignment to
// show the new state.
int SetFlag(int on)
{
    if (HImage.stencilOn == on)
        return on;
    ToolDry(65547);
    HImage.stencilOn = on;
    PUGenerateDisplay(1);
    ToolDry(11);
    MultiProject_SelectionChange();
    return on;
}

struct StencilRows {
    Pixel* page;
    const Pixel* undo;
    const std::uint8_t* stencil;
    int width;
};

int StencilRowRange(void*, int first, int last, void* data)
{
    auto* r = static_cast<StencilRows*>(data);
    const int w = r->width;
    // The last row is included, hence the height - 1 passed by the caller.
    for (int y = first; y <= last; ++y) {
        Pixel* p = r->page + std::size_t(y) * w;
        const Pixel* u = r->undo + std::size_t(y) * w;
        // A row equal to its undo copy has had no change to hold back, so it is skipped.
        if (std::memcmp(p, u, sizeof(Pixel) * std::size_t(w)) == 0)
            continue;
        nMaskRows::StencilRow(p, u, r->stencil + std::size_t(y) * w, w);
    }
    return 0;
}

} // namespace

ByteBlock* StencilAllocAndClear()
{
    ByteBlock* b = AllocAndClear(HImage.stencil);
    // The tool context keeps its own copy of the pointer, which must change whenever the stencil
    // is reallocated or freed.
    HImage.ToolCtx.Stencil = b;
    return b;
}

ByteBlock* StencilLayersAllocAndClear()
{
    return AllocAndClear(HImage.stencilLayers);
}

void FreeStencil()
{
    if (!HImage.stencil)
        return;
    ToolDry(65547);
    FreeByteBlock(HImage.stencil);
    HImage.stencil = nullptr;
    HImage.ToolCtx.Stencil = nullptr;
    ToolDry(11);
}

void FreeStencilLayer()
{
    FreeByteBlock(HImage.stencilLayers);
    HImage.stencilLayers = nullptr;
}

int ChangeStencilFlag(int on)
{
    return SetFlag(on ? 1 : 0);
}

int ToggleStencilFlag()
{
    return SetFlag(1 - (HImage.stencilOn ? 1 : 0));
}

int IsStencilShown()
{
    return HImage.stencilOn;
}

void BlendBlockToStencil(const RGBABlock* image, ByteBlock* stencil, int invert)
{
    if (!image || !stencil || image->width != stencil->width || image->height != stencil->height)
        return;
    const long n = long(image->width) * image->height;
    for (long i = 0; i < n; ++i) {
        unsigned a = nPixel::Alpha(image->pixels[i]);
        if (invert == 1)
            a = 255 - a;
        // The larger value wins, so the mask can rise here but not fall. An alpha of 200 over 40
        // gives 200; inverted it is 55 and gives 55.
        stencil->samples[i] = static_cast<std::uint8_t>(std::max<unsigned>(stencil->samples[i], a));
    }
}

// A selection value of 255 keeps the stencil and 0 clears it. An empty or missing selection leaves
// it untouched rather than clearing it.
void BlendSelectionToStencil(ByteBlock* stencil)
{
    cMultiProject* p = cMultiProject::Current();
    SelectionMask* s = p ? p->mSelection : nullptr;
    if (!stencil || !s || s->empty || !s->mask || s->mask->width != stencil->width ||
        s->mask->height != stencil->height)
        return;
    const long n = long(stencil->width) * stencil->height;
    for (long i = 0; i < n; ++i)
        stencil->samples[i] = static_cast<std::uint8_t>(Mul255(stencil->samples[i], s->mask->samples[i]));
}

int BlendCurrentImageWithStencil()
{
    RGBABlock* page = HImage.page;
    RGBABlock* undo = HImage.undo;
    ByteBlock* st = HImage.stencil;
    if (!HImage.stencilOn || !st || !page || !undo || !PageSized(st) || undo->width != page->width ||
        undo->height != page->height)
        return 0;
    StencilRows rows{page->pixels, undo->pixels, st->samples, page->width};
    cRunParallel run(StencilRowRange, 0, page->height - 1, &rows);
    run.Apply();
    return 1;
}

void RefreshStencilHud(cHudContext* hud, int firstRow, int endRow, int phase)
{
    cMultiProject* p = cMultiProject::Current();
    SelectionMask* s = p ? p->mSelection : nullptr;
    if (!hud || !ShowSelection || !HImage.stencilOn || !s || s->empty || !s->mask)
        return;
    const ByteBlock* m = s->mask;
    endRow = std::min(endRow, m->height);
    firstRow = std::max(firstRow, 0);
    const Pixel white = 0xffffffffu, black = nPixel::Make(255, 0, 0, 0);
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint8_t* row = m->samples + std::size_t(y) * m->width;
        for (int x = 0; x < m->width; ++x) {
            if (!row[x])
                continue;
            // Dashes are 16 columns long and swap colour every 16 rows. At phase 0, columns 0 to
            // 15 are black in row 0 and white in row 16; changing the phase shifts the dashes
            // along.
            const int q = (y & ~15) + phase + x;
            const Pixel c = (q & 16) ? white : black;
            const double x0 = x, x1 = x + 1, y0 = y, y1 = y + 1;
            // A side is drawn where the neighbour is unselected or off the mask. The border test
            // comes first so that no sample outside the mask is read.
            if (y == 0 || !row[x - m->width])
                hud->DrawLine(cPoint2D{x0, y0}, cPoint2D{x1, y0}, c);
            if (y == m->height - 1 || !row[x + m->width])
                hud->DrawLine(cPoint2D{x0, y1}, cPoint2D{x1, y1}, c);
            if (x == 0 || !row[x - 1])
                hud->DrawLine(cPoint2D{x0, y0}, cPoint2D{x0, y1}, c);
            if (x == m->width - 1 || !row[x + 1])
                hud->DrawLine(cPoint2D{x1, y0}, cPoint2D{x1, y1}, c);
        }
    }
}

void BlendStencilToBlock(const ByteBlock* stencil, RGBABlock* image, Pixel colour, double opacity)
{
    if (!stencil || !image || opacity == 0 || stencil->width != image->width || stencil->height != image->height)
        return;
    const int c[3] = {int(nPixel::Red(colour)), int(nPixel::Green(colour)), int(nPixel::Blue(colour))};
    // Mirrors the lightness while keeping the differences between channels, so the second colour
    // contrasts with dark and light tints. For (40, 20, 0), L is 40 - 255 = -215 and the result is
    // (255, 235, 215).
    const int L = ((std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) & ~1) - 255;
    int c2[3];
    for (int i = 0; i < 3; ++i)
        c2[i] = std::clamp(c[i] - L, 0, 255);
    const int w = stencil->width, h = stencil->height;
    for (int y = 0; y < h; ++y) {
        // Shifts the pattern by one square in alternate bands of 16 rows, counted from the bottom,
        // to make a checkerboard.
        const int sy = ((h - y) & 16) == 0 ? 16 : 0;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const unsigned v = stencil->samples[i];
            if (v == 255)
                continue;
            const int* t = ((x + sy) & 16) == 0 ? c : c2;
            Pixel& px = image->pixels[i];
            if (opacity >= 1 && v == 0) {
                px = nPixel::Make(255, unsigned(t[0]), unsigned(t[1]), unsigned(t[2]));
                continue;
            }
            // The share of tint grows as the stencil value falls. A value of 51 at opacity 0.5
            // gives 0.4, which takes an alpha of 100 to 162.
            const double k = (255.0 - v) * opacity / 255.0;
            const int r = int(nPixel::Red(px)), g = int(nPixel::Green(px)), b = int(nPixel::Blue(px));
            const int a = int(nPixel::Alpha(px));
            px = nPixel::Make(unsigned(a + int(k * (255 - a))) & 0xffu, unsigned(r + int((t[0] - r) * k)) & 0xffu,
                              unsigned(g + int((t[1] - g) * k)) & 0xffu, unsigned(b + int((t[2] - b) * k)) & 0xffu);
        }
    }
}
