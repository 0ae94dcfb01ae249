/*
 * Builds the panel line on which a colour channel range is edited, paints its picture and turns
 * gadget messages into new bounds. Show takes the gadget ids, attaches an empty picture and ends
 * in the virtual RefreshGUI, which goes through RefreshFields to DrawBlock and from there to the
 * subclass's DrawDegrad and DrawRangeCurves. Messages enter at AIMsg; the ramps pass them through
 * RampMsg and BoxOrFieldMsg, while the wheel reads its own picture and shares only the latter. An
 * index k from 0 to 3 names the same bound in the setters, the fields and the sliders. Until Show
 * has run the ids are -1, and a refresh then draws nothing.
 */
#include "filterstack/gui/colorrangegui.h"

#include "blend/aadraw.h"
#include "core/printf.h"
#include "core/truncint.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/degrade.h"
#include "raster/hsl.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nFilterStack {

namespace {

constexpr Pixel RangeRgb(unsigned r, unsigned g, unsigned b)
{
    // The first argument is the alpha, so ramp colours and marks are fully opaque.
    return nPixel::Make(255, r, g, b);
}

constexpr Pixel kRangeWhite = RangeRgb(255, 255, 255);
constexpr Pixel kRangeBlack = RangeRgb(0, 0, 0);
constexpr Pixel kRangeYellow = RangeRgb(255, 255, 0);
constexpr Pixel kRangeCyan = RangeRgb(0, 255, 255);
constexpr int kRangeRampHeight = 16;
// The ramp layout: the enable box and the name (placement 8: right of the
// box), the ramp 20 pixels lower, the numbers 20 below it.
constexpr int kNameRightOfBox = 8;
constexpr int kRampRow = 22;
// Show advances the layout by this height and Hide hands the same one to HideSlots, so both must
// change together.
constexpr int kRampLineHeight = 60;

// A position on the picture, held where the drawing routines can take it.
int RangeColumn(double v)
{
    // The clamp comes before the conversion because a double beyond the int range has no defined
    // int value.
    return TruncInt(std::clamp(v, -1e6, 1e6));
}

// Rows y .. min(y + h, height) - 1 and w columns from x (w held to the
// block's width), column x + i painted colour(i, w).
template <class F>
void RangeRamp(RGBABlock* block, int x, int y, int w, int h, F colour)
{
    if (!block || !block->pixels)
        return;
    // From here on w is both the loop's limit and the divisor the colour functions receive. With w
    // at 0 the loop body never runs, so they never divide by zero.
    w = std::clamp(w, 0, block->width);
    int const end = std::min(y + h, block->height);
    for (int row = std::max(y, 0); row < end; ++row) {
        Pixel* line = block->pixels + std::size_t(row) * std::size_t(block->width);
        // Columns that fall outside the block are skipped, but i keeps counting from the ramp's
        // own start. A ramp beginning left of the block is therefore cut off, not shifted.
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && x + i < block->width)
                line[x + i] = colour(i, w);
    }
}

unsigned RangeLevel(int i, int w)
{
    // As i stays below w the result stays within 0 to 255. In a ramp 200 wide, column 100 gives
    // 128 and the last column, 199, gives 254.
    return unsigned(std::trunc(double(i) * 256.0 / double(w)));
}

// The range as the fields show it: trunc(255 × bound), or the hue in degrees.
int RangeShown(double bound, bool hue)
{
    if (!hue)
        return TruncInt(255.0 * bound);
    // fmod of an infinity or a NaN is no usable number, so such a hue shows as 0.
    if (!std::isfinite(bound))
        return 0;
    double f = std::fmod(bound, 1.0);
    // fmod keeps the sign of its argument, so a negative hue is moved up by a turn: -0.25 becomes
    // 0.75 and shows as 269. A bound of exactly 1.0 wraps to 0 and shows as 0.
    if (f < 0)
        f += 1.0;
    return TruncInt(359.0 * f);
}

} // namespace

// ---- the range's bounds

void cParameterColorChannelRangeDefaultGUI::SetBound(cColorChannelRange& range, int k, double v)
{
    // Writes go through the range's setters while Bound reads the fields directly. An index
    // outside 0 to 2 falls to softness out in both.
    switch (k) {
    case 0: range.SoftnessIn(v); break;
    case 1: range.ToleranceIn(v); break;
    case 2: range.ToleranceOut(v); break;
    default: range.SoftnessOut(v); break;
    }
}

