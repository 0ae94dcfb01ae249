/*
 * Keeps the child widgets of a group in step with a list of parameters and passes key button calls
 * on to the group's own parameter. The requester is remembered when the key buttons are added,
 * because later messages and updates come without a context.
 */
#include "filterstack/gui/groupgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/parameter.h"

namespace nFilterStack {

cGroupGUI::cGroupGUI(nHierarchicalGUI::cGUIGroup* parent, cParameter* parameter)
    : cGUIDisclosable(parent), mParameter(parameter)
{
}

void cGroupGUI::BuildAllParameters(cArrayPtr<cParameter> const& parameters)
{
    for (int i = 0; i < parameters.Count(); ++i)
        BuildParameter(parameters[i]);
}

void cGroupGUI::BuildParameter(cParameter* parameter)
{
    if (nHierarchicalGUI::cGUILine* widget = NewParameterWidget(this, parameter))
        AddChild(widget, false);
}

void cGroupGUI::RemoveAllParameters()
{
    // The list shrinks with each removal, so the first child is taken until none is left.
    while (Children().Count() > 0)
        RemoveParameter(Children()[0]);
}

void cGroupGUI::RemoveParameter(nHierarchicalGUI::cGUILine* line)
{
    // A line that is not a child is left alone and not deleted.
    if (!line || Children().Position(line) < 0)
        return;
    RemoveChild(line, false);
    delete line;
}

int cGroupGUI::AIKeyNavMsg(HReq*, int msg, void* data)
{
    return mKeys.Message(mKeyReq, msg, data, mParameter);
}

void cGroupGUI::AddKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y)
{
    mKeyReq = ctx.Req();
    mKeys.Add(mKeyReq, ctx, y, mParameter);
}

void cGroupGUI::RemoveKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int&)
{
    mKeys.Remove(ctx.Req(), ctx);
    mKeyReq = nullptr;
}

void cGroupGUI::UpdateKeyNavButtons()
{
    mKeys.Update(mKeyReq, mParameter);
}

} // namespace nFilterStack
