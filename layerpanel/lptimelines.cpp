/*
 * Draws the panel's time lines, time bar and sound displays into button images, then refreshes the
 * drawn area. Frame positions become pixels through one frame width and one axis scroll, which
 * keeps rows, bar and sound aligned. TimeLine paints a layer's row from back to front: background,
 * bar, ruler, keys and the current-frame lines. The drag functions call it with a shifted range,
 * so a preview leaves the layer itself unchanged. Scrubbing and sliding set temporary values in
 * the shared panel state before drawing and clear them afterwards.
 */
#include "layerpanel/lptimelines.h"

#include "core/localstring.h"
#include "display/displaydata.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"
#include "layerpanel/lpiconcache.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "platform/mousechange.h"
#include "platform/soundsequence.h"
#include "platform/textdrawing.h"
#include "raster/byteblock.h"
#include "raster/lineclip.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/iconsheet.h"
#include "requester/reqrefresh.h"
#include "project/layer.h"
#include "project/multiproject.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <memory>

using namespace nLayerPanel;

namespace {

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kMarkColour = nPixel::Make(255, 255, 64, 64);
constexpr int kBusyPointer = 2;

cAIGUIColor& Colours()
{
    return *AIGUIColor();
}

LayerPanelData& Data()
{
    // Stands in when there is no panel data. It is reset at each such call, so values written to
    // it do not last.
    static LayerPanelData none;
    LayerPanelData* data = LPPanelData();
    return data ? *data : (none = LayerPanelData());
}

double P()
{
    // Pixels per frame. The lower limit on the ratio matters because the ruler and sound code
    // divide by this value.
    return kFrameWidth * std::clamp(Data().ratio, kMinRatio, 1.0);
}

// An axis x brought into drawing range (well beyond the image on both sides).
int Cx(std::int64_t x, int width)
{
    // Keeps 64-bit positions within int for the drawing calls without changing the picture: in a
    // block 600 wide, x = 5000000 becomes 4696, still far outside.
    return static_cast<int>(std::clamp<std::int64_t>(x, -4096, static_cast<std::int64_t>(width) + 4096));
}

// x of a position drawn at its centre: trunc((t + 0.5) p) - axis scroll.
std::int64_t KeyX(double t)
{
    // The half puts a key in the middle of its frame: with 10 pixels per frame and no scroll,
    // position 3 gives 35. The clamp comes before the cast because converting an out-of-range
    // double to an integer is undefined.
    double const v = std::trunc((t + 0.5) * P());
    return static_cast<std::int64_t>(std::clamp(v, -4.0e18, 4.0e18)) - Data().axisScroll;
}

int CurrentFrame()
{
    cState const& s = State();
    // During scrubbing the temporary frame replaces the project's, so the drawing follows the
    // pointer while the project stays on its own frame.
    if (s.useImageNum)
        return s.imageNum;
    cMultiProject* project = cMultiProject::Current();
    return project ? project->CurrentFrame() : 0;
}

int Channel(Pixel c, int shift)
{
    return static_cast<int>((c >> shift) & 0xff);
}

Pixel Shift(Pixel c, int delta)
{
    auto ch = [&](int shift) { return static_cast<std::uint32_t>(std::clamp(Channel(c, shift) + delta, 0, 255)); };
    return nPixel::Make(nPixel::Alpha(c), ch(nPixel::kRedShift), ch(nPixel::kGreenShift), ch(nPixel::kBlueShift));
}

Pixel Toward(Pixel m, Pixel c)
{
    auto ch = [&](int shift) {
        int const a = Channel(m, shift), b = Channel(c, shift);
        // Moves 51/256, about a fifth, of the way from m to c. From 100 toward 200 this adds 5100
        // >> 8 = 19, giving 119.
        return static_cast<std::uint32_t>(std::clamp(a + (((b - a) * 51) >> 8), 0, 255));
    };
    return nPixel::Make(255, ch(nPixel::kRedShift), ch(nPixel::kGreenShift), ch(nPixel::kBlueShift));
}

Pixel KindColour(int kind, cLayer* layer)
{
    // The low four bits pick the colour. The higher bits are flags read by TimeBar: 16 draws
    // grips, 32 fills the zone after the bar and 64 the zone before it.
    switch (kind & 15) {
    case 1:
        return kRed;
    case 2:
        return layer ? GetLayerUIColor(layer->mMode) : nPixel::Make(255, 220, 160, 160);
    case 4:
        return Colours().mGadgetElementDefault;
    default:
        return layer ? GetLayerUIColor(layer->mMode) : nPixel::Make(255, 160, 160, 220);
    }
}

void Text(RGBABlock* block, int x, int y, cWString const& text, Pixel colour)
{
    HTextClipTrans(block, x, y, text, colour, 0, 0, block->width - 1, block->height - 1);
}

void Picture(RGBABlock* block, MenuImage const& image, int x, int y)
{
    HCopyBlock8Trans(image.x, image.y, block, x, y, image.width, image.height);
}

// The layer's image of a frame as a 40-pixel icon with its corner at (x, y), cut at maxX.
void DrawIcon(RGBABlock* block, cLayer* layer, int frame, int x, int y, int maxX)
{
    if (!layer->mProject)
        return;
    RGBABlock const* icon = CachedLayerIcon(layer, frame, 40);
    if (!icon)
        return;
    // maxX is inclusive, hence the + 1. An icon 40 wide at x = -5 gives x0 = 0 and x1 = 35, so the
    // copy below starts at icon column 5 and takes 35 pixels.
    int const x0 = std::max(x, 0), x1 = std::min({x + icon->width, block->width, maxX + 1});
    if (x1 <= x0)
        return;
    for (int row = 0; row < icon->height; ++row) {
        int const ty = y + row;
        if (ty < 0 || ty >= block->height)
            continue;
        std::memcpy(block->pixels + static_cast<std::ptrdiff_t>(ty) * block->width + x0,
                    icon->pixels + static_cast<std::ptrdiff_t>(row) * icon->width + (x0 - x),
                    static_cast<std::size_t>(x1 - x0) * sizeof(Pixel));
    }
}

// The width of a layer's 40-pixel icon.
int IconWidth(cLayer* layer)
{
    int w = 0, h = 0;
    IconSize(layer->mWidth, layer->mHeight, layer->mProject ? layer->mProject->mPixelRatio : 1.0, 40, &w, &h);
    return w;
}

// The frame of the layer whose image a bar of length + 1 frames, from the layer's
// first image, shows k frames into it.
int ShownImage(cLayer* layer, long long k, long long length)
{
    // Counting starts at the layer's own first image even when a drag shows the bar elsewhere.
    // With Start 10 and length 4, k = 7 is held to 4 and gives frame 14; a negative length counts
    // as 0.
    return static_cast<int>(
        std::clamp<long long>(layer->Start() + std::clamp<long long>(k, 0, std::max(length, 0LL)), INT_MIN, INT_MAX));
}

void Thumbnails(RGBABlock* block, int x0, int x1, int y, int h, cLayer* layer, long long length)
{
    int const left = x0 + 2, right = x1 - 2, top = y + 2;
    if (right <= left || right < 0 || left >= block->width)
        return;
    // Collapsed layers and those without thumbnails show the first and last images with the name
    // between them; others get a row of icons at 40-pixel intervals. The two-pixel inset keeps
    // both forms inside the bar's double border.
    if (!layer->mThumbnail || layer->mCollapsed) {
        int const iw = IconWidth(layer);
        DrawIcon(block, layer, layer->Start(), left, top, right);
        // The last image is left out when the bar is too narrow to place it to the right of the
        // left edge.
        if (right - iw > left)
            DrawIcon(block, layer, ShownImage(layer, length, length), right - iw, top, right);
        int const room = std::max(right - left - 2 * iw, 16);
        cWString const name = PrintLayerName(cWString(layer->mName, cWString::eUTF8), room);
        int const tw = StringLength(name);
        Text(block, left + (right - left - tw) / 2, y + h / 2 - 5, name, Colours().mGadgetTextInside);
    } else {
        auto const started = std::chrono::steady_clock::now();
        int previous = -1;
        double const p = P();
        int start = left;
        // Skips icons that lie wholly off the left side while keeping the 40-pixel grid tied to
        // the bar. With left = -100 the start is -100 + 80 = -20, so the first icon is partly
        // visible and the pattern does not jump while scrolling.
        if (start < 0)
            start = left + ((0 - left) / 40) * 40;
        for (int x = start; x < right && x < block->width; x += 40) {
            double const offset = x - left;
            // The tiny addition keeps an offset that falls on a frame boundary from being
            // truncated to the frame before it through rounding.
            long long const k = static_cast<long long>(std::trunc((offset + 1e-10) / p));
            DrawIcon(block, layer, ShownImage(layer, k, length), x, top, right);
            // Building icons can be slow, so the busy pointer appears after half a second.
            // previous stays -1 until then, which makes the switch happen once and tells the end
            // of the loop whether there is a pointer to restore.
            if (previous < 0 && std::chrono::steady_clock::now() - started > std::chrono::milliseconds(500))
                previous = MouseChange(kBusyPointer);
        }
        if (previous >= 0)
            MouseChange(previous);
    }
    cMultiProject* project = layer->mProject;
    // Works on the area the images were just drawn into, so it has to follow them. The horizontal
    // range is cut to the block, and h - 4 leaves out the two border lines at top and bottom.
    if (project)
        BlockBackgroundModeFill(block, std::max(left, 0), top, std::min(right, block->width - 1) - std::max(left, 0) + 1,
                                std::max(h - 4, 0), static_cast<unsigned long>(project->mBackgroundFlags));
}

// What CB_enumkeys needs for one parameter, passed through the key list's untyped context pointer.
// It lives on TimeLine's stack and is valid just for that enumeration. Pass 0 draws unselected
// keys and pass 1 selected ones.
struct cKeyContext {
    RGBABlock* block;
    int pass;
    int summaryY;
    int many;
    int paramY;
};

void Cross(RGBABlock* block, int x, int y, Pixel colour)
{
    HDrawLineClip(block, x - 3, y, x + 3, y, colour);
    HDrawLineClip(block, x, y - 3, x, y + 3, colour);
}

void CurrentFrameLines(RGBABlock* block, int y0, int y1)
{
    int const w = block->width;
    int const c = CurrentFrame();
    // The two red lines enclose the frame: its own left edge and that of the next frame.
    int const a = Cx(FrameX(c), w), b = Cx(FrameX(static_cast<double>(c) + 1.0), w);
    HDrawLineClip(block, a, y0, a, y1, kRed);
    HDrawLineClip(block, b, y0, b, y1, kRed);
    LayerPanelData const& d = Data();
    // The markers are already pixel positions, set by AfficheSlideSelection for the length of one
    // redraw.
    if (d.markerFlags & 1)
        HDrawLineClip(block, d.markerA, y0, d.markerA, y1, kBlack);
    if (d.markerFlags & 2)
        HDrawLineClip(block, d.markerB, y0, d.markerB, y1, kBlack);
}

} // namespace

