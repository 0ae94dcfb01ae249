/*
 * Counts one channel of an image into 256 bins, turns them into bars and a cumulative curve, and
 * lets the user move the points of a cHistogram on two pictures or in text fields. Show creates
 * the gadgets and keeps the requester, ids and rows that later drawing needs without a context.
 * Point edits are made in mWork, a copy of the parameter's value; ValueGUI stores it, then
 * ParameterChanged recounts a lent image and redraws. An id of -1 marks a gadget that is not
 * there.
 */
#include "filterstack/gui/histogramgui.h"

#include "core/printf.h"
#include "core/runmultiproc.h"
#include "core/truncint.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "project/himage.h"
#include "raster/lineclip.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace nFilterStack {

namespace {

constexpr Pixel HistoRgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

constexpr int kHistoSourceHeight = 110;
constexpr int kHistoDestinationHeight = 25;
constexpr int kHistoLineHeight = 220;
// The columns of the value fields by mode (2, 3, 4).
constexpr int kHistoFieldX[3][4] = {{22, 241, 0, 0}, {22, 135, 241, 0}, {22, 97, 167, 241}};

// The mode's number is also its number of points. A mode that ValidMode rejects gives 0, which the
// callers take as nothing to draw.
int HistoPointCount(cHistogram const& h)
{
    return cHistogram::ValidMode(int(h.Mode())) ? int(h.Mode()) : 0;
}

// ---- counting, rows in parallel

struct cHistoCountJob {
    Pixel const* pixels;
    int width;
    int* counts;
};

// Luma weighs red, green and blue 2:4:1 over 7: white gives 255 and pure red 510 / 7 = 72. The
// result stays within 0..255, so the caller can store it in a byte.
template <int Channel>
inline unsigned HistoLevelOf(Pixel p)
{
    if constexpr (Channel == 0)
        return (2u * nPixel::Red(p) + 4u * nPixel::Green(p) + nPixel::Blue(p)) / 7u;
    else if constexpr (Channel == 1)
        return nPixel::Red(p);
    else if constexpr (Channel == 2)
        return nPixel::Green(p);
    else if constexpr (Channel == 3)
        return nPixel::Blue(p);
    else
        return nPixel::Alpha(p);
}

// Counts rows first to last, both included, in tables of its own. Adding them to the shared bins
// at the end costs at most 256 atomic additions a call instead of one a pixel.
template <int Channel>
int HistoCountRows(void*, int first, int last, void* data)
{
    auto const* job = static_cast<cHistoCountJob const*>(data);
    // The levels of a run of pixels first (a loop the compiler vectorises),
    // then four tables so that runs of one level do not wait on each other.
    constexpr std::size_t kRun = 1024;
    std::uint8_t levels[kRun];
    std::uint32_t local[4][256] = {};
    std::size_t const n = std::size_t(last - first + 1) * std::size_t(job->width);
    Pixel const* p = job->pixels + std::size_t(first) * std::size_t(job->width);
    for (std::size_t at = 0; at < n; at += kRun) {
        std::size_t const m = std::min(kRun, n - at);
        for (std::size_t i = 0; i < m; ++i)
            levels[i] = std::uint8_t(HistoLevelOf<Channel>(p[at + i]));
        std::size_t i = 0;
        for (; i + 4 <= m; i += 4) {
            ++local[0][levels[i]];
            ++local[1][levels[i + 1]];
            ++local[2][levels[i + 2]];
            ++local[3][levels[i + 3]];
        }
        for (; i < m; ++i)
            ++local[0][levels[i]];
    }
    for (int level = 0; level < 256; ++level) {
        std::uint32_t const sum = local[0][level] + local[1][level] + local[2][level] + local[3][level];
        // Other workers may add to the same bin at the same moment, hence the atomic. Relaxed
        // order is enough because Count reads the bins only after RunMultiProc returns.
        if (sum)
            std::atomic_ref<int>(job->counts[level]).fetch_add(int(sum), std::memory_order_relaxed);
    }
    return 0;
}

} // namespace