double cParameterColorChannelRangeDefaultGUI::Bound(cColorChannelRange const& range, int k)
{
    switch (k) {
    case 0: return range.softnessIn;
    case 1: return range.toleranceIn;
    case 2: return range.toleranceOut;
    default: return range.softnessOut;
    }
}

int cParameterColorChannelRangeDefaultGUI::NearestBound(cColorChannelRange const& r, double px, int w)
{
    // Distances are measured in columns from the truncated press position, so the four bounds are
    // compared at the picture's scale.
    double const x = std::trunc(px);
    double d[4];
    for (int k = 0; k < 4; ++k)
        d[k] = std::fabs(x - double(w) * Bound(r, k));
    int bound;
    double distance;
    // When both tolerance marks are equally near, the side of the press decides, so marks lying on
    // top of each other can still be pulled apart. With bounds 0.3, 0.5, 0.5, 0.7 and w = 200 the
    // marks stand at 60, 100, 100 and 140: a press at 90 takes tolerance in, one at 100 or 110
    // takes tolerance out.
    if (d[1] < d[0] && d[1] == d[2]) {
        bound = double(w) * r.toleranceIn > x ? 1 : 2;
        distance = d[1];
    } else {
        // A tie between softness in and tolerance in goes to the tolerance.
        if (d[1] <= d[0]) {
            bound = 1;
            distance = d[1];
        } else {
            bound = 0;
            distance = d[0];
        }
        if (d[2] < distance) {
            bound = 2;
            distance = d[2];
        }
    }
    // Softness out must be strictly nearer to win. In the example above a press at 150 has
    // distance 50 to the tolerance marks and 10 to this one, so 3 is returned.
    if (d[3] < distance)
        bound = 3;
    return bound;
}

// ---- the ramp layout

cParameterColorChannelRangeDefaultGUI::cParameterColorChannelRangeDefaultGUI(cGroupGUI* group,
                                                                             cParameterColorChannelRange* p)
    : cSimpleParameterGUI(group, p)
{
    // -1 marks a gadget as absent; RefreshFields and DrawBlock test for it, so a refresh before
    // Show is harmless.
    std::fill(mIds, mIds + kSlots, -1);
    mWork.softnessIn = 0.3;
    mWork.toleranceIn = 0.5;
    mWork.toleranceOut = 0.5;
    mWork.softnessOut = 0.7;
    mWork.active = true;
}

void cParameterColorChannelRangeDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const Y = ctx.Y();
    int y = Y + 2;
    int const tab2 = ctx.Tab(2);
    cWString const& help = mParameter->HelpString();
    cColorChannelRange const value = mTyped->Value();
    // The enable box and the name on a row of their own, the name right of the
    // box: left of a box at the second tab stop it would run out of the panel.
    mIds[kEnable] = TakeId(ctx);
    AIAddCheckBox(req, mIds[kEnable], ctx.Tab(1), y, "", value.active ? 1 : 0);
    AISetButtonName(req, mIds[kEnable], kNameRightOfBox, mParameter->Name());
    AISetButtonInfo(req, mIds[kEnable], help);
    y = Y + kRampRow;
    // Kept for RampMsg, which divides mouse columns by it to get a bound. It must stay the width
    // given to the button and its block.
    mPictureWidth = ctx.Tab(5) - tab2 - 2;
    mIds[kPicture] = TakeId(ctx);
    AIAddInvertButton(req, mIds[kPicture], tab2, y, mPictureWidth, kRangeRampHeight, "");
    AISetButtonInfo(req, mIds[kPicture], help);
    if (RGBABlock* picture = AllocBlock(mPictureWidth, kRangeRampHeight))
        AIChangeButtonImage(req, mIds[kPicture], picture, 0);
    y = Y + kRampRow + 20;
    // Offsets of the four pairs from the second tab stop. Each pair is a field 36 wide with its
    // slider 37 to the right, so the slider of the first pair starts at 37 and the next field at
    // 60.
    static int const kAt[4] = {0, 60, 121, 181};
    for (int k = 0; k < 4; ++k) {
        mIds[kField0 + k] = TakeId(ctx);
        AIAddTextButton(req, mIds[kField0 + k], tab2 + kAt[k], y, 36, "");
        AISetButtonInfo(req, mIds[kField0 + k], help);
        mIds[kSlider0 + k] = TakeId(ctx);
        AIAddMiniSlider(req, mIds[kSlider0 + k], tab2 + kAt[k] + 37, y, "");
    }
    mIds[kSeparator] = TakeId(ctx);
    AIAddVSeparator(req, mIds[kSeparator], ctx.Tab(5), Y, 220);
    int keys = Y + kRampRow + 12;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(kRampLineHeight);
    // Comes last because the fields were created empty and the picture blank. The call is virtual,
    // so the hue ramp gets its numbers in degrees here.
    RefreshGUI(mTyped->Value());
}

void cParameterColorChannelRangeDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mIds[kEnable], &mIds[kPicture], &mIds[kField0], &mIds[kField0 + 1], &mIds[kField0 + 2],
               &mIds[kField0 + 3], &mIds[kSlider0], &mIds[kSlider0 + 1], &mIds[kSlider0 + 2], &mIds[kSlider0 + 3],
               &mIds[kSeparator]},
              kRampLineHeight);
}

void cParameterColorChannelRangeDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    // The base class goes first, then the display is rebuilt from the stored value. The handlers
    // call this after ValueGUI, so what is shown afterwards is what the parameter holds and not
    // the working copy.
    cParameterGUI::ParameterChanged(reason);
    RefreshGUI(mTyped->Value());
}

// Takes the range as an argument so that the same code can show either the stored value or the
// working copy in mid-drag. The hue flag must agree with the scale the class's AIMsg uses for
// typed numbers: 359 with true, 255 with false.
void cParameterColorChannelRangeDefaultGUI::RefreshFields(cColorChannelRange const& range, bool hue)
{
    if (mIds[kEnable] != -1)
        AIChangeStatButton(mReq, mIds[kEnable], range.active ? 1 : 0);
    DrawBlock(range);
    for (int k = 0; k < 4; ++k)
        if (mIds[kField0 + k] != -1)
            AISetTextButton(mReq, mIds[kField0 + k], cPrintf(L"%d", RangeShown(Bound(range, k), hue)));
}

void cParameterColorChannelRangeDefaultGUI::RefreshGUI(cColorChannelRange const& range)
{
    RefreshFields(range, false);
}

// Repaints the picture from scratch in a fixed order: clear, ramp, then marks or veil. The marks
// have to follow the ramp or it would cover them, and the button is refreshed only once the image
// is complete.
void cParameterColorChannelRangeDefaultGUI::DrawBlock(cColorChannelRange const& range)
{
    if (!mReq || mIds[kPicture] == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mIds[kPicture], 0);
    if (!image || !image->pixels)
        return;
    int const w = image->width, h = image->height;
    // A block may carry its own clear routine; the general one serves only when it has none.
    if (image->clear)
        image->clear(image, 0);
    else
        rgbablock_clear(image, 0);
    // The ramp takes the bottom 15 rows. In the ramp layout's 16-row picture that is rows 1 to 15,
    // leaving row 0 cleared behind the trapezoid's top edge.
    DrawDegrad(image, 0, h - 15, w, 15);
    if (range.active)
        DrawRangeCurves(image, range);
    else
        HRectBlockBlend(image, 0, 0, w - 1, h - 1, nPixel::Make(128, 64, 64, 64));
    AIRefreshButton(mReq, mIds[kPicture]);
}

// Joins softness in at the bottom to tolerance in at the top, runs across to tolerance out and
// falls to softness out. For 0.3, 0.5, 0.5, 0.7 on 200 columns the corners are 60, 100, 100 and
// 140, and the flat top shrinks to a point. The upright marks are drawn afterwards and so lie over
// the white outline.
void cParameterColorChannelRangeDefaultGUI::DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range)
{
    if (!block)
        return;
    int const W = block->width, H = block->height;
    int x[4];
    for (int k = 0; k < 4; ++k)
        x[k] = RangeColumn(double(W) * Bound(range, k));
    AADrawLine(block, x[0], H - 1, x[1], 0, kRangeWhite);
    AADrawLine(block, x[1], 0, x[2], 0, kRangeWhite);
    AADrawLine(block, x[2], 0, x[3], H - 1, kRangeWhite);
    AADrawLine(block, x[0], H - 1, x[0], 0, kRangeYellow);
    AADrawLine(block, x[3], H - 1, x[3], 0, kRangeYellow);
    AADrawLine(block, x[1], H - 1, x[1], 0, kRangeCyan);
    AADrawLine(block, x[2], H - 1, x[2], 0, kRangeCyan);
}

void cParameterColorChannelRangeDefaultGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) {
        unsigned const l = RangeLevel(i, n);
        return RangeRgb(l, l, l);
    });
}

int cParameterColorChannelRangeDefaultGUI::FieldOf(void const* data) const
{
    // Works because the four field slots are consecutive, which makes the loop index the same k
    // that Bound and SetBound take.
    for (int k = 0; k < 4; ++k)
        if (IsGadget(mIds[kField0 + k], data))
            return k;
    return -1;
}

int cParameterColorChannelRangeDefaultGUI::SliderOf(void const* data) const
{
    for (int k = 0; k < 4; ++k)
        if (IsGadget(mIds[kSlider0 + k], data))
            return k;
    return -1;
}

// Acts only on the release of a gadget. The -1 for anything else lets callers go on to their own
// cases, so a handled message must answer 0 or more.
int cParameterColorChannelRangeDefaultGUI::BoxOrFieldMsg(HReq* req, int msg, void* data, double scale)
{
    if (msg != kAIMsgGadgetUp)
        return -1;
    if (IsGadget(mIds[kEnable], data)) {
        // The stored range is copied first, so edits left in the working copy are not written
        // along with the switched box.
        mWork = mTyped->Value();
        mWork.active = !mWork.active;
        mTyped->ValueGUI(mWork);
        ParameterChanged(cParameter::eValueChanged);
        return cParameterGUI::AIMsg(req, msg, data);
    }
    int const field = FieldOf(data);
    if (field < 0)
        return -1;
    // The working copy as it stands: a typed bound is set on it, not on the stored range.
    SetBound(mWork, field, AITextButtonReal(mReq, mIds[kField0 + field]) / scale);
    mTyped->ValueGUI(mWork);
    ParameterChanged(cParameter::eValueChanged);
    return 1;
}

// Runs a drag as press, track and release. The press loads the working copy and picks a bound into
// current, tracking changes and shows only the working copy, and the release stores it and sets
// current back to -1. The mini sliders follow the same pattern without current, since the gadget
// itself tells which bound is meant.
int cParameterColorChannelRangeDefaultGUI::RampMsg(HReq* req, int msg, void* data, double scale, int& current)
{
    int const field = FieldOf(data);
    int const slider = SliderOf(data);
    auto const* gadget = static_cast<AIGadgetMsg const*>(data);
    // Text validation concerns the characters of a field while it is edited; the number is taken
    // up later, on the field's release.
    if (msg == kAIMsgValidateText && field >= 0) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mIds[kPicture], data)) {
        double const w = mPictureWidth;
        if (msg == kAIMsgGadgetDown) {
            mWork = mTyped->Value();
            // An inactive range takes no bound, so current stays as it was and the later track and
            // release messages change nothing.
            if (mWork.active)
                current = NearestBound(mWork, gadget->x, mPictureWidth);
            return 1;
        }
        if (msg == kAIMsgGadgetTrack) {
            if (mWork.active && current != -1 && w > 0) {
                // The column is not limited here: one left or right of the picture gives the
                // setter a value below 0 or above 1.
                SetBound(mWork, current, gadget->x / w);
                RefreshGUI(mWork);
            }
            return cParameterGUI::AIMsg(req, msg, data);
        }
        if (msg == kAIMsgGadgetUp) {
            if (!mWork.active || current == -1)
                return 1;
            // The release position is applied once more, as it may differ from that of the last
            // track message.
            if (w > 0)
                SetBound(mWork, current, gadget->x / w);
            mTyped->ValueGUI(mWork);
            ParameterChanged(cParameter::eValueChanged);
            current = -1;
            return cParameterGUI::AIMsg(req, msg, data);
        }
    }
    if (int const handled = BoxOrFieldMsg(req, msg, data, scale); handled >= 0)
        return handled;
    if (slider >= 0) {
        if (msg == kAIMsgGadgetDown) {
            mWork = mTyped->Value();
            return cParameterGUI::AIMsg(req, msg, data);
        }
        if (msg == kAIMsgMiniSlider) {
            // One step is a hundredth of the full range whatever the field scale is, so a step of
            // 5 moves the bound by 0.05. Steps add up in the working copy, which is reloaded only
            // at the next press.
            SetBound(mWork, slider, Bound(mWork, slider) + gadget->step / 100.0);
            mTyped->AdjustValue(mWork);
            RefreshGUI(mWork);
            return 1;
        }
        // Reached for sliders because BoxOrFieldMsg answers -1 to a release that is neither the
        // box nor a field.
        if (msg == kAIMsgGadgetUp) {
            mTyped->AdjustValue(mWork);
            mTyped->ValueGUI(mWork);
            ParameterChanged(cParameter::eValueChanged);
            return 1;
        }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

int cParameterColorChannelRangeDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Static so that the chosen bound survives from press to release, which arrive in separate
    // calls. It is shared by the widgets that use this AIMsg, such as the red and green ramps.
    static int sgCurrent = -1;
    return RampMsg(req, msg, data, 255.0, sgCurrent);
}

