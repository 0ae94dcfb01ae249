/*
 * Shows a curve as a small picture and connects it to a curve editor. The editor works directly on
 * the parameter's curve and reports back through three callbacks, which pass the value to ValueGUI
 * and, where needed, redraw.
 */
#include "filterstack/gui/profilegui.h"

#include "filterstack/gui/curvepicture.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

namespace nFilterStack {

cParameterProfileDefaultGUI::cParameterProfileDefaultGUI(cGroupGUI* group, cParameterProfile* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

void cParameterProfileDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y + 27, ctx.Tab(4) - ctx.Tab(1) - 1);
    mPicture = TakeId(ctx);
    AIAddInvertButton(req, mPicture, ctx.Tab(4), y + 2, mPictureWidth, mPictureHeight, "");
    AISetButtonInfo(req, mPicture, mParameter->HelpString());
    // The button needs its image block, 73 by 73 for a 74 by 74 button, before ProfileUpdate,
    // which fetches that image and draws into it.
    AIChangeButtonImage(req, mPicture, AllocBlock(mPictureWidth - 1, mPictureHeight - 1), 0);
    ProfileUpdate(mTyped->ValuePtr());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 78);
    ctx.AddToY(78);
}

void cParameterProfileDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mPicture, &mSeparator}, 78);
}

// Does not check mPicture itself, so callers must make sure the picture button exists.
void cParameterProfileDefaultGUI::ProfileUpdate(cProfile* profile)
{
    if (!mReq || !profile)
        return;
    DrawCurvePicture(AIGetButtonImage(mReq, mPicture, 0), *profile);
    AIRefreshButton(mReq, mPicture);
}

int cParameterProfileDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mPicture, data)) {
        mEditor.Open(mTyped->ValuePtr(), cFunctor0(this, &cParameterProfileDefaultGUI::ProfileModified),
                     cFunctor0(this, &cParameterProfileDefaultGUI::ProfileChanged),
                     cFunctor0(this, &cParameterProfileDefaultGUI::ProfileClosed));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterProfileDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mPicture != -1)
        ProfileUpdate(mTyped->ValuePtr());
    // An open editor shows the same curve, so it has to be redrawn as well.
    if (mEditor.Get())
        mEditor.Get()->RedrawProfile();
}

void cParameterProfileDefaultGUI::ProfileModified()
{
    if (mPicture != -1)
        ProfileUpdate(mTyped->ValuePtr());
    // The curve has already been changed in place, so the parameter is handed its own current
    // value.
    mTyped->ValueGUI(mTyped->Value());
}

void cParameterProfileDefaultGUI::ProfileChanged()
{
    mTyped->ValueGUI(mTyped->Value());
    // Unlike ProfileModified, this goes through ParameterChanged and so redraws the editor too.
    ParameterChanged(cParameter::eValueChanged);
}

void cParameterProfileDefaultGUI::ProfileClosed()
{
    // The value is passed on once more while the editor still exists; only then is the editor
    // deleted.
    if (mEditor.Get())
        mTyped->ValueGUI(mTyped->Value());
    mEditor.Delete();
}

} // namespace nFilterStack