// ---- construction and counting

cParameterHistogramDefaultGUI::cParameterHistogramDefaultGUI(cGroupGUI* group, cParameterHistogram* p,
                                                             bool countPage)
    : cSimpleParameterGUI(group, p)
{
    std::fill(mIds, mIds + kSlots, -1);
    // During this constructor a virtual call would reach this class's BuildHistoBarValue, not the
    // derived one. Classes for another channel therefore pass false and count in their own
    // constructor, which also spares a luma pass over the page.
    if (countPage)
        Count(HImage.page, eLuma);
}

cParameterHistogramDefaultGUI::cParameterHistogramDefaultGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, true)
{
}

cParameterHistogramLumaGUI::cParameterHistogramLumaGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, true)
{
}

cParameterHistogramRedGUI::cParameterHistogramRedGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, false)
{
    Count(HImage.page, eRed);
}

cParameterHistogramGreenGUI::cParameterHistogramGreenGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, false)
{
    Count(HImage.page, eGreen);
}

cParameterHistogramBlueGUI::cParameterHistogramBlueGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, false)
{
    Count(HImage.page, eBlue);
}

cParameterHistogramAlphaGUI::cParameterHistogramAlphaGUI(cGroupGUI* group, cParameterHistogram* p)
    : cParameterHistogramDefaultGUI(group, p, false)
{
    Count(HImage.page, eAlpha);
}

// A null image keeps the earlier counts, while an image with no pixels clears them and leaves the
// peak and second count at their starting values.
void cParameterHistogramDefaultGUI::Count(RGBABlock const* image, eChannel channel)
{
    if (!image)
        return;
    std::fill(mCounts, mCounts + 256, 0);
    long long const pixels = (long long)std::max(image->width, 0) * std::max(image->height, 0);
    mPixelCount = int(std::min<long long>(pixels, INT32_MAX));
    if (pixels > 0 && image->pixels) {
        cHistoCountJob job{image->pixels, image->width, mCounts};
        // Ordered as eChannel, whose value is the index; a new channel needs an entry here and a
        // branch in HistoLevelOf.
        static int (*const kWorkers[5])(void*, int, int, void*) = {HistoCountRows<0>, HistoCountRows<1>, HistoCountRows<2>,
                                                                  HistoCountRows<3>, HistoCountRows<4>};
        RunMultiProc(kWorkers[channel], 0, image->height - 1, &job);
    }
    // The search starts from 1, so a level needs at least two pixels to become the peak; with
    // none, the index stays -1. On a tie the lowest level wins.
    mPeakCount = 1;
    mPeakIndex = -1;
    for (int i = 0; i < 256; ++i)
        if (mCounts[i] > mPeakCount) {
            mPeakCount = mCounts[i];
            mPeakIndex = i;
        }
    // The largest count strictly below the peak's: bins of 1000, 1000, 200 and 50 give 200. The
    // bar heights are divided by it, so starting from 1 rules out a division by zero, and one
    // dominant level does not flatten the others.
    mSecondCount = 1;
    for (int i = 0; i < 256; ++i)
        if (mCounts[i] > mSecondCount && mCounts[i] < mPeakCount)
            mSecondCount = mCounts[i];
}

void cParameterHistogramDefaultGUI::BuildHistoBarValue(RGBABlock const* image)
{
    Count(image, eLuma);
}

void cParameterHistogramRedGUI::BuildHistoBarValue(RGBABlock const* image)
{
    Count(image, eRed);
}

void cParameterHistogramGreenGUI::BuildHistoBarValue(RGBABlock const* image)
{
    Count(image, eGreen);
}

void cParameterHistogramBlueGUI::BuildHistoBarValue(RGBABlock const* image)
{
    Count(image, eBlue);
}