int LPRulerStep(long long n)
{
    static constexpr long long kSteps[] = {1,      2,      5,       10,      20,      50,       100,      200,      500,
                                           1000,   2000,   5000,    10000,   20000,   50000,    100000,   200000,   500000,
                                           1000000, 2000000, 5000000, 10000000, 20000000, 50000000, 2147483647};
    if (n <= 1)
        return 1;
    // Picks the first step of the 1, 2, 5 series that is not below n: 12 gives 20 and 50 stays 50.
    // Anything above 50000000 gets the largest int.
    for (long long s : kSteps)
        if (s >= n)
            return static_cast<int>(s);
    return 2147483647;
}

int LPLabelStep(double p, bool timeCode)
{
    double const spacing = timeCode ? 90.0 : 80.0;
    // Labels need at least 80 pixels, or 90 as time codes. At 4 pixels per frame that is 20 frames
    // and a step of 20, or 23 frames and a step of 50. The limit of 4.0e18 keeps the cast within
    // range.
    return LPRulerStep(static_cast<long long>(std::min(std::ceil(spacing / p), 4.0e18)));
}

int LPTickStep(double p)
{
    // Ticks stay at least three pixels apart: at half a pixel per frame, 6 frames are needed and
    // the step becomes 10.
    double const n = std::ceil(3.0 / p);
    int const step = LPRulerStep(static_cast<long long>(std::min(n, 4.0e18)));
    return step == 2147483647 && n > 2147483647.0 ? 3 : step;
}

