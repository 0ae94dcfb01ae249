/*
 * Connects a widget to its parameter and gives the widgets their common hiding and key button
 * handling. The parameter calls ParameterChanged from construction until destruction, whether or
 * not the line is shown.
 */
#include "filterstack/gui/parametergui.h"

#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"

namespace nFilterStack {

cParameterGUI::cParameterGUI(cGroupGUI* group, cParameter* parameter)
    : cGUILine(group), mGroup(group), mParameter(parameter)
{
    if (mParameter)
        mParameter->SetUpdateGUICB(
            cFunctor1<cParameter::eUpdateGUIReason>(this, &cParameterGUI::ParameterChanged));
}

// Though declared pure, the destructor needs this body because derived destructors call it.
// Resetting the callback keeps the parameter from calling a deleted widget.
cParameterGUI::~cParameterGUI()
{
    if (mParameter)
        mParameter->ResetUpdateGUICB();
}

int cParameterGUI::AIMsg(HReq*, int msg, void* data)
{
    return mKeys.Message(mReq, msg, data, mParameter);
}

void cParameterGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    UpdateKeyNavButtons();
    // A change of keys alone skips the preview redraw.
    if (reason != cParameter::eKeysChanged && mGroup)
        mGroup->RedrawPreview();
}

void cParameterGUI::HideSlots(nHierarchicalGUI::cGUIContext& ctx, std::initializer_list<int*> slots, int height)
{
    mReq = ctx.Req();
    for (int* id : slots)
        RemoveSlot(mReq, *id, ctx);
    int y = ctx.Y();
    RemoveKeyNavButtons(ctx, y);
    ctx.AddToY(height);
}

void cParameterGUI::HideListLine(nHierarchicalGUI::cGUIContext& ctx, int& label, cArray<int>& buttons,
                                 int& separator, int height)
{
    mReq = ctx.Req();
    RemoveSlot(mReq, label, ctx);
    RemoveSlots(mReq, buttons, ctx);
    RemoveSlot(mReq, separator, ctx);
    ctx.AddToY(height);
}

void cParameterGUI::AddKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y)
{
    // RemoveKeyNavButtons must make the same test, or hiding would advance the id counter for
    // three buttons that were not added.
    if (!mParameter || mParameter->IsStatic())
        return;
    mKeys.Add(mReq, ctx, y, mParameter);
}

void cParameterGUI::RemoveKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int&)
{
    if (!mParameter || mParameter->IsStatic())
        return;
    mKeys.Remove(mReq, ctx);
}

void cParameterGUI::UpdateKeyNavButtons()
{
    mKeys.Update(mReq, mParameter);
}

} // namespace nFilterStack