void cParameterHistogramAlphaGUI::BuildHistoBarValue(RGBABlock const* image)
{
    Count(image, eAlpha);
}

// ---- the pictures

void cParameterHistogramDefaultGUI::ComputeHistoForDisplay(RGBABlock const* picture)
{
    if (!picture)
        return;
    // The bottom ten rows are kept for the arrows. In a picture 108 high, with a reference of 200,
    // a count of 100 gives a bar of 98 * 100 / 200 = 49, or 85 in logarithmic scale. Counts above
    // the reference give bars taller than the picture, which Vertical cuts.
    int const rows = picture->height - 10;
    long long const reference = mSecondCount;
    if (mTyped->LogDisplay()) {
        // ln 1 is 0, so a reference of 1 divides by 1.0 instead.
        double const l = reference > 1 ? std::log(double(reference)) : 1.0;
        for (int i = 0; i < 256; ++i)
            mHeights[i] = mCounts[i] > 0 ? TruncInt(std::log(double(mCounts[i])) * rows / l) : 0;
    } else {
        for (int i = 0; i < 256; ++i)
            mHeights[i] = int(std::clamp<long long>((long long)rows * mCounts[i] / reference, INT32_MIN, INT32_MAX));
    }
}

void cParameterHistogramDefaultGUI::Vertical(RGBABlock* picture, int x, int y, int length, Pixel colour)
{
    if (!picture || !picture->pixels || x < 0 || x >= picture->width)
        return;
    // A bar that starts above the picture loses its hidden part: y -392 with length 490 becomes y
    // 0 with length 98.
    if (y < 0) {
        length += y;
        y = 0;
    }
    if (y >= picture->height || length <= 0)
        return;
    length = std::min(length, picture->height - y);
    for (int row = y; row < y + length; ++row)
        picture->pixels[std::size_t(row) * std::size_t(picture->width) + std::size_t(x)] = colour;
}

// Draws from mHeights, so ComputeHistoForDisplay must have run for a picture of the same height.
// The unnamed y and h are ignored.
void cParameterHistogramDefaultGUI::DrawSrcBar(RGBABlock* picture, int x, int, int w, int)
{
    if (!picture || !picture->pixels || w < 0)
        return;
    // One column per level: a wider picture leaves the rest empty.
    int const n = std::min({picture->width, w, 256});
    if (n < 1)
        return;
    int const H = picture->height;
    for (int i = 0; i < n; ++i) {
        // The peak is left out of the scale, so its column is a full-height red mark and not a
        // measured bar.
        if (i == mPeakIndex)
            Vertical(picture, x + i, 0, H - 10, HistoRgb(255, 0, 0));
        else
            Vertical(picture, x + i, H - mHeights[i] - 10, mHeights[i], HistoRgb(32, 32, 32));
    }
    // An image without pixels has no cumulative curve.
    if (mPixelCount <= 0 || H < 11)
        return;
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += mCounts[i];
        // The curve climbs from row H - 11 at no pixels to row 0 at all of them. With H 108, half
        // of the pixels gives 97 - 48 = 49.
        long long const row = H - 11 - ((long long)(H - 11) * sum) / mPixelCount;
        int const column = x + i;
        if (column >= 0 && column < picture->width && row >= 0 && row < H)
            picture->pixels[std::size_t(row) * std::size_t(picture->width) + std::size_t(column)] = HistoRgb(0, 0, 255);
    }
}

void cParameterHistogramDefaultGUI::Ramp(RGBABlock* picture, int x, int y, int w, int h, bool red, bool green,
                                         bool blue)
{
    if (!picture || !picture->pixels)
        return;
    int const end = std::min(y + h, picture->height);
    if (end <= y)
        return;
    int const n = std::clamp(w, 0, picture->width);
    if (n == 0)
        return;
    for (int row = std::max(y, 0); row < end; ++row) {
        Pixel* line = picture->pixels + std::size_t(row) * std::size_t(picture->width);
        // Starts again on each row, so all rows are alike. A width of 256 steps by 1 and ends at
        // 255; a width of 100 steps by 2.56 and ends at 253.
        double v = 0.0;
        for (int k = 0; k < n; ++k) {
            unsigned const c = std::min(255u, unsigned(v));
            if (x + k >= 0 && x + k < picture->width)
                line[x + k] = HistoRgb(red ? c : 0, green ? c : 0, blue ? c : 0);
            v += 256.0 / n;
        }
    }
}