namespace {

// The bar of a layer whose images run over length + 1 frames (thumbnails).
void TimeBar(RGBABlock* block, int x0, int x1, int y, int h, int kind, cLayer* layer, long long length)
{
    if (!block || h <= 0)
        return;
    int const w = block->width;
    Pixel const c = KindColour(kind, layer);
    Pixel const zone = Toward(Colours().mGadgetElementBehavior, c);
    // The zones run from the bar to the edge of the block and share its edge columns, so they are
    // painted before the border.
    if (kind & 32)
        HRectBlock(block, x1, y, w - 1, y + h - 1, zone);
    if (kind & 64)
        HRectBlock(block, 0, y, x0, y + h - 1, zone);
    bool const locked = layer && layer->Locked();
    // A locked layer gets neither these menu pictures and behaviour names nor the grips below,
    // though its zones are still filled.
    if (layer && !locked) {
        MenuImage const& menu = ImagePopRight;
        int const py = y + (layer->mCollapsed ? 4 : 14) + menu.height / 2;
        int const ty = y + (layer->mCollapsed ? 6 : 16);
        Picture(block, menu, x1 + 18 - menu.width / 2, py);
        Picture(block, menu, x0 - 18 - menu.width / 2, py);
        static constexpr int kBehaviour[] = {0, 25130, 25131, 25132};
        // 0 means no behaviour and has no text; the range check also keeps the index inside the
        // table.
        if (layer->mAfter >= 1 && layer->mAfter <= 3)
            Text(block, x1 + 28, ty, cWString(GetLocalString(kBehaviour[layer->mAfter]), cWString::eDefault),
                 Colours().mGadgetTextInside);
        if (layer->mBefore >= 1 && layer->mBefore <= 3) {
            cWString const text(GetLocalString(kBehaviour[layer->mBefore]), cWString::eDefault);
            // Right-aligned against the bar, so the text width has to be subtracted, unlike the
            // text on the other side.
            Text(block, x0 - 28 - StringLength(text), ty, text, Colours().mGadgetTextInside);
        }
    }
    HRectBlock(block, x0, y, x1, y, kBlack);
    HRectBlock(block, x0, y + h - 1, x1, y + h - 1, kBlack);
    HRectBlock(block, x0, y, x0, y + h - 1, kBlack);
    HRectBlock(block, x1, y, x1, y + h - 1, kBlack);
    Pixel const inner = layer ? Shift(GetLayerUIColor(layer->mMode), 128) : kWhite;
    HRectBlock(block, x0 + 1, y + 1, x1 - 1, y + 1, inner);
    HRectBlock(block, x0 + 1, y + h - 2, x1 - 1, y + h - 2, inner);
    HRectBlock(block, x0 + 1, y + 1, x0 + 1, y + h - 2, inner);
    HRectBlock(block, x1 - 1, y + 1, x1 - 1, y + h - 2, inner);
    // The black frame and the lighter one inside it take two lines at each side, leaving h - 4
    // rows to fill.
    int const rows = h - 4;
    for (int r = 0; r < rows; ++r) {
        // Shades a layer's bar from 24 lighter at the top to 24 darker at the bottom. With h = 42
        // there are 38 rows: row 0 gets 24, row 18 gets 1 and row 37 gets -24. A single row gets
        // 0, which avoids dividing by zero; key bars have no layer and stay flat.
        int const delta = layer ? (rows > 1 ? 24 - 48 * r / (rows - 1) : 0) : 0;
        HRectBlock(block, x0 + 2, y + 2 + r, x1 - 2, y + 2 + r, Shift(c, delta));
    }
    // Images are drawn for animation layers whose bar reaches into the block, which spares
    // fetching icons for bars scrolled out of view.
    if (layer && (kind & 15) == 2 && x1 > 0 && x0 < w)
        Thumbnails(block, x0, x1, y, h, layer, length);
    // The grips sit outside the bar and share its edge columns, so the bar shows its true range.
    // Key bars have no layer, count as unlocked and get grips too.
    if ((kind & 16) && !locked) {
        HRectBlock(block, x0 - 10, y, x0, y + h - 1, kBlack);
        HRectBlock(block, x0 - 9, y + 1, x0 - 1, y + h - 2, kWhite);
        HRectBlock(block, x1, y, x1 + 10, y + h - 1, kBlack);
        HRectBlock(block, x1 + 1, y + 1, x1 + 9, y + h - 2, kWhite);
    }
}

} // namespace