// ---- the linear ramps

void cParameterColorChannelRangeRedGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) { return RangeRgb(RangeLevel(i, n), 0, 0); });
}

void cParameterColorChannelRangeGreenGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) { return RangeRgb(0, RangeLevel(i, n), 0); });
}

void cParameterColorChannelRangeBlueGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) { return RangeRgb(0, 0, RangeLevel(i, n)); });
}

void cParameterColorChannelRangeUGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) {
        // Red is held while green falls from 172 towards 86 and blue rises from 0. Halfway along,
        // the colour is 127, 129, 128, close to a neutral grey.
        return RangeRgb(127, unsigned(std::trunc(172.0 - double(i) * 86.0 / n)), RangeLevel(i, n));
    });
}

void cParameterColorChannelRangeVGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) {
        // Here blue is held, red rises from 0 and green falls from 218 towards 39. The middle
        // column gives 128, 128, 126.
        return RangeRgb(RangeLevel(i, n), unsigned(std::trunc(218.0 - double(i) * 179.0 / n)), 126);
    });
}

void cParameterColorChannelRangeSGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) {
        // Starts at the grey 128, 128, 128 and moves to pure red. As i stays below n, red stops at
        // 255 and cannot overflow the channel.
        unsigned const down = unsigned(std::trunc(128.0 - double(i) * 128.0 / n));
        return RangeRgb(unsigned(std::trunc(128.0 + double(i) * 128.0 / n)), down, down);
    });
}

// ---- hue

namespace {

// Takes the hue as a fraction of a turn, with saturation and lightness fixed so that only the hue
// varies along the ramp.
Pixel RangeHue(double h)
{
    double r = 0, g = 0, b = 0;
    HSL_to_RGB(h, 0.7, 0.5, &r, &g, &b);
    return RangeRgb(unsigned(std::trunc(255.0 * r)), unsigned(std::trunc(255.0 * g)), unsigned(std::trunc(255.0 * b)));
}

} // namespace

int cParameterColorChannelRangeHGUI::AIMsg(HReq* req, int msg, void* data)
{
    // A separate static from the default class's, so a drag on a hue ramp has its own chosen
    // bound.
    static int sgCurrent = -1;
    return RampMsg(req, msg, data, 359.0, sgCurrent);
}

void cParameterColorChannelRangeHGUI::DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range)
{
    cParameterColorChannelRangeDefaultGUI::DrawRangeCurves(block, range);
}

void cParameterColorChannelRangeHGUI::RefreshGUI(cColorChannelRange const& range)
{
    // Degrees here go with the 359 passed by AIMsg; changing one without the other would make a
    // typed number come back as a different one.
    RefreshFields(range, true);
}

void cParameterColorChannelRangeHGUI::DrawDegrad(RGBABlock* block, int x, int y, int w, int h)
{
    RangeRamp(block, x, y, w, h, [](int i, int n) { return RangeHue(double(i) / n); });
}

// ---- no line

void cParameterColorChannelRangeNoneGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    ctx.AddToY(0);
    RefreshGUI(mTyped->Value());
}

void cParameterColorChannelRangeNoneGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    ctx.AddToY(0);
}

int cParameterColorChannelRangeNoneGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Goes straight to the base class, past RampMsg, because there is no picture, box or field to
    // answer for.
    return cParameterGUI::AIMsg(req, msg, data);
}

// ---- the wheel

void cParameterColorChannelRangeHWheelGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const Y = ctx.Y();
    int const tab4 = ctx.Tab(4);
    cColorChannelRange const value = mTyped->Value();
    mIds[kEnable] = TakeId(ctx);
    AIAddCheckBox(req, mIds[kEnable], tab4, Y, "Enable", value.active ? 1 : 0);
    mPictureWidth = kWheel;
    mIds[kPicture] = TakeId(ctx);
    AIAddInvertButton(req, mIds[kPicture], ctx.Tab(1), Y + 9, kWheel, kWheel, "");
    if (RGBABlock* picture = AllocBlock(kWheel, kWheel))
        AIChangeButtonImage(req, mIds[kPicture], picture, 0);
    static char const* const kLabels[4] = {"Softness In", "Tolerance In", "Tolerance Out", "Softness Out"};
    for (int k = 0; k < 4; ++k) {
        mIds[kField0 + k] = TakeId(ctx);
        AIAddTextButton(req, mIds[kField0 + k], tab4, Y + 20 * (k + 1), 45, kLabels[k]);
    }
    mIds[kSeparator] = TakeId(ctx);
    AIAddVSeparator(req, mIds[kSeparator], ctx.Tab(5), Y, 102);
    int keys = Y + 60;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(102);
    RefreshGUI(mTyped->Value());
}

void cParameterColorChannelRangeHWheelGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mIds[kEnable], &mIds[kPicture], &mIds[kField0], &mIds[kField0 + 1], &mIds[kField0 + 2],
               &mIds[kField0 + 3], &mIds[kSeparator]},
              102);
}

void cParameterColorChannelRangeHWheelGUI::RefreshGUI(cColorChannelRange const& range)
{
    RefreshFields(range, true);
}

int cParameterColorChannelRangeHWheelGUI::AIMsg(HReq* req, int msg, void* data)
{
    int const field = FieldOf(data);
    if (msg == kAIMsgValidateText && field >= 0) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mIds[kPicture], data)) {
        if (msg == kAIMsgGadgetDown) {
            mWork = mTyped->Value();
            return mWork.active ? cParameterGUI::AIMsg(req, msg, data) : 1;
        }
        if (msg == kAIMsgGadgetTrack) {
            // The stored range is read again on each track message, so the turn by phi is applied
            // to the same starting bounds every time and does not build up during the drag.
            mWork = mTyped->Value();
            if (mWork.active) {
                auto const* gadget = static_cast<AIGadgetMsg const*>(data);
                // 40 is the centre of the 81-pixel picture. The rows are subtracted the other way
                // round because they grow downwards, while the angle needs up to be positive.
                int const dx = TruncInt(gadget->x - 40.0), dy = TruncInt(40.0 - gadget->y);
                double phi;
                // Handled apart to avoid dividing by zero; the centre itself counts as 90 degrees.
                if (dx == 0)
                    phi = dy >= 0 ? 90.0 : 270.0;
                else {
                    phi = std::atan(double(dy) / double(dx)) * 180.0 / M_PI;
                    // atan covers only the right half, from -90 to 90, so the left half is turned
                    // by 180 and a remaining negative angle by 360. A press at (30, 30) gives -45
                    // and then 135; one at (50, 50) gives -45 and then 315.
                    if (dx < 0)
                        phi += 180.0;
                    if (phi < 0)
                        phi += 360.0;
                }
                // Each bound becomes degrees, is turned by phi and goes back to a fraction. With
                // phi = 90 a bound of 0.5 becomes 269.5 / 360, about 0.749.
                for (int k = 3; k >= 0; --k)
                    SetBound(mWork, k, (359.0 * Bound(mWork, k) + phi) / 360.0);
                RefreshGUI(mWork);
            }
            return cParameterGUI::AIMsg(req, msg, data);
        }
        if (msg == kAIMsgGadgetUp)
            return cParameterGUI::AIMsg(req, msg, data);
    }
    if (int const handled = BoxOrFieldMsg(req, msg, data, 359.0); handled >= 0)
        return handled;
    return cParameterGUI::AIMsg(req, msg, data);
}

