/*
 * Paints the rows of the layer panel into the images of its gadgets and then asks for the touched
 * rectangles to be refreshed. TraceLayers walks the layers from the first, adds up their heights
 * to get row tops, and passes the rows in sight to TraceLayerLine for the left column and to
 * TraceLayerTimeLine for the time lines. It then fills the space under the last row and redraws
 * the sound line. Drag feedback comes from State() and the panel data, so both must be up to date
 * before a repaint. Rectangles include both corners, which explains the many -1 terms.
 */
#include "layerpanel/lpleftcolumn.h"

#include "core/localstring.h"
#include "display/displaydata.h"
#include "formats/layericon.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpiconcache.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "platform/textdrawing.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/lineclip.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/iconsheet.h"
#include "requester/reqrefresh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace nLayerPanel;

namespace {

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kGreen = nPixel::Make(255, 0, 255, 0);
constexpr Pixel kGrey = nPixel::Make(255, 0x88, 0x88, 0x88);

cAIGUIColor& Colours()
{
    return *AIGUIColor();
}

// Row tops are counted from the top of the whole list; subtracting this gives a y inside the
// gadget image. Without panel data nothing counts as scrolled.
int RowScroll()
{
    LayerPanelData* data = LPPanelData();
    return data ? data->rowScroll : 0;
}

void Picture(RGBABlock* block, MenuImage const& image, int x, int y)
{
    HCopyBlock8Trans(image.x, image.y, block, x, y, image.width, image.height);
}

// How a drag in progress shows on this row: 1 a bar at its top, 2 a bar at its bottom, 3 the whole
// row highlighted, 0 nothing. Two layers can be marked at once, and the first matching slot wins.
// A null layer gives 0, so an empty slot never matches it.
int DropMode(cLayer* layer)
{
    for (int i = 0; i < 2; ++i)
        if (layer && State().dropLayer[i] == layer)
            return State().dropMode[i];
    return 0;
}

// Background of the two narrow columns. The order of the tests is the priority: a drop onto the
// row hides the colour tag, and a tag hides the mark of the current layer. Tags outside 1 to 12
// count as none.
Pixel RowBackground(cLayer* layer)
{
    if (DropMode(layer) == 3)
        return Colours().mGadgetStatSelected;
    if (layer->mMode >= 1 && layer->mMode <= 12)
        return GetLayerUIColor(layer->mMode);
    if (layer->mProject && layer == layer->mProject->mCurrentLayer)
        return Colours().mGadgetElementCurrent;
    return 0;
}

// Background of the name column, which ignores the colour tag. A selected layer is highlighted
// here only while its row is collapsed; an expanded row shows the selection as a frame around its
// icon instead.
Pixel NameBackground(cLayer* layer)
{
    if (DropMode(layer) == 3)
        return Colours().mGadgetStatSelected;
    if (ReturnLSel() && layer->mSelected && layer->mCollapsed)
        return Colours().mGadgetStatSelected;
    if (layer->mProject && layer == layer->mProject->mCurrentLayer)
        return Colours().mGadgetElementCurrent;
    return 0;
}

// Bars are three pixels high and lie inside the row, so a repaint of the row alone removes them.
// Mode 3 draws no bar because the background functions already handle it.
void DropBars(RGBABlock* block, cLayer* layer, int x0, int x1, int y, int h)
{
    int const mode = DropMode(layer);
    if (mode == 1)
        HRectBlock(block, x0, y, x1, y + 2, Colours().mGadgetStatSelected);
    else if (mode == 2)
        HRectBlock(block, x0, y + h - 3, x1, y + h - 1, Colours().mGadgetStatSelected);
}

// Shifts the colour channels by delta, clamped to 0..255 so that no channel spills into its
// neighbour: 0x88 (136) with +64 gives 200, while 230 with +64 stops at 255. The alpha byte moves
// only with alphaToo.
Pixel Raised(Pixel c, int delta, bool alphaToo)
{
    auto ch = [&](int shift, bool apply) {
        int const v = static_cast<int>((c >> shift) & 0xff);
        return static_cast<std::uint32_t>(apply ? std::clamp(v + delta, 0, 255) : v);
    };
    return (ch(24, alphaToo) << 24) | (ch(16, true) << 16) | (ch(8, true) << 8) | ch(0, true);
}

// width only decides where PrintLayerName shortens the text. The clip rectangle starts at x 41, so
// the name cannot run into the two narrow columns on its left.
void Name(RGBABlock* block, cLayer* layer, int y, int width)
{
    cWString const name = PrintLayerName(cWString(layer->mName, cWString::eUTF8), width);
    int const x1 = block->width - 1, y1 = block->height - 1;
    if (layer->mFlags & kLayerHidden) {
        // A hidden layer's name looks embossed: a lighter copy goes one pixel right and down, then
        // the darker one on top. Swapping the two calls would let the light copy cover the dark
        // one.
        Pixel const invert = Colours().mGadgetDefaultInvert;
        HTextClipTrans(block, 61, y + 8, name, Raised(invert, 64, true), 41, 0, x1, y1);
        HTextClipTrans(block, 60, y + 7, name, Raised(invert, -64, false), 41, 0, x1, y1);
    } else {
        HTextClipTrans(block, 60, y + 7, name, Colours().mGadgetTextInside, 41, 0, x1, y1);
    }
}

// The layer's image at frame as a 40-pixel icon: from the icon cache within the
// layer's range, blank outside it; null when none can be made.
RGBABlock* LayerIcon(cLayer* layer, int frame)
{
    if (layer->Contains(frame)) {
        RGBABlock const* cached = nLayerPanel::CachedLayerIcon(layer, frame, 40);
        // The caller deletes the icon it gets, so it receives a copy and the cached block stays
        // with the cache. The copy relies on pixels being packed without padding between rows.
        RGBABlock* icon = cached ? AllocBlock(cached->width, cached->height) : nullptr;
        if (icon)
            std::memcpy(icon->pixels, cached->pixels, static_cast<std::size_t>(icon->width) * icon->height * sizeof(Pixel));
        return icon;
    }
    // Outside the layer's range a cleared block of the icon's size is returned, so the row keeps
    // an icon frame of the right shape.
    int w = 0, h = 0;
    nLayerPanel::IconSize(layer->mWidth, layer->mHeight, layer->mProject ? layer->mProject->mPixelRatio : 1.0, 40, &w, &h);
    RGBABlock* icon = AllocBlock(w, h);
    if (icon)
        icon->Clear();
    return icon;
}

} // namespace