void TraceTimeBar(RGBABlock* block, int x0, int x1, int y, int h, int kind, cLayer* layer)
{
    // Widened before subtracting, so extreme start and stop frames cannot overflow int.
    TimeBar(block, x0, x1, y, h, kind, layer, layer ? static_cast<long long>(layer->Stop()) - layer->Start() : 0);
}

int CB_enumkeys(KeyParams*, KeyEntry* key, void* context)
{
    auto* c = static_cast<cKeyContext*>(context);
    std::int64_t const x = KeyX(key->pos);
    // A cross reaches three pixels to either side, so a key this far to the right shows nothing.
    // Returning 0 here assumes that later keys lie further right; skipped keys return 1 instead.
    if (x >= c->block->width + 5)
        return 0;
    bool const selected = key->sel != 0;
    // Selected keys wait for the second pass, so they end up on top where crosses overlap.
    if (selected != (c->pass == 1))
        return 1;
    Pixel const colour = selected ? Colours().mGadgetStatSelected : kBlack;
    int const cx = Cx(x, c->block->width);
    Cross(c->block, cx, c->summaryY, colour);
    if (c->many)
        Cross(c->block, cx, c->paramY, colour);
    return 1;
}

namespace {

// A layer's time line with its bar over start ... stop (its range, or the range a
// drag shows it at), the model left as it is.
int TimeLine(HReq* req, cLayer* layer, int top, long long start, long long stop)
{
    RGBABlock* block = req && layer ? AIGetButtonImage(req, kTimeLines, 0) : nullptr;
    cMultiProject* project = layer ? layer->mProject : nullptr;
    if (!block || !project)
        return 0;
    int const w = block->width;
    int const h = LayerLineHeight(layer);
    // A negative top asks for the row's place to be looked up. Both forms are in unscrolled rows,
    // so the scroll is subtracted here.
    int const y = (top >= 0 ? top : LayerLineTop(layer)) - Data().rowScroll;
    if (y + h <= 0 || y >= block->height)
        return 0;
    bool const current = layer == project->mCurrentLayer;
    cAIGUIColor const& colours = Colours();
    HRectBlock(block, 0, y, w - 1, y + h - 2, current ? colours.mGadgetElementCurrent : colours.mGadgetElementDefault);
    HRectBlock(block, 0, y + h - 1, w - 1, y + h - 1, kBlack);
    int const x0 = Cx(FrameX(static_cast<double>(start)), w);
    // The stop frame is included, so the bar ends where the following frame begins.
    int const x1 = Cx(FrameX(static_cast<double>(stop) + 1.0), w);
    // 18 is 2 + 16, an animation bar with images and grips; 16 is another editable layer with
    // grips, and 1 is a read-only layer without them.
    int kind = LayerTypeReadOnly(layer->mType) ? 1 : layer->mType == kLayerAnimation ? 18 : 16;
    if (layer->mAfter)
        kind |= 32;
    if (layer->mBefore)
        kind |= 64;
    if (layer->mCollapsed) {
        TimeBar(block, x0, x1, y + 1, h - 5, kind, layer, stop - start);
    } else {
        TimeBar(block, x0, x1, y + 1, 42, kind, layer, stop - start);
        cState const& s = State();
        if (current && s.iSel) {
            // The range ends are kept as the user set them and may be reversed. The strip lies
            // just under the 42-row bar and is painted before the ruler, so labels and ticks stay
            // readable on it.
            int const lo = std::min(s.iSelStart, s.iSelStop), hi = std::max(s.iSelStart, s.iSelStop);
            HRectBlock(block, Cx(FrameX(lo), w), y + 43, Cx(FrameX(static_cast<double>(hi) + 1.0), w),
                       y + std::min(h, 66) - 2, colours.mGadgetStatSelected);
        }
        // The ruler counts the layer's own images.
        double const p = P();
        bool const timeCode = project->mTimeCodeMode == 1;
        int const label = LPLabelStep(p, timeCode), tick = LPTickStep(p);
        long long const count = stop - start + 1;
        std::int64_t const base = FrameX(static_cast<double>(start));
        long long k = 0;
        if (base < 0)
            k = std::max(0LL, static_cast<long long>(std::floor(static_cast<double>(-base) / p)));
        // Running up to and including count allows a tick at the bar's end, one past the last
        // image.
        for (; k <= count; ++k) {
            std::int64_t const x = base + static_cast<std::int64_t>(std::trunc(static_cast<double>(k) * p));
            if (x >= w)
                break;
            if (x < 0)
                continue;
            int const xi = static_cast<int>(x);
            if (k % label == 0) {
                // Tick spacing counts from the layer's start, but the label shows the project's
                // numbering: k = 5 in a layer starting at 10, with a first frame of 1, reads 16.
                long long const shown = k + start + static_cast<long long>(project->FirstFrame());
                Text(block, xi + 2, y + 50, TimeCode(static_cast<int>(std::clamp<long long>(shown, INT_MIN, INT_MAX))),
                     colours.mGadgetTextInside);
                HDrawLineClip(block, xi, y + 42, xi, y + 50, kBlack);
            } else if (k % tick == 0) {
                HDrawLineClip(block, xi, y + 42, xi, y + 44, kBlack);
            }
        }
        KeyList* list = current ? Filter16_GetKeyList() : nullptr;
        if (list) {
            LayerPanelData& d = Data();
            int const ys = y + 66;
            int params = 0, keyed = 0;
            // Starting values beyond real positions, so the first keyed parameter replaces them.
            // They are used further down just when keyed is not zero.
            double first = 1e300, last = -1e300;
            for (int n = 0;; ++n) {
                int const id = list->ops.enumparams(list, n);
                if (!id)
                    break;
                ++params;
                if (list->ops.isempty(list, id) == 0) {
                    ++keyed;
                    first = std::min(first, list->ops.getfirstkeypos(list, id));
                    last = std::max(last, list->ops.getlastkeypos(list, id));
                }
            }
            int const lx = Cx(KeyX(list->pos), w);
            HDrawLineClip(block, lx, ys, lx, ys + 22 * keyed - 1, colours.mGadgetStatSelected);
            if (!keyed) {
                int const cx = Cx(KeyX(project->CurrentFrame()), w);
                // With no keys there is no extent to show, so the stored band is 20 pixels wide
                // around the project's current frame.
                d.keyBandStart = cx - 10;
                d.keyBandEnd = cx + 10;
            } else {
                // Counts parameters, with or without keys. A list with a single parameter shows
                // just the summary line, as a second line would repeat it.
                bool const many = params > 1;
                // Bars are painted in pass 0 alone; painting them again in pass 1 would wipe out
                // the unselected crosses.
                for (int pass = 0; pass < 2; ++pass) {
                    d.keyBandStart = Cx(KeyX(first), w) - 10;
                    d.keyBandEnd = Cx(KeyX(last), w) + 10;
                    if (pass == 0) {
                        HRectBlock(block, 0, ys, w - 1, ys + 16, colours.mGadgetDefaultInvert);
                        TraceTimeBar(block, d.keyBandStart, d.keyBandEnd, ys, 17, 20, nullptr);
                    }
                    // The first parameter line sits 22 rows below the summary line. Parameters
                    // without keys are skipped and take up no line, which matches the height
                    // counted by keyed.
                    int yp = y + 88;
                    for (int n = 0;; ++n) {
                        int const id = list->ops.enumparams(list, n);
                        if (!id)
                            break;
                        if (list->ops.isempty(list, id) != 0)
                            continue;
                        if (pass == 0 && many) {
                            HRectBlock(block, 0, yp, w - 1, yp + 16, colours.mGadgetDefaultInvert);
                            TraceTimeBar(block, Cx(KeyX(list->ops.getfirstkeypos(list, id)), w) - 10,
                                         Cx(KeyX(list->ops.getlastkeypos(list, id)), w) + 10, yp, 17, 20, nullptr);
                        }
                        // Adding 8 centres the crosses in the 17-row bars, whose rows run from 0
                        // to 16.
                        cKeyContext context{block, pass, ys + 8, many ? 1 : 0, yp + 8};
                        list->ops.enumkeys(list, id, CB_enumkeys, &context, 0);
                        yp += 22;
                    }
                }
            }
        }
    }
    // Drawn last so that the current frame and the drag markers stay visible over bars, ruler and
    // keys.
    CurrentFrameLines(block, y, y + h - 1);
    AIRefreshButtonImage(req, kTimeLines, 0, y, w, h);
    return h;
}

} // namespace