void cParameterHistogramDefaultGUI::DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h)
{
    Ramp(picture, x, y, w, h, true, true, true);
}

void cParameterHistogramRedGUI::DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h)
{
    Ramp(picture, x, y, w, h, true, false, false);
}

void cParameterHistogramGreenGUI::DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h)
{
    Ramp(picture, x, y, w, h, false, true, false);
}

void cParameterHistogramBlueGUI::DrawDstDegrad(RGBABlock* picture, int x, int y, int w, int h)
{
    Ramp(picture, x, y, w, h, false, false, true);
}

void cParameterHistogramDefaultGUI::DrawArrow(RGBABlock* picture, int x, int y, int grey)
{
    if (!picture)
        return;
    Pixel const fill = HistoRgb(unsigned(grey), unsigned(grey), unsigned(grey));
    // Fills a triangle with its tip at (x, y) and a base eleven columns wide. The black outline
    // comes after, since the fill covers the same edge pixels.
    for (int k = 0; k <= 5; ++k)
        HDrawLineClip(picture, x - k, y + k, x + k, y + k, fill);
    Pixel const black = HistoRgb(0, 0, 0);
    HDrawLineClip(picture, x, y, x - 5, y + 5, black);
    HDrawLineClip(picture, x, y, x + 5, y + 5, black);
    HDrawLineClip(picture, x - 5, y + 5, x + 5, y + 5, black);
}

namespace {

void HistoArrows(RGBABlock* picture, int const* points, int mode)
{
    static int const kGreys[3][4] = {{0, 255, 0, 0}, {0, 128, 255, 0}, {0, 85, 170, 255}};
    if (!picture || mode < 2 || mode > 4)
        return;
    // A point's level is scaled to the picture: 128 in a picture 300 wide lands on column 150. The
    // tip at height - 8 puts the base at height - 3, below the bars or the ramp.
    for (int k = 0; k < mode; ++k)
        cParameterHistogramDefaultGUI::DrawArrow(
            picture, TruncInt(points[k] * double(picture->width) / 255.0), picture->height - 8, kGreys[mode - 2][k]);
}

} // namespace

void cParameterHistogramDefaultGUI::DrawSrcArrows(RGBABlock* picture, cHistogram const& h)
{
    HistoArrows(picture, h.src, HistoPointCount(h));
}

void cParameterHistogramDefaultGUI::DrawDstArrows(RGBABlock* picture, cHistogram const& h)
{
    HistoArrows(picture, h.dst, HistoPointCount(h));
}

// Takes h from the caller instead of reading the parameter, so a drag can show mWork before it is
// stored.
void cParameterHistogramDefaultGUI::DrawSrcBlock(cHistogram const& h)
{
    if (!mReq || mIds[kSource] == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mIds[kSource], 0);
    if (!image || !image->pixels)
        return;
    rgbablock_clear(image, 0);
    ComputeHistoForDisplay(image);
    DrawSrcBar(image, 0, 0, image->width, image->height);
    DrawSrcArrows(image, h);
    AIRefreshButton(mReq, mIds[kSource]);
}

void cParameterHistogramDefaultGUI::DrawDstBlock(cHistogram const& h)
{
    if (!mReq || mIds[kDestination] == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mIds[kDestination], 0);
    if (!image || !image->pixels)
        return;
    image->Clear();
    DrawDstDegrad(image, 0, 0, image->width, 15);
    DrawDstArrows(image, h);
    AIRefreshButton(mReq, mIds[kDestination]);
}

