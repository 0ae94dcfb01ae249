/*
 * Draws the two colour widgets and turns what is done to them into parameter values. Show creates
 * the gadgets and keeps their ids, and AIMsg compares messages with those ids to decide what to
 * do. Values go out through ValueGUI and come back through ParameterChanged, which repaints the
 * swatch and, with alpha, the field. The pick callbacks touch only a cPickRecord and the swatch,
 * so a pick writes the parameter at most once, after AIPickColor has returned.
 */
#include "filterstack/gui/colorgui.h"

#include "core/printf.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/backdrop.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/pickcolor.h"
#include "requester/textfilters.h"

#include <algorithm>

namespace nFilterStack {

namespace {

constexpr int kSwatchWidth = 74;
constexpr int kImageWidth = 73;
constexpr int kImageHeight = 16;

// What a pick hands its callback: where the swatch is and the last colour seen.
struct cPickRecord {
    HReq* req;
    int swatch;
    // Starts as the stored value, so a pick that succeeds without a callback writes back what was
    // there.
    Pixel last;
};

// Fills the swatch's image with a colour (over the checkerboard when asked) and shows it.
void PaintSwatch(HReq* req, int swatch, Pixel colour, bool checkerboard)
{
    RGBABlock* image = AIGetButtonImage(req, swatch, 0);
    if (!image)
        return;
    if (checkerboard)
        cParameterColorAlphaDefaultGUI::DrawSwatch(image, colour);
    else
        image->Fill(colour);
    AIRefreshButton(req, swatch);
}

int FPickColor(void* data, Pixel colour, int)
{
    auto* pick = static_cast<cPickRecord*>(data);
    PaintSwatch(pick->req, pick->swatch, colour, false);
    pick->last = colour;
    return 1;
}

int FPickColorAlpha(void* data, Pixel colour, int)
{
    auto* pick = static_cast<cPickRecord*>(data);
    PaintSwatch(pick->req, pick->swatch, colour, true);
    pick->last = colour;
    return 1;
}

// The swatch: a toggle named by the parameter on its left, with its image.
int AddSwatch(HReq* req, nHierarchicalGUI::cGUIContext& ctx, cParameter const* p, int y)
{
    int const id = TakeId(ctx);
    AIAddStatButton(req, id, ctx.Tab(4), y, kSwatchWidth, 0, "");
    AISetButtonName(req, id, 4, p->Name());
    AISetButtonInfo(req, id, p->HelpString());
    // The block is attached without a colour: both Show methods call PaintSwatch straight after to
    // fill it.
    AIChangeButtonImage(req, id, AllocBlock(kImageWidth, kImageHeight), 0);
    return id;
}

// Takes a long long so that the slider can add its step without overflowing an int before the
// value is clamped.
int Clamp255(long long v)
{
    return int(std::clamp(v, 0LL, 255LL));
}

} // namespace

// ---- colour

cParameterColorDefaultGUI::cParameterColorDefaultGUI(cGroupGUI* group, cParameterColor* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

void cParameterColorDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int y = ctx.Y() + 2;
    mSwatch = AddSwatch(req, ctx, mParameter, y);
    PaintSwatch(req, mSwatch, mTyped->Value(), false);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterColorDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // The 20 equals the height Show adds with AddToY; the two have to change together.
    HideSlots(ctx, {&mSpare1, &mSpare2, &mSwatch, &mSeparator}, 20);
}

int cParameterColorDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mSwatch, data)) {
        // The record lives on the stack and is read again after the call, when last holds the
        // colour of the latest callback.
        cPickRecord pick{mReq, mSwatch, mTyped->Value()};
        if (AIPickColor(FPickColor, &pick))
            mTyped->ValueGUI(pick.last);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mSpare2, data))
        return 1;
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterColorDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mSwatch != -1 && mReq)
        PaintSwatch(mReq, mSwatch, mTyped->Value(), false);
}

// ---- colour with alpha