// x, y is the centre: a white square of 11 by 11 pixels with 9 by 9 of the colour inside, which
// leaves a one-pixel border.
void PetitBouton(RGBABlock* block, int x, int y, Pixel colour)
{
    HRectBlock(block, x - 5, y - 5, x + 5, y + 5, kWhite);
    HRectBlock(block, x - 4, y - 4, x + 4, y + 4, colour);
}

void DrawLock(RGBABlock* block, int x, int y, bool locked)
{
    Picture(block, locked ? ImageLock : ImageUnLock, x - 7, y - 8);
}

// Accepts exactly "+" (folded, ImageDroite) or "-" (unfolded, ImageBas). A longer string, an empty
// one or null draws nothing.
void PetitPlusMoins(RGBABlock* block, int x, int y, char const* sign)
{
    if (!sign)
        return;
    if (sign[0] == '+' && !sign[1])
        Picture(block, ImageDroite, x - 7, y - 8);
    else if (sign[0] == '-' && !sign[1])
        Picture(block, ImageBas, x - 7, y - 8);
}

// Draws the icon centred on x, y. frame picks the surround: below 0 nothing, 0 a white border, 1
// or more a selection border outside the white one. The source icon stays untouched and remains
// the caller's, because the work is done on a resized block freed here.
void BlitIcon(RGBABlock* dst, RGBABlock const* icon, int x, int y, int frame)
{
    if (!dst || !icon)
        return;
    std::unique_ptr<RGBABlock> small(FaitLayerIconSize(icon, 40));
    if (!small)
        return;
    int const w = small->width, h = small->height;
    int const left = x - w / 2, top = y - h / 2;
    // The larger rectangle goes first, so the white one leaves two pixels of it showing. With a
    // 40-pixel-wide icon at x 66, left is 46: the selection colour spans 43 to 88 and the white 45
    // to 86.
    if (frame >= 1)
        HRectBlock(dst, left - 3, top - 3, left + w + 2, top + h + 2, Colours().mGadgetStatSelected);
    if (frame >= 0) {
        HRectBlock(dst, left - 1, top - 1, left + w, top + h, kWhite);
        cMultiProject* project = cMultiProject::Current();
        if (project)
            BlockBackgroundModeFill(small.get(), 0, 0, w, h, static_cast<unsigned long>(project->mBackgroundFlags));
    }
    // Pixels are written straight into dst, so rows and columns are tested here; a row half
    // scrolled out of the panel puts part of its icon outside the block. Values replace what was
    // there, without blending.
    for (int r = 0; r < h; ++r) {
        int const ty = top + r;
        if (ty < 0 || ty >= dst->height)
            continue;
        for (int c = 0; c < w; ++c) {
            int const tx = left + c;
            if (tx >= 0 && tx < dst->width)
                dst->pixels[ty * dst->width + tx] = small->pixels[r * w + c];
        }
    }
}