// Ignores the rectangle it is given, since the wheel fills the whole picture: centre 40, radius
// 36. The translucent grey goes over the wheel before DrawBlock adds the marks, so these keep
// their full colour.
void cParameterColorChannelRangeHWheelGUI::DrawDegrad(RGBABlock* block, int, int, int, int)
{
    if (!block || !block->pixels)
        return;
    int const c = kWheel / 2;
    FaitCone(block, c, c, c - 4);
    HRectBlockBlend(block, 0, 0, block->width - 1, block->height - 1, nPixel::Make(64, 32, 32, 32));
}

void cParameterColorChannelRangeHWheelGUI::DrawRangeCurves(RGBABlock* block, cColorChannelRange const& range)
{
    if (!block)
        return;
    int const R = kWheel / 2;
    int const cx = block->width / 2, cy = block->height / 2;
    // Subtracting from 360 makes bounds grow anticlockwise on a picture whose rows run downwards.
    // Bound 0 points right, 0.25 up and 0.5 left, which agrees with the mouse angle in AIMsg.
    auto angle = [](double b) { return (360.0 - 359.0 * b) * M_PI / 180.0; };
    auto spoke = [&](double b, Pixel colour) {
        double const a = angle(b);
        AADrawLine(block, cx, cy, cx + RangeColumn(std::cos(a) * (R - 3)), cy + RangeColumn(std::sin(a) * (R - 3)), colour);
    };
    spoke(range.toleranceIn, kRangeWhite);
    spoke(range.toleranceOut, kRangeWhite);
    spoke(range.softnessIn, kRangeBlack);
    spoke(range.softnessOut, kRangeBlack);
    // The arc's angles are half a turn on from those of the spokes.
    AADrawArc(block, cx, cy, R - 2, M_PI + angle(range.toleranceIn), M_PI + angle(range.toleranceOut), kRangeWhite);
}

// Repeats the walk of CircleCone without drawing, to learn how many values x takes in one eighth
// of the circle. The two loops must stay in step, since this count sizes the colour table that
// CircleCone indexes. Radius 36 gives 26; a negative radius gives 0.
int cParameterColorChannelRangeHWheelGUI::CircleSteps(int r)
{
    int x = 0, y = r, d = 3 - 2 * r, n = 0;
    while (y >= x) {
        ++n;
        if (d > 0) {
            d += 4 * x - 4 * y + 10;
            --y;
        } else {
            d += 4 * x + 6;
        }
        ++x;
    }
    return n;
}

void cParameterColorChannelRangeHWheelGUI::FaitCone(RGBABlock* block, int cx, int cy, int r)
{
    int const n = CircleSteps(r);
    if (n < 1)
        return;
    // Room for two full turns of 8 * n colours and one spare entry, so that reading can start part
    // way through a turn without wrapping the index.
    std::vector<Pixel> table(std::size_t(16 * n + 1), 0);
    // A turn is six colour ramps, and the division rounds down: n = 26 gives 34 entries each, 204
    // in place of 208. The seventh ramp, red to magenta again, fills the rest of the turn.
    int const L = 8 * n / 6;
    static Pixel const kStops[8] = {RangeRgb(255, 0, 0), RangeRgb(255, 0, 255), RangeRgb(0, 0, 255), RangeRgb(0, 255, 255),
                                    RangeRgb(0, 255, 0), RangeRgb(255, 255, 0), RangeRgb(255, 0, 0), RangeRgb(255, 0, 255)};
    for (int i = 0; i < 7; ++i)
        FaitDegrade(kStops[i], kStops[i + 1], L, table.data() + std::size_t(i) * std::size_t(L));
    // Must follow the ramps: it copies the finished first turn over the second, including what the
    // seventh ramp wrote past the first.
    std::copy(table.begin(), table.begin() + 8 * n, table.begin() + 8 * n);
    // Starting at 6 * n puts red, entry 8 * n of the table, on the spoke pointing right, where
    // bound 0 is drawn. The highest entry read is 14 * n, still inside the table.
    CircleCone(block, cx, cy, r, table.data() + 6 * n, n);
}

