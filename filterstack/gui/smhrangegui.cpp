/*
 * Draws a shadows, midtones and highlights range as curves, four arrows and a grey ramp, and lets
 * the arrows be dragged. A press copies the parameter into mRange and picks an arrow, each track
 * message moves it through MoveHandle and redraws, and the release writes mRange back. The
 * parameter itself is therefore unchanged during a drag. DrawBlock does all the painting, into the
 * image held by the picture button, and works from whichever range it is given.
 */
#include "filterstack/gui/smhrangegui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/lineclip.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

// The four handles are numbered from left to right along the range; kNone means that a press hit
// no arrow.
enum : int { kNone = -1, kShadows = 0, kMidtonesMin = 1, kMidtonesMax = 2, kHighlights = 3 };

Pixel Grey(int level)
{
    // Levels outside 0 to 255 are clamped, so they do not spill over into other channels.
    unsigned const g = unsigned(std::clamp(level, 0, 255));
    return nPixel::Make(255, g, g, g);
}

// A handle's column in a picture w wide.
int HandleX(int w, double value)
{
    return int(w * value);
}

bool Near(int px, int w, double value)
{
    // Within 4 pixels on either side counts as a hit: at width 200 a value of 0.25 sits at column
    // 50, and 46 to 54 match.
    return std::abs(px - HandleX(w, value)) < 5;
}

} // namespace

cParameterSMHRangeDefaultGUI::cParameterSMHRangeDefaultGUI(cGroupGUI* group, cParameterSMHRange* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

void cParameterSMHRangeDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    mWidth = ctx.Tab(6) - ctx.Tab(1) - 4;
    mPicture = TakeId(ctx);
    AIAddInvertButton(req, mPicture, ctx.Tab(1), ctx.Y(), mWidth, kHeight, "");
    AIChangeButtonImage(req, mPicture, AllocBlock(mWidth, kHeight), 0);
    AISetButtonInfo(req, mPicture, mParameter->HelpString());
    // Must follow the image change above, since DrawBlock paints into the button's image.
    DrawBlock(mTyped->Value());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), kRuleHeight);
    int keys = ctx.Y() + 70;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(128);
}

void cParameterSMHRangeDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mPicture, &mSeparator}, 128);
}

void cParameterSMHRangeDefaultGUI::DrawBlock(cSMHRange const& range)
{
    // ParameterChanged can ask for a drawing when there is no picture; then nothing is done.
    if (!mReq || mPicture == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mPicture, 0);
    if (!image || !image->pixels)
        return;
    // The old picture is cleared first, as curves and arrows are drawn over what is there.
    image->Fill(0);
    DrawRangeCurves(image, range);
    DrawRangeArrows(image, range);
    DrawDegrad(image, 0, image->height - 15, image->width, 15);
    AIRefreshButton(mReq, mPicture);
}

void cParameterSMHRangeDefaultGUI::DrawRangeCurves(RGBABlock* image, cSMHRange const& range)
{
    // The midtones curve shares its outer limits with the two others, so moving one handle can
    // reshape two curves.
    mShadows.Assign(range.shadows, range.midtonesMin);
    mMidtones.Assign(range.shadows, range.midtonesMin, range.midtonesMax, range.highlights);
    mHighlights.Assign(range.midtonesMax, range.highlights);
    int const w = image->width;
    // Leaves the bottom 20 rows free: 15 for the grey ramp and 5 between it and the curves.
    int const h = image->height - 20;
    mShadows.DrawTF(image, Grey(0), w, h, 0, 0, 0.0, 1.0);
    mMidtones.DrawTF(image, Grey(64), w, h, 0, 0, 0.0, 1.0);
    mHighlights.DrawTF(image, Grey(255), w, h, 0, 0, 0.0, 1.0);
}

void cParameterSMHRangeDefaultGUI::DrawRangeArrows(RGBABlock* image, cSMHRange const& range)
{
    int const w = image->width;
    int const low = image->height - 19;
    DrawArrow(image, HandleX(w, range.shadows), 2, -1, true);
    DrawArrow(image, HandleX(w, range.midtonesMin), 2, -1, true);
    DrawArrow(image, HandleX(w, range.midtonesMax), low, -1, false);
    DrawArrow(image, HandleX(w, range.highlights), low, -1, false);
}

