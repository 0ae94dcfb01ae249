/*
 * Draws the header rows of plain groups and answers clicks on their arrow and switch, and also
 * holds the two header helpers. Each constructor builds the child widgets, sets the disclosed
 * state and registers for notices last. ShowSelf copies the disclosed flag from the parameter,
 * which therefore decides over the widget's own flag at every layout. ShowSelf and HideSelf move
 * the context by the same height.
 */
#include "filterstack/gui/groupwidgets.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"

namespace nFilterStack {

void RemoveHeaderIds(HReq* req, std::initializer_list<int*> ids)
{
    for (int* id : ids) {
        // Without a requester nothing can be removed, but the identifier is still cleared so that
        // it is not used again.
        if (*id != -1 && req)
            AIRemoveButton(req, *id);
        *id = -1;
    }
}

int AddDisclosureButton(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int x, int y, bool disclosed)
{
    int const id = TakeId(ctx);
    AIAddFlatButton(req, id, x, y, 21, 16, "");
    AIChangeButtonImage(req, id, nHierarchicalGUI::GetDisclosureArrow(disclosed), 0);
    return id;
}

// ---- with a header

cParameterGUIGroup::cParameterGUIGroup(cGroupGUI* owner, cParameterGroup* parameter)
    : cGroupWidget(owner, parameter)
{
    BuildAllParameters(parameter->Parameters());
    Disclosed(parameter->Disclosed(), false);
    ListenToParameter();
}

void cParameterGUIGroup::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(mTyped->Disclosed(), false);
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    // The arrow moves 4 to the right for each level, so at level 2 it sits 8 past the first tab;
    // the name stays at its own tab.
    mDisclosure = AddDisclosureButton(req, ctx, ctx.Tab(0) + 4 * ctx.Level(), y, Disclosed());
    mName = TakeId(ctx);
    AIAddFlatButton(req, mName, ctx.Tab(1), y, ctx.Tab(4) - ctx.Tab(1) - 5, 0, "");
    AISetButtonName(req, mName, 1, mTyped->Name());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 20);
    ctx.AddToY(20);
}

void cParameterGUIGroup::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mDisclosure, &mName, &mSeparator});
    ctx.AddToY(20);
}

int cParameterGUIGroup::AIMsgSelf(HReq*, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mDisclosure, data)) {
        ToggleDisclosure(mDisclosure);
        return 1;
    }
    return 0;
}

// ---- without a header

cParameterGUIGroupNoHeader::cParameterGUIGroupNoHeader(cGroupGUI* owner, cParameterGroup* parameter)
    : cGroupWidget(owner, parameter)
{
    BuildAllParameters(parameter->Parameters());
    // This is only the starting state: ShowSelf replaces it with the parameter's flag. With no
    // arrow here, a user cannot change that flag from this widget.
    Disclosed(true, false);
    ListenToParameter();
}

// No identifier is taken and the context does not move, so the children start where the header
// would have been; HideSelf is empty to match.
void cParameterGUIGroupNoHeader::ShowSelf(nHierarchicalGUI::cGUIContext&)
{
    Disclosed(mTyped->Disclosed(), false);
}

// ---- with a switch

cParameterGUIGroupBool::cParameterGUIGroupBool(cGroupGUI* owner, cParameterGroupBool* parameter)
    : cGroupWidget(owner, parameter)
{
    BuildAllParameters(parameter->Parameters());
    Disclosed(parameter->Disclosed(), false);
    ListenToParameter();
}

void cParameterGUIGroupBool::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(mTyped->Disclosed(), false);
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    mDisclosure = AddDisclosureButton(req, ctx, ctx.Tab(0), y, Disclosed());
    AISetButtonInfo(req, mDisclosure, mTyped->HelpString());
    mCheckBox = TakeId(ctx);
    AIAddCheckBox(req, mCheckBox, ctx.Tab(1), y, "", mTyped->Value() ? 1 : 0);
    AISetButtonName(req, mCheckBox, 8, mTyped->Name());
    AISetButtonInfo(req, mCheckBox, mTyped->HelpString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterGUIGroupBool::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mDisclosure, &mCheckBox, &mSeparator});
    ctx.AddToY(20);
}

int cParameterGUIGroupBool::AIMsgSelf(HReq*, int msg, void* data)
{
    // The arrow and the switch both act on release, so all other messages are turned away first.
    if (msg != kAIMsgGadgetUp)
        return 0;
    if (IsGadget(mDisclosure, data)) {
        ToggleDisclosure(mDisclosure);
        return 1;
    }
    if (IsGadget(mCheckBox, data)) {
        // The box is set from the value read back, not from the click, so it shows what the
        // parameter really holds. Switching leaves the disclosed state as it is.
        mTyped->ValueGUI(!mTyped->Value());
        AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() ? 1 : 0);
        RedrawPreview();
        return 1;
    }
    return 0;
}

void cParameterGUIGroupBool::ParameterChanged(cParameter::eUpdateGUIReason)
{
    // Only the box follows a notice; the preview is redrawn by the click handler. While the header
    // is hidden nothing is needed, since ShowSelf reads the value again.
    if (mCheckBox != -1)
        AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() ? 1 : 0);
}

} // namespace nFilterStack
