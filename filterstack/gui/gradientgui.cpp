/*
 * Draws a parameter's gradient into a swatch button and opens an editor on it. The editor gets a
 * pointer to the parameter's own gradient, so its callbacks find the new colours already in place;
 * they redraw the swatch and pass the value through ValueGUI. The swatch's image is allocated in
 * Show and reused by every later GradientUpdate.
 */
#include "filterstack/gui/gradientgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/backdrop.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

#include <algorithm>

namespace nFilterStack {

cParameterGradientDefaultGUI::cParameterGradientDefaultGUI(cGroupGUI* group, cParameterGradient* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

void cParameterGradientDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y, ctx.Tab(3) - ctx.Tab(1) - 1);
    mSwatch = TakeId(ctx);
    AIAddInvertButton(req, mSwatch, ctx.Tab(3), y, mSwatchWidth, mSwatchHeight, "");
    AIChangeButtonImage(req, mSwatch, AllocBlock(mSwatchWidth, mSwatchHeight), 0);
    AISetButtonInfo(req, mSwatch, mParameter->HelpString());
    // The button needs its image first, because GradientUpdate draws into that and returns early
    // without one.
    GradientUpdate(mTyped->ValuePtr());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterGradientDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mSwatch, &mSeparator}, 20);
}

void cParameterGradientDefaultGUI::GradientUpdate(cGradient* gradient)
{
    if (!mReq || !gradient)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mSwatch, 0);
    if (!image || !image->pixels || image->width < 1)
        return;
    image->Fill(nPixel::Make(255, 255, 255, 255));
    Pixel* first = image->pixels;
    std::size_t const w = std::size_t(image->width);
    // The gradient varies only along x, so one row is sampled and then copied down. In a swatch
    // 181 wide, row 3 starts at pixel 543.
    gradient->SampleGradients(nullptr, first, image->width);
    for (int row = 1; row < image->height; ++row)
        std::copy(first, first + w, first + w * std::size_t(row));
    // This comes last because it fills in behind the pixels already drawn, so the gradient's
    // see-through parts show the pattern.
    FillCheckboardBehind(image, nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 255, 255), 4);
    AIRefreshButton(mReq, mSwatch);
}

int cParameterGradientDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mSwatch, data)) {
        mEditor.Open(mTyped->ValuePtr(), cFunctor0(this, &cParameterGradientDefaultGUI::GradientModified),
                     cFunctor0(this, &cParameterGradientDefaultGUI::GradientChanged),
                     cFunctor0(this, &cParameterGradientDefaultGUI::GradientClosed));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterGradientDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    // Changes can arrive before Show has made a swatch.
    if (mSwatch != -1)
        GradientUpdate(mTyped->ValuePtr());
}

void cParameterGradientDefaultGUI::GradientModified()
{
    if (mSwatch != -1)
        GradientUpdate(mTyped->ValuePtr());
    // The gradient was edited in place, so this assigns the parameter its own value; the point is
    // to send the edit through ValueGUI.
    mTyped->ValueGUI(mTyped->Value());
}

void cParameterGradientDefaultGUI::GradientChanged()
{
    mTyped->ValueGUI(mTyped->Value());
    // Goes further than GradientModified: it also runs the base class's handling of a changed
    // value, and the swatch is redrawn on the way.
    ParameterChanged(cParameter::eValueChanged);
}

void cParameterGradientDefaultGUI::GradientClosed()
{
    // The last state is written back before the editor is deleted, and only if there is an editor.
    if (mEditor.Get())
        mTyped->ValueGUI(mTyped->Value());
    mEditor.Delete();
}

} // namespace nFilterStack