int TraceLayerTimeLine(HReq* req, cLayer* layer, int top)
{
    return layer ? TimeLine(req, layer, top, layer->Start(), layer->Stop()) : 0;
}

void TraceTimeButton(HReq* req)
{
    RGBABlock* block = req ? AIGetButtonImage(req, kTimeBar, 0) : nullptr;
    cMultiProject* project = cMultiProject::Current();
    if (!block || !project)
        return;
    int const w = block->width, h = block->height;
    block->Clear();
    int const c = CurrentFrame();
    int const a = Cx(FrameX(c), w), b = Cx(FrameX(static_cast<double>(c) + 1.0), w);
    HRectBlock(block, a, 0, b, h - 1, kWhite);
    HDrawLineClip(block, a, 0, a, h - 1, kRed);
    HDrawLineClip(block, b, 0, b, h - 1, kRed);
    double const p = P();
    bool const timeCode = project->mTimeCodeMode == 1;
    int const label = LPLabelStep(p, timeCode), tick = LPTickStep(p);
    double const scroll = static_cast<double>(Data().axisScroll);
    // Starts at the first whole frame at or after the left edge. With a scroll of 95 and 10 pixels
    // per frame, f begins at 10 and lands at x = 5. The test on xd also ends the loop if the
    // position is no longer finite.
    for (double f = std::ceil(scroll / p);; f += 1.0) {
        double const xd = std::trunc(p * (f - scroll / p));
        if (xd >= w || !std::isfinite(xd))
            break;
        if (xd < 0)
            continue;
        int const x = static_cast<int>(xd);
        long long const frame = static_cast<long long>(f);
        // Labels here fall on multiples of the project's own frame index, whereas a layer's ruler
        // counts from that layer's start.
        if (frame % label == 0) {
            long long const shown = frame + project->FirstFrame();
            Text(block, x + 2, h - 13, TimeCode(static_cast<int>(std::clamp<long long>(shown, INT_MIN, INT_MAX))),
                 Colours().mGadgetTextInside);
            HDrawLineClip(block, x, h - 1, x, h - 9, kBlack);
        } else if (frame % tick == 0) {
            HDrawLineClip(block, x, h - 1, x, h - 3, kBlack);
        }
        if (frame == 0)
            HDrawLineClip(block, x, 0, x, h - 1, kWhite);
    }
    for (int i = 0; i < project->mMarks.Count(); ++i) {
        int const m = project->mMarks[i];
        // Marks fill the bottom three rows, inset by a pixel on either side so that neighbouring
        // marked frames remain distinct.
        HRectBlock(block, Cx(FrameX(m), w) + 1, h - 3, Cx(FrameX(static_cast<double>(m) + 1.0), w) - 1, h - 1,
                   kMarkColour);
    }
    AIRefreshButtonImage(req, kTimeBar, 0, 0, w, h);
}

