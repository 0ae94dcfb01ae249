/*
 * Puts a record button and a check box on one 40-unit row and keeps both in step with a stroke
 * parameter. Show adds the widgets and remembers the requester that later calls need. A click in
 * AIMsg acts on the filter or the parameter first and then runs ParameterChanged, which reads the
 * state back, so the widgets show what the parameter holds and not what was clicked.
 */
#include "filterstack/gui/strokegui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

namespace nFilterStack {

cParameterStrokeDefaultGUI::cParameterStrokeDefaultGUI(cGroupGUI* group, cParameterStroke* parameter)
    : cParameterGUI(group, parameter), mTyped(parameter)
{
}

void cParameterStrokeDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    cWString const& help = mParameter->HelpString();
    mRecord = TakeId(ctx);
    AIAddStatButton(req, mRecord, ctx.Tab(3), ctx.Y() + 2, 181, 0, Local(25722));
    AISetButtonInfo(req, mRecord, help);
    mCheckBox = TakeId(ctx);
    AIAddCheckBox(req, mCheckBox, ctx.Tab(4), ctx.Y() + 22, Local(25723), 0);
    AISetButtonInfo(req, mCheckBox, help);
    // Show adds the button with its not-recording text whatever the parameter holds, so the real
    // state is set here. Both ids and mReq have to be in place before this call.
    ParameterChanged(cParameter::eValueChanged);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 40);
    ctx.AddToY(40);
}

void cParameterStrokeDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mRecord, &mCheckBox, &mSeparator}, 40);
    mReq = nullptr;
}

int cParameterStrokeDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mRecord, data)) {
        // With no filter there is nothing to start, but the click still counts as handled.
        if (cFilter* filter = mParameter->Filter())
            filter->StartStroke();
        ParameterChanged(cParameter::eValueChanged);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mCheckBox, data)) {
        // The new flag is the opposite of the parameter's, not a state read from the box.
        mTyped->PreserveTime(!mTyped->PreserveTime());
        ParameterChanged(cParameter::eValueChanged);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterStrokeDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason)
{
    if (!mReq)
        return;
    bool const recording = mTyped->Value();
    if (mRecord != -1) {
        AIChangeStatButton(mReq, mRecord, recording ? 1 : 0);
        AIChangeButtonName(mReq, mRecord, Local(recording ? 25724 : 25722));
    }
    if (mCheckBox != -1)
        AIChangeCheckBox(mReq, mCheckBox, mTyped->PreserveTime() ? 1 : 0);
}

} // namespace nFilterStack
