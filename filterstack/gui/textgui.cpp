/*
 * Carries a string between its parameter and one text field. Show fills the field, a gadget-up in
 * AIMsg hands the field's text to ValueGUI, and ParameterChanged puts the parameter's text back
 * into the field.
 */
#include "filterstack/gui/textgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"

namespace nFilterStack {

void cParameterWStringDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    mField = TakeId(ctx);
    AIAddTextButton(req, mField, ctx.Tab(3), ctx.Y() + 2, 181, mParameter->Name());
    AISetTextButton(req, mField, mTyped->Value());
    AISetButtonInfo(req, mField, mParameter->HelpString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterWStringDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // The same 20 that Show passes to AddToY; the two have to change together.
    HideSlots(ctx, {&mField, &mSeparator}, 20);
}

int cParameterWStringDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        mTyped->ValueGUI(AIGetTextButton(mReq, mField));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterWStringDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    // mField is -1 until Show takes an id, so a notice that comes earlier skips the field.
    if (mField != -1)
        AISetTextButton(mReq, mField, mTyped->Value());
}

} // namespace nFilterStack