// density is a fraction and is clamped to 0..1, which keeps the bar inside its box and the text
// within its buffer. A locked layer shows the percentage on plain grey, without the white bar.
void DrawOpacityButton(RGBABlock* block, int y, double density, bool locked, bool)
{
    HRectBlock(block, 150, y, 250, y + 16, kBlack);
    HRectBlock(block, 151, y + 1, 249, y + 15, kGrey);
    double const d = std::clamp(density, 0.0, 1.0);
    // The bar grows over 98 pixels: a density of 0.5 adds 49 and fills x 151 to 200.
    if (!locked)
        HRectBlock(block, 151, y + 1, 151 + static_cast<int>(d * 98), y + 15, kWhite);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(d * 100 + 0.5));
    cWString const label(text, cWString::eDefault);
    HTextClipTrans(block, 150 + (100 - StringLength(label)) / 2, y + 6, label, Colours().mGadgetTextInside,
                   150, y, 250, y + 16);
}

// Places the controls for the two row shapes: 28 pixels down in an expanded row, 2 pixels down in
// a collapsed one, where the LT box is left out. The current layer gets no lock box in either
// shape. mDensity runs to 255, hence the division.
void TraceLayerOptions(RGBABlock* block, cLayer* layer, int y, bool collapsed)
{
    bool const current = layer->mProject && layer == layer->mProject->mCurrentLayer;
    bool const locked = layer->Locked();
    Pixel const on = Colours().mGadgetStatSelected, off = Colours().mGadgetStat;
    if (!collapsed) {
        if (!current) {
            HRectBlock(block, 107, y + 28, 123, y + 44, kBlack);
            HRectBlock(block, 108, y + 29, 122, y + 43, locked ? on : off);
            DrawLock(block, 118, y + 38, locked);
        }
        HRectBlock(block, 127, y + 28, 146, y + 44, kBlack);
        HRectBlock(block, 128, y + 29, 145, y + 43, (layer->mFlags & kLayerLightTable) ? on : off);
        HTextClipTrans(block, 130, y + 34, cWString(L"LT"), Colours().mGadgetTextInside, 128, y + 29, 145, y + 43);
        DrawOpacityButton(block, y + 28, layer->mDensity / 255.0, locked, false);
    } else {
        if (!current) {
            HRectBlock(block, 130, y + 2, 146, y + 18, kBlack);
            HRectBlock(block, 131, y + 3, 145, y + 17, locked ? on : off);
            DrawLock(block, 141, y + 12, locked);
        }
        DrawOpacityButton(block, y + 2, layer->mDensity / 255.0, locked, true);
    }
}