// The tip is at (x, y) and the body widens by one pixel to each side per row, over six rows. With
// up set the body lies below the tip, otherwise above it. A grey of -1 means white, and the
// outline is drawn last so that the fill does not cover it.
void cParameterSMHRangeDefaultGUI::DrawArrow(RGBABlock* image, int x, int y, int grey, bool up)
{
    int const dir = up ? 1 : -1;
    Pixel const fill = Grey(grey == -1 ? 255 : grey);
    for (int k = 0; k <= 5; ++k)
        HDrawLineClip(image, x - k, y + dir * k, x + k, y + dir * k, fill);
    Pixel const black = Grey(0);
    int const base = y + dir * 5;
    HDrawLineClip(image, x, y, x - 5, base, black);
    HDrawLineClip(image, x, y, x + 5, base, black);
    HDrawLineClip(image, x - 5, base, x + 5, base, black);
}

void cParameterSMHRangeDefaultGUI::DrawDegrad(RGBABlock* image, int x, int y, int w, int h)
{
    if (!image || !image->pixels || w < 1)
        return;
    // The loop is clipped to the image, but the grey is still measured from x, so clipping does
    // not shift the ramp. At a width of 512, column 0 is 0, column 256 is 128 and column 511 is
    // 255.
    int const top = std::max(y, 0);
    int const bottom = std::min(y + h, image->height);
    int const left = std::max(x, 0);
    int const right = std::min(x + w, image->width);
    for (int row = top; row < bottom; ++row) {
        Pixel* line = image->pixels + std::size_t(row) * std::size_t(image->width);
        for (int column = left; column < right; ++column)
            line[column] = Grey(int(std::floor((column - x) * 256.0 / w)));
    }
}

// Keeps 0 <= shadows <= midtonesMin <= midtonesMax <= highlights <= 1. A handle stops at its
// neighbour and does not push it: with shadows at 0.2 and midtonesMin at 0.4, dragging shadows to
// 0.6 leaves it at 0.4.
void cParameterSMHRangeDefaultGUI::MoveHandle(int handle, double x)
{
    cSMHRange& r = mRange;
    switch (handle) {
    case kShadows:
        r.shadows = std::min(r.midtonesMin, std::max(0.0, x));
        break;
    case kMidtonesMin:
        r.midtonesMin = std::max(r.shadows, std::min(r.midtonesMax, x));
        break;
    case kMidtonesMax:
        r.midtonesMax = std::max(r.midtonesMin, std::min(r.highlights, x));
        break;
    case kHighlights:
        r.highlights = std::max(r.midtonesMax, std::min(1.0, x));
        break;
    default:
        break;
    }
}

int cParameterSMHRangeDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // The arrow being dragged, kept between messages and shared by all widgets of this class.
    static int sgCurrent = kNone;
    if (!IsGadget(mPicture, data) || (msg != kAIMsgGadgetDown && msg != kAIMsgGadgetTrack && msg != kAIMsgGadgetUp))
        return cParameterGUI::AIMsg(req, msg, data);
    auto const* m = static_cast<AIGadgetMsg const*>(data);
    // At least 1, because the pointer position is divided by it below.
    int const w = std::max(mWidth, 1);
    if (msg == kAIMsgGadgetDown) {
        sgCurrent = kNone;
        mRange = mTyped->Value();
        int const px = int(m->x), py = int(m->y);
        // The top band holds the shadows and midtonesMin arrows, the bottom one midtonesMax and
        // highlights. Where two arrows overlap, the first one tested is taken.
        if (py < 20)
            sgCurrent = Near(px, w, mRange.shadows) ? kShadows : Near(px, w, mRange.midtonesMin) ? kMidtonesMin : kNone;
        else if (py > 85)
            sgCurrent = Near(px, w, mRange.midtonesMax) ? kMidtonesMax
                        : Near(px, w, mRange.highlights) ? kHighlights
                                                         : kNone;
        return 1;
    }
    if (sgCurrent == kNone)
        return 1;
    // Also runs on the release, so the final pointer position counts even without a track message
    // before it.
    MoveHandle(sgCurrent, m->x / w);
    if (msg == kAIMsgGadgetTrack) {
        DrawBlock(mRange);
        return 1;
    }
    sgCurrent = kNone;
    mTyped->ValueGUI(mRange);
    // Redraws from the stored value, which replaces the drag's own picture.
    ParameterChanged(cParameter::eValueChanged);
    return 1;
}

void cParameterSMHRangeDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    DrawBlock(mTyped->Value());
}

} // namespace nFilterStack
