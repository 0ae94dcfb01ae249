/*
 * Shows two small lines of the parameter list: a horizontal rule, and a toggle for a yes/no value.
 * Each Show takes gadget ids and moves the context down by a fixed height, which the matching Hide
 * must repeat. For the toggle, clicks and outside changes both end in ParameterChanged, which sets
 * the button from the parameter, so the button holds no state of its own.
 */
#include "filterstack/gui/previewpanelgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

namespace nFilterStack {

// ---- separator

cParameterSeparatorDefaultGUI::cParameterSeparatorDefaultGUI(cGroupGUI* group, cParameterSeparator* parameter)
    : cParameterGUI(group, parameter)
{
}

void cParameterSeparatorDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    mRule = TakeId(ctx);
    AIAddHSeparator(req, mRule, 0, ctx.Y() + 2, 400, "");
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 5);
    // These 5 units must match the height given to HideSlots.
    ctx.AddToY(5);
}

void cParameterSeparatorDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mRule, &mSeparator}, 5);
}

// ---- preview panel toggle

cParameterPreviewPanelDefaultGUI::cParameterPreviewPanelDefaultGUI(cGroupGUI* group,
                                                                   cParameterPreviewPanel* parameter)
    : cParameterGUI(group, parameter), mTyped(parameter)
{
}

void cParameterPreviewPanelDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    mToggle = TakeId(ctx);
    AIAddStatButton(req, mToggle, ctx.Tab(3) - 10, ctx.Y() + 2, 123, 0, Local(25845));
    AISetButtonInfo(req, mToggle, mParameter->HelpString());
    // Sets the initial state. It must come after mReq and mToggle are filled, since
    // ParameterChanged does nothing without them.
    ParameterChanged(cParameter::eValueChanged);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterPreviewPanelDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mToggle, &mSeparator}, 20);
    mReq = nullptr;
}

int cParameterPreviewPanelDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mToggle, data)) {
        // The value is flipped before the refresh, which reads it back from the parameter.
        mTyped->Value(!mTyped->Value());
        ParameterChanged(cParameter::eValueChanged);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterPreviewPanelDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason)
{
    if (mReq && mToggle != -1)
        AIChangeStatButton(mReq, mToggle, mTyped->Value() ? 1 : 0);
}

} // namespace nFilterStack