// Returns 0 without drawing when the gadget image or the project is absent, or when the row lies
// wholly above or below the view. In each column the background goes first, the controls next and
// the drop bars last, so that nothing covers the bars; the refresh then takes exactly the column's
// width.
int TraceLayerLine(HReq* req, cLayer* layer, int parts, RGBABlock* icon, int top)
{
    RGBABlock* block = req && layer ? AIGetButtonImage(req, kLeftColumn, 0) : nullptr;
    cMultiProject* project = layer ? layer->mProject : nullptr;
    if (!block || !project)
        return 0;
    int const w = block->width;
    int const h = LayerLineHeight(layer);
    // A top passed in spares LayerLineTop; a negative one asks for it. Both are positions before
    // scrolling.
    int const y = (top >= 0 ? top : LayerLineTop(layer)) - RowScroll();
    if (y + h <= 0 || y >= block->height)
        return 0;
    Pixel const background = RowBackground(layer);
    if (parts & 1) {
        HRectBlock(block, 0, y, 20, y + h - 1, background);
        HRectBlock(block, 0, y + h - 1, 20, y + h - 1, kBlack);
        HRectBlock(block, 20, y, 20, y + h - 1, kBlack);
        PetitBouton(block, 10, y + 11, (layer->mFlags & kLayerHidden) ? kRed : kGreen);
        if (!layer->mCollapsed) {
            PetitBouton(block, 10, y + 48, Colours().mGadgetStat);
            HTextClipTrans(block, 8, y + 44, cWString(L"c"), Colours().mGadgetTextInside, 0, y, 20, y + h - 1);
        }
        DropBars(block, layer, 0, 20, y, h);
        AIRefreshButtonImage(req, kLeftColumn, 0, y, 21, h);
    }
    if (parts & 2) {
        HRectBlock(block, 21, y, 40, y + h - 1, background);
        HRectBlock(block, 21, y + h - 1, 40, y + h - 1, kBlack);
        HRectBlock(block, 40, y, 40, y + h - 1, kBlack);
        bool const stencil = (layer->mFlags & kLayerStencil) != 0;
        PetitBouton(block, 30, y + 11, stencil ? Colours().mGadgetStatSelected : Colours().mGadgetStat);
        if (stencil && !layer->mCollapsed)
            PetitBouton(block, 30, y + 48, (layer->mFlags & kLayerInvertedStencil) ? kBlack : kWhite);
        DropBars(block, layer, 21, 40, y, h);
        AIRefreshButtonImage(req, kLeftColumn, 21, y, 20, h);
    }
    if (parts & 4) {
        HRectBlock(block, 41, y, w - 1, y + h - 2, NameBackground(layer));
        HRectBlock(block, 41, y + h - 1, w - 1, y + h - 1, kBlack);
        bool const collapsed = layer->mCollapsed != 0;
        PetitPlusMoins(block, 50, y + 11, collapsed ? "+" : "-");
        Name(block, layer, y, collapsed ? 55 : w - 70);
        MenuImage const& popup = ImagePopUp;
        if (collapsed) {
            TraceLayerOptions(block, layer, y, true);
            Picture(block, popup, 120 - popup.width / 2, y + 4 + popup.height / 2);
        } else {
            // An icon passed in stays the caller's; one made here is freed at the end of the
            // block. A failed allocation leaves null, which BlitIcon ignores.
            std::unique_ptr<RGBABlock> own(icon ? nullptr : LayerIcon(layer, project->CurrentFrame()));
            BlitIcon(block, icon ? icon : own.get(), 66, y + 42, ReturnLSel() && layer->mSelected ? 1 : 0);
            LayerPanelData* data = LPPanelData(project);
            // When a layer is dragged onto this row, its icon is laid over the row's own at the
            // same centre, with no border of its own.
            if (DropMode(layer) == 3 && data && data->draggedLayer) {
                std::unique_ptr<RGBABlock> dragged(LayerIcon(data->draggedLayer, project->CurrentFrame()));
                BlitIcon(block, dragged.get(), 66, y + 42, -1);
            }
            TraceLayerOptions(block, layer, y, false);
            // Key lines belong to the current layer's row alone, since the key list comes from
            // Filter16 and not from the layer.
            KeyList* list = layer == project->mCurrentLayer ? Filter16_GetKeyList() : nullptr;
            if (list) {
                int const x1 = w - 1, y1 = block->height - 1;
                cWString const listName(list->name ? list->name : "", cWString::eDefault);
                HTextClipTrans(block, 61, y + 72, PrintLayerName(listName, w - 54), Colours().mGadgetTextInside,
                               41, 0, x1, y1);
                int params = 0, keyed = 0;
                // The parameter list ends at the first id of 0. params counts the parameters met,
                // keyed those that hold keys.
                for (int n = 0;; ++n) {
                    int const id = list->ops.enumparams(list, n);
                    if (!id)
                        break;
                    ++params;
                    if (list->ops.isempty(list, id) != 0)
                        continue;
                    if (State().showFullKeyFrame) {
                        char const* pname = list->ops.getname(list, id);
                        // Lines are placed by keyed, not by n, so parameters without keys leave no
                        // gap: if the first and third have keys, their names are drawn at y + 94
                        // and y + 116.
                        HTextClipTrans(block, 61, y + 94 + 22 * keyed,
                                       PrintLayerName(cWString(pname ? pname : "", cWString::eDefault), w - 54),
                                       Colours().mGadgetTextInside, 41, 0, x1, y1);
                    }
                    // Counted even while the names are folded away, because the fold sign below
                    // depends on it.
                    ++keyed;
                }
                if (keyed >= 1 && params > 1)
                    PetitPlusMoins(block, 50, y + 76, State().showFullKeyFrame ? "-" : "+");
            }
            Picture(block, popup, w - 9 - popup.width / 2, y + 4 + popup.height / 2);
        }
        DropBars(block, layer, 41, w - 1, y, h);
        AIRefreshButtonImage(req, kLeftColumn, 41, y, w - 41, h);
    }
    return h;
}