void TraceSoundButton(HReq* req)
{
    RGBABlock* block = req ? AIGetButtonImage(req, kSoundButton, 0) : nullptr;
    cMultiProject* project = cMultiProject::Current();
    if (!block || !project)
        return;
    block->Clear();
    MenuImage const& arrow = Data().soundOpen ? ImageBas : ImageDroite;
    Picture(block, arrow, 9 - 7, 9 - 8);
    cWString name(GetLocalString(25150), cWString::eDefault);
    if (project->mSound && project->mSound->fileName) {
        // Shows the part of the path after the last slash, or the whole string if it has none.
        // Without a sound, the localized text set above stays.
        char const* file = std::strrchr(project->mSound->fileName, '/');
        name = cWString(file ? file + 1 : project->mSound->fileName, cWString::eUTF8);
    }
    Text(block, 24, 5, name, Colours().mGadgetTextInside);
    Picture(block, ImageSound, block->width - 8 - ImageSound.width / 2, (block->height - ImageSound.height) / 2);
    AIRefreshButtonImage(req, kSoundButton, 0, 0, block->width, block->height);
}

void TraceSoundLine(HReq* req)
{
    RGBABlock* block = req ? AIGetButtonImage(req, kSoundLine, 0) : nullptr;
    cMultiProject* project = cMultiProject::Current();
    if (!block || !project)
        return;
    block->Clear();
    cAISoundSequence* sound = project->mSound;
    ByteBlock* preview = project->mSoundPreview;
    int const w = block->width, h = block->height;
    // A sound of no length (or a damaged rate) has nothing to show.
    if (sound && preview && preview->samples && sound->duration > 0 && std::isfinite(sound->duration) &&
        project->mFrameRate > 0 && std::isfinite(project->mFrameRate) && w > 0) {
        HDrawLineClip(block, 0, (h * 127) >> 8, w - 1, (h * 127) >> 8, kBlack);
        long long const count = static_cast<long long>(preview->width) * std::max(preview->height, 1);
        double const p = P();
        double const perSecond = static_cast<double>(count) / sound->duration;
        // Seconds into the sound at the left edge. A scroll of 250 at 10 pixels per frame and 25
        // frames per second is 1 second; with the sound starting at 0.4, that leaves 0.6. A
        // negative value means the sound begins further right.
        double const t0 = static_cast<double>(Data().axisScroll) / p / project->mFrameRate - project->mSoundStart;
        // Preview samples per pixel column. With 1000 samples per second, 10 pixels per frame and
        // 25 frames per second, it is 4.
        double const step = perSecond * (static_cast<double>(w) / p / project->mFrameRate) / w;
        long long previous = -1;
        for (int x = 0; x < w; ++x) {
            double const index = (t0 * perSecond) + step * x;
            if (index < 0) {
                previous = -1;
                continue;
            }
            long long const at = static_cast<long long>(index);
            if (at >= count)
                break;
            // From one column to the next, the samples in between are included so that short peaks
            // are not lost: after 7, a column at 11 looks at 8 to 11. When zoomed in, at may equal
            // previous, and the minimum then reuses that sample.
            long long from = std::min(previous + 1, at);
            int a = 0;
            for (long long i = from; i <= at; ++i)
                a = std::max(a, std::abs(static_cast<int>(preview->samples[i]) - 127));
            previous = at;
            // Mirrors the peak around the middle, where 127 is silence. In a block 64 high, a peak
            // of 127 runs from row 63 to row 0.
            HDrawLineClip(block, x, ((a + 127) * h) >> 8, x, ((127 - a) * h + 127) >> 8, kBlack);
        }
    }
    AIRefreshButtonImage(req, kSoundLine, 0, 0, w, h);
}