cParameterColorAlphaDefaultGUI::cParameterColorAlphaDefaultGUI(cGroupGUI* group, cParameterColorAlpha* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

// Clips rather than scales: alpha 100 with (200, 50, 100) shows as (100, 50, 100). Only the
// display is clipped; the stored value keeps its channels, so raising the alpha again brings the
// full colour back.
Pixel cParameterColorAlphaDefaultGUI::Shown(Pixel value)
{
    unsigned const a = nPixel::Alpha(value);
    return nPixel::Make(a, std::min(nPixel::Red(value), a), std::min(nPixel::Green(value), a),
                        std::min(nPixel::Blue(value), a));
}

void cParameterColorAlphaDefaultGUI::DrawSwatch(RGBABlock* image, Pixel colour)
{
    // Fill overwrites the whole image, so it has to come before the checkerboard is laid behind
    // the colour.
    image->Fill(colour);
    FillCheckboardBehind(image, nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 255, 255), 4);
}

void cParameterColorAlphaDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    cWString const& help = mParameter->HelpString();
    int const tab4 = ctx.Tab(4);
    int y = ctx.Y() + 2;
    mSwatch = AddSwatch(req, ctx, mParameter, y);
    PaintSwatch(req, mSwatch, Shown(mTyped->Value()), true);
    y = ctx.Y() + 22;
    mLabel = TakeId(ctx);
    AIAddFlatButton(req, mLabel, tab4 - 150, y, 150, 0, "");
    AISetButtonName(req, mLabel, 2, Local(25808));
    AISetButtonInfo(req, mLabel, help);
    mField = TakeId(ctx);
    AIAddTextButton(req, mField, tab4, y, 52, "");
    AISetButtonInfo(req, mField, help);
    ShowAlpha(int(nPixel::Alpha(mTyped->Value())));
    mSlider = TakeId(ctx);
    AIAddMiniSlider(req, mSlider, tab4 + 55, y, "");
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 40);
    int keys = ctx.Y() + 12;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(40);
}

void cParameterColorAlphaDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mSpare1, &mSpare2, &mSwatch, &mLabel, &mField, &mSlider, &mSeparator}, 40);
}

void cParameterColorAlphaDefaultGUI::ShowAlpha(int alpha)
{
    if (mField != -1)
        AISetTextButton(mReq, mField, cPrintf(L"%d", alpha));
}

int cParameterColorAlphaDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Running alpha of a slider drag, kept between messages. It is static, so shared by all
    // widgets of this class; the gadget-down message reloads it from the parameter before steps
    // are added.
    static int sValue = 0;
    // Reads the parameter at the time of the call and swaps only the alpha, leaving the unclipped
    // red, green and blue as stored.
    auto const withAlpha = [this](int alpha) {
        Pixel const v = mTyped->Value();
        return nPixel::Make(unsigned(alpha), nPixel::Red(v), nPixel::Green(v), nPixel::Blue(v));
    };
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        AITextFilterIntegerPositif(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mSlider, data)) {
        if (msg == kAIMsgGadgetDown) {
            sValue = int(nPixel::Alpha(mTyped->Value()));
            return 1;
        }
        if (msg == kAIMsgMiniSlider) {
            // Clamped at each step, so overshoot is not remembered: 250 with +10 gives 255, and a
            // following -10 gives 245. The parameter is untouched until the gadget-up message.
            sValue = Clamp255((long long)sValue + static_cast<AIGadgetMsg*>(data)->step);
            ShowAlpha(sValue);
            return 1;
        }
        if (msg == kAIMsgGadgetUp) {
            sValue = Clamp255(sValue);
            ShowAlpha(sValue);
            mTyped->ValueGUI(withAlpha(sValue));
            return 1;
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mSwatch, data)) {
        cPickRecord pick{mReq, mSwatch, mTyped->Value()};
        if (AIPickColor(FPickColorAlpha, &pick)) {
            Pixel const c = pick.last;
            // Alpha comes from the parameter and the rest from the pick; whatever alpha the picked
            // pixel has is dropped.
            mTyped->ValueGUI(
                nPixel::Make(nPixel::Alpha(mTyped->Value()), nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c)));
        }
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mSpare2, data))
        return 1;
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        // A typed 300 becomes 255, and ShowAlpha puts the clamped number back in the field before
        // it is stored.
        int const n = Clamp255(AIGetTextButton(mReq, mField).ToInt());
        ShowAlpha(n);
        mTyped->ValueGUI(withAlpha(n));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterColorAlphaDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mSwatch != -1 && mReq)
        PaintSwatch(mReq, mSwatch, Shown(mTyped->Value()), true);
    // Needs no guard here, since ShowAlpha checks the field itself.
    ShowAlpha(int(nPixel::Alpha(mTyped->Value())));
}

} // namespace nFilterStack