void TraceLayers(HReq* req, int what)
{
    cMultiProject* project = cMultiProject::Current();
    if (!req || !project)
        return;
    // Only the rows in sight are drawn, each given its top from one walk: a
    // project of many layers costs its layers once, not once a row.
    int seen = 0;
    // The taller of the two gadgets sets the limit, so a row visible in just one of them is still
    // drawn.
    for (int gadget : {kLeftColumn, kTimeLines})
        if (RGBABlock const* block = AIGetButtonImage(req, gadget, 0))
            seen = std::max(seen, block->height);
    int sum = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        int const h = LayerLineHeight(l), y = sum - RowScroll();
        if (y + h > 0 && y < seen) {
            if (what & 1)
                TraceLayerLine(req, l, 7, nullptr, sum);
            if (what & 2)
                TraceLayerTimeLine(req, l, sum);
        }
        // Added for rows out of sight too; otherwise the tops of the rows below would be wrong.
        sum += h;
    }
    // From here down no row paints, so remains of removed or collapsed rows must be cleared. The
    // column separators, frame lines and markers are then continued to the bottom edge.
    int const bottom = sum - RowScroll();
    if (what & 1) {
        if (RGBABlock* block = AIGetButtonImage(req, kLeftColumn, 0); block && bottom < block->height) {
            int const top = std::max(bottom, 0);
            HRectBlock(block, 0, top, block->width - 1, block->height - 1, 0);
            HRectBlock(block, 20, top, 20, block->height - 1, kBlack);
            HRectBlock(block, 40, top, 40, block->height - 1, kBlack);
            AIRefreshButtonImage(req, kLeftColumn, 0, top, block->width, block->height - top);
        }
    }
    if (what & 2) {
        if (RGBABlock* block = AIGetButtonImage(req, kTimeLines, 0); block && bottom < block->height) {
            int const top = std::max(bottom, 0);
            int const w = block->width;
            HRectBlock(block, 0, top, w - 1, block->height - 1, Colours().mGadgetElementDefault);
            int const c = State().useImageNum ? State().imageNum : project->CurrentFrame();
            // FrameX is 64-bit and may lie far outside the image. Clamping to -1..w before
            // narrowing keeps such a line just out of sight instead of wrapping it to a false
            // position.
            auto clampX = [w](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, -1, w)); };
            // The two lines are the left and right edges of the shown frame. The 1 is added as a
            // double so that the largest int frame does not overflow.
            int const a = clampX(FrameX(c)), b = clampX(FrameX(static_cast<double>(c) + 1.0));
            HDrawLineClip(block, a, top, a, block->height - 1, kRed);
            HDrawLineClip(block, b, top, b, block->height - 1, kRed);
            if (LayerPanelData* data = LPPanelData()) {
                if (data->markerFlags & 1)
                    HDrawLineClip(block, data->markerA, top, data->markerA, block->height - 1, kBlack);
                if (data->markerFlags & 2)
                    HDrawLineClip(block, data->markerB, top, data->markerB, block->height - 1, kBlack);
            }
            AIRefreshButtonImage(req, kTimeLines, 0, top, w, block->height - top);
        }
    }
    TraceSoundLine(req);
}