void cParameterHistogramDefaultGUI::DrawModeName()
{
    int const mode = HistoPointCount(mTyped->Value());
    if (mode && mReq && mIds[kMode] != -1)
        AISetButtonName(mReq, mIds[kMode], 1, cPrintf(L"%d", mode));
}

// ---- the line

void cParameterHistogramDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const Y = ctx.Y();
    int y = Y + 5;
    int const tab1 = ctx.Tab(1);
    cWString const& help = mParameter->HelpString();
    auto info = [&](int slot) { AISetButtonInfo(req, mIds[slot], help); };
    mIds[kName] = TakeId(ctx);
    AIAddFlatButton(req, mIds[kName], tab1, y, ctx.Tab(3) - tab1 - 1, 0, "");
    AISetButtonName(req, mIds[kName], 2, Local(25830));
    info(kName);
    mIds[kMode] = TakeId(ctx);
    AIAddPopupButton(req, mIds[kMode], ctx.Tab(3), y, 60, 0, "");
    info(kMode);
    DrawModeName();
    mIds[kLog] = TakeId(ctx);
    AIAddCheckBox(req, mIds[kLog], ctx.Tab(4), y, Local(25831), mTyped->LogDisplay() ? 1 : 0);
    info(kLog);
    // From the line's top Y, the source picture starts at 25, its fields at 140, the ramp at 162
    // and its fields at 192, all within the 220 added to the context at the end.
    y += 20;
    mW = ctx.Tab(6) - tab1 - 4;
    mIds[kSource] = TakeId(ctx);
    AIAddInvertButton(req, mIds[kSource], tab1, y, mW, kHistoSourceHeight, "");
    info(kSource);
    // The picture must be given to the button before DrawSrcBlock runs, as that asks the button
    // for the image to draw into.
    if (RGBABlock* picture = AllocBlock(mW - 2, kHistoSourceHeight - 2))
        AIChangeButtonImage(req, mIds[kSource], picture, 0);
    DrawSrcBlock(mTyped->Value());
    mSourceRow = y + 115;
    y += 137;
    mIds[kDestination] = TakeId(ctx);
    AIAddInvertButton(req, mIds[kDestination], tab1, y, mW, kHistoDestinationHeight, "");
    info(kDestination);
    if (RGBABlock* picture = AllocBlock(mW, kHistoDestinationHeight))
        AIChangeButtonImage(req, mIds[kDestination], picture, 0);
    DrawDstBlock(mTyped->Value());
    y += 30;
    mDestinationRow = y;
    // All eight ids are taken whatever the mode, so a later change of mode can add fields without
    // a context. ChooseMode counts from the first to the last, so no other id may be taken in
    // between.
    for (int k = 0; k < 8; ++k)
        mIds[kValue0 + k] = TakeId(ctx);
    DrawUI();
    mIds[kSeparator] = TakeId(ctx);
    AIAddVSeparator(req, mIds[kSeparator], ctx.Tab(5), Y, kHistoLineHeight);
    info(kSeparator);
    int keys = Y + 70;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(kHistoLineHeight);
}

// The mode sets both the number of fields and their columns: mode 3 puts three at 22, 135 and 241.
// The first four value slots are source points and the next four destination points, an order
// AIMsg relies on.
void cParameterHistogramDefaultGUI::DrawUI()
{
    if (!mReq)
        return;
    cHistogram const h = mTyped->Value();
    int const mode = HistoPointCount(h);
    if (!mode)
        return;
    for (int k = 0; k < mode; ++k) {
        int const x = kHistoFieldX[mode - 2][k];
        int const source = mIds[kValue0 + k], destination = mIds[kValue0 + 4 + k];
        if (source != -1) {
            AIAddTextButton(mReq, source, x, mSourceRow, 40, "");
            AISetTextButton(mReq, source, cPrintf(L"%d", h.PointSrc(k)));
            AISetButtonInfo(mReq, source, mParameter->HelpString());
        }
        if (destination != -1) {
            AIAddTextButton(mReq, destination, x, mDestinationRow, 40, "");
            AISetTextButton(mReq, destination, cPrintf(L"%d", h.PointDst(k)));
            AISetButtonInfo(mReq, destination, mParameter->HelpString());
        }
    }
}