// Walks one eighth of the circle and mirrors each point into the other seven, drawing a spoke from
// the rim to the centre for each. The table runs clockwise from the top, n entries to an eighth,
// so t must hold at least 8 * n + 1 colours. Eighths walked towards their start index backwards (2
// * n - k), which makes the colours meet at the joins.
void cParameterColorChannelRangeHWheelGUI::CircleCone(RGBABlock* block, int cx, int cy, int r, Pixel* t, int n)
{
    int x = 0, y = r, d = 3 - 2 * r;
    auto spokes = [&]() {
        int const k = x;
        DrawCone(block, cx + x, cy - y, cx, cy, t[k]);
        DrawCone(block, cx + y, cy - x, cx, cy, t[2 * n - k]);
        DrawCone(block, cx + y, cy + x, cx, cy, t[2 * n + k]);
        DrawCone(block, cx + x, cy + y, cx, cy, t[4 * n - k]);
        DrawCone(block, cx - x, cy + y, cx, cy, t[4 * n + k]);
        DrawCone(block, cx - y, cy + x, cx, cy, t[6 * n - k]);
        DrawCone(block, cx - y, cy - x, cx, cy, t[6 * n + k]);
        DrawCone(block, cx - x, cy - y, cx, cy, t[8 * n - k]);
    };
    while (y >= x) {
        spokes();
        if (d > 0) {
            d += 4 * x - 4 * y + 10;
            --y;
            // On a diagonal step the same x is drawn again at the new y, adding a spoke between
            // this rim point and the next.
            spokes();
        } else {
            d += 4 * x + 6;
        }
        ++x;
    }
    // DrawCone leaves out its end point, so the centre is still unpainted after the spokes and is
    // set here.
    if (block && block->pixels && cx >= 0 && cy >= 0 && cx < block->width && cy < block->height)
        block->pixels[std::size_t(cy) * std::size_t(block->width) + std::size_t(cx)] = kRangeWhite;
}

void cParameterColorChannelRangeHWheelGUI::DrawCone(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    if (!block || !block->pixels)
        return;
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < block->width && y < block->height; };
    // With both ends inside the block, every pixel of the straight line between them is too, so
    // the loop writes without checking again.
    if (!inside(x1, y1) || !inside(x2, y2))
        return;
    int const dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int const sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int const steps = std::max(dx, dy);
    int x = x1, y = y1;
    // Bresenham's integer error term: each pass moves along x, y or both, whichever keeps nearest
    // to the ideal line. Exactly max(dx, dy) pixels are written, so a spoke from (40, 4) to (40,
    // 40) covers rows 4 to 39.
    int err = dx - dy;
    for (int i = 0; i < steps; ++i) {
        block->pixels[std::size_t(y) * std::size_t(block->width) + std::size_t(x)] = colour;
        int const e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// Reads the display style once, at creation, so p must not be null. The widget comes from new and
// is handed to the caller; a style without a case of its own gets the grey ramp.
cParameterColorChannelRangeDefaultGUI* NewColorRangeWidget(cGroupGUI* group, cParameterColorChannelRange* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayRangeRed:
        return new cParameterColorChannelRangeRedGUI(group, p);
    case cParameter::eDisplayRangeGreen:
        return new cParameterColorChannelRangeGreenGUI(group, p);
    case cParameter::eDisplayRangeBlue:
        return new cParameterColorChannelRangeBlueGUI(group, p);
    case cParameter::eDisplayRangeU:
        return new cParameterColorChannelRangeUGUI(group, p);
    case cParameter::eDisplayRangeV:
        return new cParameterColorChannelRangeVGUI(group, p);
    case cParameter::eDisplayRangeS:
        return new cParameterColorChannelRangeSGUI(group, p);
    case cParameter::eDisplayRangeH:
        return new cParameterColorChannelRangeHGUI(group, p);
    case cParameter::eDisplayRangeNone:
        return new cParameterColorChannelRangeNoneGUI(group, p);
    case cParameter::eDisplayRangeHWheel:
        return new cParameterColorChannelRangeHWheelGUI(group, p);
    default:
        return new cParameterColorChannelRangeDefaultGUI(group, p);
    }
}

} // namespace nFilterStack