void AfficheStretchSelection(int delta, cLayer* layer, int end, int others)
{
    cMultiProject* project = cMultiProject::Current();
    HReq* req = State().req;
    if (!project || !req)
        return;
    bool const layers = ReturnLSel() != 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        // A given layer is the sole one stretched; without one, the selected layers are, provided
        // the panel has a layer selection.
        bool const moved = l->Usable() &&
                           (layer ? l == layer : (layers && l->mSelected));
        if (!moved) {
            if (others)
                TraceLayerTimeLine(req, l);
            continue;
        }
        // Drawn over the range the release asks for (which the frame rule may refuse).
        long long const start = l->Start(), stop = l->Stop();
        // The moved end stops at the fixed one, so the preview keeps at least one frame: dragging
        // the start of 10 to 20 by 15 shows 20 to 20.
        if (end == 1)
            TimeLine(req, l, -1, std::min(stop, start + delta), stop);
        else
            TimeLine(req, l, -1, start, std::max(start, stop + delta));
    }
    TraceHSlider(req, 0);
}

void AfficheSlideSelection(int delta, cLayer* layer)
{
    cMultiProject* project = cMultiProject::Current();
    HReq* req = State().req;
    if (!project || !req)
        return;
    bool const layers = ReturnLSel() != 0;
    // The layers the release slides, drawn delta frames on (where the frame rule
    // may refuse them).
    auto slid = [&](cLayer* l) { return !l->Locked() && (layer ? l == layer : (layers && l->mSelected)); };
    cLayer* named = nullptr;
    long long lo = LLONG_MAX, hi = LLONG_MIN;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        if (!slid(l))
            continue;
        named = named ? named : l;
        // The markers enclose the whole group, so its extent must be known before any row is
        // drawn. Layers at 5 to 9 and 12 to 20 moved by 3 give 8 and 23.
        lo = std::min<long long>(lo, static_cast<long long>(l->Start()) + delta);
        hi = std::max<long long>(hi, static_cast<long long>(l->Stop()) + delta);
    }
    LayerPanelData& data = Data();
    if (named) {
        cLayer* const shown = layer ? layer : named;
        // Set before the rows are drawn, because CurrentFrameLines reads these fields for each of
        // them.
        data.markerFlags = 3;
        data.markerA = Cx(FrameX(static_cast<double>(lo)), 1 << 20);
        data.markerB = Cx(FrameX(static_cast<double>(hi) + 1.0), 1 << 20);
        SetPannelName(shown, static_cast<long long>(shown->Start()) + delta, static_cast<long long>(shown->Stop()) + delta);
    }
    TraceHSlider(req, 0);
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        long long const d = slid(l) ? delta : 0;
        // Rows that do not move are redrawn as well, with a shift of 0, since the markers cross
        // them too.
        TimeLine(req, l, -1, static_cast<long long>(l->Start()) + d, static_cast<long long>(l->Stop()) + d);
    }
    // Cleared so that later redraws of a row do not show markers from this drag.
    data.markerFlags = 0;
}

void LPShowScrubbPosition(int frame, int)
{
    cState& s = State();
    if (!s.req)
        return;
    // CurrentFrame returns the given frame from here until the flag is cleared at the end, so the
    // time bar and the layer rows agree while the project's current frame is untouched.
    s.useImageNum = 1;
    s.imageNum = frame;
    TraceTimeButton(s.req);
    cMultiProject* project = cMultiProject::Current();
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l; l = cMultiProject::NextLayer(l))
        TraceLayerTimeLine(s.req, l);
    s.useImageNum = 0;
}