void cParameterHistogramDefaultGUI::RefreshGUI(cHistogram const& h)
{
    if (mIds[kSource] != -1)
        DrawSrcBlock(h);
    if (mIds[kDestination] != -1)
        DrawDstBlock(h);
    if (!mReq)
        return;
    for (int k = 0; k < HistoPointCount(h); ++k) {
        if (mIds[kValue0 + k] != -1)
            AISetTextButton(mReq, mIds[kValue0 + k], cPrintf(L"%d", h.PointSrc(k)));
        if (mIds[kValue0 + 4 + k] != -1)
            AISetTextButton(mReq, mIds[kValue0 + 4 + k], cPrintf(L"%d", h.PointDst(k)));
    }
}

void cParameterHistogramDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mIds[kName], &mIds[kMode], &mIds[kLog], &mIds[kSource], &mIds[kDestination], &mIds[kValue0],
               &mIds[kValue0 + 1], &mIds[kValue0 + 2], &mIds[kValue0 + 3], &mIds[kValue0 + 4], &mIds[kValue0 + 5],
               &mIds[kValue0 + 6], &mIds[kValue0 + 7], &mIds[kSeparator]},
              kHistoLineHeight);
}

void cParameterHistogramDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    // Counting comes before RefreshGUI, which draws from the bins. Without a block the earlier
    // counts stay. The call is virtual and so reaches the class's own channel.
    if (RGBABlock const* image = mTyped->Block())
        BuildHistoBarValue(image);
    if (mIds[kMode] != -1)
        DrawModeName();
    if (mIds[kLog] != -1 && mReq)
        AIChangeStatButton(mReq, mIds[kLog], mTyped->LogDisplay() ? 1 : 0);
    RefreshGUI(mTyped->Value());
}

// ---- editing

int cParameterHistogramDefaultGUI::PickPoint(bool source, double x)
{
    // Also loads mWork, so the drag that follows starts from the stored value.
    mWork = mTyped->Value();
    int const xp = TruncInt(x);
    for (int k = 0; k < 4; ++k) {
        int const point = source ? mWork.src[k] : mWork.dst[k];
        int const c = TruncInt(double(mW) * point / 255.0);
        // Four columns either side match: with mW 300, point 128 sits at 150 and columns 146 to
        // 154 pick it. Where arrows overlap, the lowest index wins.
        if (c - 5 < xp && xp < c + 5)
            return k;
    }
    return -1;
}

void cParameterHistogramDefaultGUI::ChooseMode(int mode)
{
    if (mode < 0 || mode == int(mTyped->Value().Mode()))
        return;
    cHistogram h = mTyped->Value();
    h.Mode(cHistogram::eHistogramMode(mode));
    // Stored first, because DrawUI reads the mode back from the parameter.
    mTyped->ValueGUI(h);
    // The old fields go before DrawUI makes new ones under the same ids at other columns. An id of
    // -1 ends the loop at once.
    if (mReq)
        for (int id = mIds[kValue0]; id != -1 && id <= mIds[kValue0 + 7]; ++id)
            AIRemoveButton(mReq, id);
    DrawUI();
    ParameterChanged(cParameter::eValueChanged);
}

int cParameterHistogramDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // The point being dragged, kept between messages; -1 for none. It is shared by all these
    // widgets, and a press on a picture resets it before picking.
    static int sCurrent = -1;
    auto const* gadget = static_cast<AIGadgetMsg const*>(data);
    bool const source = IsGadget(mIds[kSource], data);
    bool const destination = IsGadget(mIds[kDestination], data);
    if (msg == kAIMsgGadgetDown && IsGadget(mIds[kMode], data)) {
        int const current = int(mTyped->Value().Mode());
        PopTool pop;
        for (int m = 2; m <= 4; ++m)
            pop.AddLine(cPrintf(L"%d", m), m, m == current ? kPopChecked : 0, nullptr);
        ChooseMode(AIOpenPopup(pop.GetPop(), 0));
        return 1;
    }
    if (source || destination) {
        // P: the level under the pointer.
        int const P = mW > 0 ? TruncInt(255.0 * gadget->x / mW) : 0;
        if (msg == kAIMsgGadgetDown) {
            sCurrent = -1;
            // Only a press on the arrow strip picks a point: the source picture is 108 high, so
            // its arrow tips are at row 100. Presses higher up are consumed without starting a
            // drag.
            if (gadget->y >= (source ? 100.0 : 15.0))
                sCurrent = PickPoint(source, gadget->x);
            return 1;
        }
        if (msg == kAIMsgGadgetTrack || msg == kAIMsgGadgetUp) {
            if (sCurrent == -1)
                return 1;
            // With mW 300, x 150 gives P 127. A pointer outside the picture can give a level
            // outside 0..255, which is passed on as it is.
            if (source)
                mWork.PointSrc(sCurrent, P);
            else
                mWork.PointDst(sCurrent, P);
            // While tracking, only this widget shows mWork. The release stores it first, since
            // ParameterChanged redraws from the parameter.
            if (msg == kAIMsgGadgetTrack) {
                RefreshGUI(mWork);
            } else {
                mTyped->ValueGUI(mWork);
                ParameterChanged(cParameter::eValueChanged);
                sCurrent = -1;
            }
            return cParameterGUI::AIMsg(req, msg, data);
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mIds[kLog], data)) {
        mTyped->LogDisplay(!mTyped->LogDisplay());
        mTyped->ValueGUI(mTyped->Value());
        ParameterChanged(cParameter::eValueChanged);
        return cParameterGUI::AIMsg(req, msg, data);
    }
    for (int k = 0; k < 8; ++k) {
        if (!IsGadget(mIds[kValue0 + k], data))
            continue;
        if (msg == kAIMsgValidateText) {
            AITextFilterReel(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        if (msg == kAIMsgGadgetUp) {
            // Reads the whole value afresh, so the other points keep their stored places; k 6, for
            // one, changes destination point 2. ParameterChanged then writes the stored numbers
            // back to the fields, which shows any adjustment made to the typed one.
            mWork = mTyped->Value();
            int const n = AIGetTextButton(mReq, mIds[kValue0 + k]).ToInt();
            if (k < 4)
                mWork.PointSrc(k, n);
            else
                mWork.PointDst(k - 4, n);
            mTyped->ValueGUI(mWork);
            ParameterChanged(cParameter::eValueChanged);
            return cParameterGUI::AIMsg(req, msg, data);
        }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

// Luma and any style not listed behave alike, counting luma over a grey ramp; only the class
// differs.
cParameterHistogramDefaultGUI* NewHistogramWidget(cGroupGUI* group, cParameterHistogram* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayHistogramLuma:
        return new cParameterHistogramLumaGUI(group, p);
    case cParameter::eDisplayHistogramRed:
        return new cParameterHistogramRedGUI(group, p);
    case cParameter::eDisplayHistogramGreen:
        return new cParameterHistogramGreenGUI(group, p);
    case cParameter::eDisplayHistogramBlue:
        return new cParameterHistogramBlueGUI(group, p);
    case cParameter::eDisplayHistogramAlpha:
        return new cParameterHistogramAlphaGUI(group, p);
    default:
        return new cParameterHistogramDefaultGUI(group, p);
    }
}

} // namespace nFilterStack
