/*
 * Shows a choice among child parameters as a popup, a strip of tabs or a check box, with the
 * chosen child's widget below. The shared base builds the child widgets and asks ChildToShow which
 * one to lay out; the derived classes draw the header and turn its messages into a new value.
 * After a change they refresh the preview and ask the owner to redraw, which swaps the child on
 * show. Gadget identifiers are -1 while the header is hidden, and notices that arrive then leave
 * the gadgets alone.
 */
#include "filterstack/gui/groupenumgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"

namespace nFilterStack {

// ---- shared

cGroupEnumWidget::cGroupEnumWidget(cGroupGUI* owner, cParameterGroupEnum* parameter)
    : cGroupWidget(owner, parameter)
{
    // The derived constructors set the disclosed state and register for notices after this, so no
    // notice comes through before the children exist.
    BuildAllParameters(parameter->Parameters());
}

int cGroupEnumWidget::ChildToShow()
{
    // The value picks a parameter and is used here as a widget index too, so both lists must keep
    // the same order. A value outside the children gives -1, and the header then stands alone.
    int const value = mTyped->Value();
    return value >= 0 && value < Children().Count() ? value : -1;
}

void cGroupEnumWidget::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    ShowSelf(ctx);
    // ChildToShow is asked only while the group is disclosed, and after ShowSelf, which has just
    // refreshed that flag from the parameter.
    ShowOneChild(ctx, Disclosed() ? ChildToShow() : -1);
}

void cGroupEnumWidget::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideOneChild(ctx);
}

// ---- popup

cParameterGUIGroupEnum::cParameterGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter, bool header)
    : cGroupEnumWidget(owner, parameter), mHeader(header)
{
    Disclosed(parameter->Disclosed(), false);
    ListenToParameter();
}

void cParameterGUIGroupEnum::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(mTyped->Disclosed(), false);
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    cWString const& help = mTyped->HelpString();
    // Without mHeader only the arrow is left out. Its identifier stays -1, which RemoveHeaderIds
    // skips when the row is hidden.
    if (mHeader) {
        mDisclosure = TakeId(ctx);
        AIAddFlatButton(req, mDisclosure, ctx.Tab(0), y, 21, 16, "");
        AIChangeButtonImage(req, mDisclosure, nHierarchicalGUI::GetDisclosureArrow(Disclosed()), 0);
        AISetButtonInfo(req, mDisclosure, help);
    }
    mName = TakeId(ctx);
    AIAddFlatButton(req, mName, ctx.Tab(1), y, ctx.Tab(3) - ctx.Tab(1) - 1, 0, "");
    AISetButtonName(req, mName, 2, mTyped->Name());
    AISetButtonInfo(req, mName, help);
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), y, ctx.Tab(5) - ctx.Tab(3) - 2, 0, "");
    AISetButtonInfo(req, mPopup, help);
    // The popup is created without text and gets its label here, once mPopup holds a valid
    // identifier.
    EnumChanged();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterGUIGroupEnum::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mDisclosure, &mName, &mPopup, &mSeparator});
    ctx.AddToY(20);
}

void cParameterGUIGroupEnum::EnumChanged()
{
    if (mPopup == -1)
        return;
    cParameter const* current = mTyped->CurrentParameter();
    AISetButtonName(mReq, mPopup, 1, current ? current->Name() : cWString(L"<NONE>"));
}

PopTool* cParameterGUIGroupEnum::BuildMenu(int& initial) const
{
    initial = 0;
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    int const value = mTyped->Value();
    for (int i = 0; i < mTyped->ParameterCount(); ++i) {
        cParameter* child = mTyped->Parameter(i);
        // The type is tested before the cast, since Displayed belongs to groups. Skipped children
        // still count in the numbering: if the middle one of three is not displayed, the lines
        // answer 1 and 3, and Choose turns 3 into value 2.
        if (child->Type() != cParameter::eGroup || !static_cast<cParameterGroup*>(child)->Displayed())
            continue;
        if (i == value)
            initial = i;
        pop->AddLine(child->Name(), i + 1, kPopNotPath | (i == value ? kPopChecked : 0), nullptr);
    }
    return pop;
}

void cParameterGUIGroupEnum::Choose(int answer)
{
    // Valid answers start at 1, so 0 and negative answers change nothing.
    if (answer < 1 || answer > mTyped->ParameterCount())
        return;
    mTyped->ValueGUI(answer - 1);
    ParameterChanged(cParameter::eValueChanged);
    mTyped->Disclosed(true);
    Disclosed(true, false);
    // ParameterChanged asked for a redraw before the group was opened; this one follows the new
    // disclosed state, so the chosen child appears even if the group was closed.
    if (mOwner)
        mOwner->Redraw();
}

int cParameterGUIGroupEnum::AIMsgSelf(HReq*, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        int initial = 0;
        if (PopTool* pop = BuildMenu(initial)) {
            int const answer = AIOpenPopup(pop->GetPop(), initial);
            FreePopTool(pop);
            Choose(answer);
        }
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mDisclosure, data)) {
        ToggleDisclosure(mDisclosure);
        return 1;
    }
    return 0;
}

void cParameterGUIGroupEnum::ParameterChanged(cParameter::eUpdateGUIReason)
{
    // The preview and the owner are refreshed even while the header is hidden; only the popup
    // label depends on the gadget.
    RedrawPreview();
    EnumChanged();
    if (mOwner)
        mOwner->Redraw();
}

// ---- tabs

cParameterTabsGUIGroupEnum::cParameterTabsGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter)
    : cGroupEnumWidget(owner, parameter)
{
    Disclosed(true, false);
    ListenToParameter();
}

int cParameterTabsGUIGroupEnum::ChildToShow()
{
    int const shown = cGroupEnumWidget::ChildToShow();
    // An empty group has nothing to fall back to and keeps -1. Otherwise a stray value is
    // replaced: with 3 children and value 5, the parameter is set to 0 and the first child is
    // shown.
    if (shown >= 0 || Children().Count() == 0)
        return shown;
    // Corrected inside the layout walk: the notice must not lay the panel out again.
    mCorrecting = true;
    mTyped->Value(0);
    mCorrecting = false;
    return 0;
}

void cParameterTabsGUIGroupEnum::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    // A tab strip has no arrow to open it again, so the parameter's own flag is not consulted
    // here.
    Disclosed(true, false);
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    int const width = ctx.Tab(6) - ctx.Tab(1);
    cArray<cWString> titles;
    // Every child gets a tab, with no filter as in the popup, so a tab's index is the parameter's
    // value without any offset.
    for (int i = 0; i < mTyped->ParameterCount(); ++i)
        titles.Append(mTyped->Parameter(i)->Name());
    mTabs = TakeId(ctx);
    AIAddTabs(req, mTabs, ctx.Tab(1), y + 1, width - 2, 0, 0, titles);
    AISetButtonInfo(req, mTabs, mTyped->HelpString());
    mHSeparator = TakeId(ctx);
    AIAddHSeparator(req, mHSeparator, ctx.Tab(1), y + 20, width - 1, "");
    int const value = mTyped->Value();
    // ShowSelf runs before ChildToShow corrects a stray value, so the strip selects tab 0 by
    // itself and agrees with the child shown afterwards.
    AIChangeTabs(req, mTabs, value >= 0 && value < titles.Count() ? value : 0);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 23);
    ctx.AddToY(23);
}

void cParameterTabsGUIGroupEnum::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mTabs, &mHSeparator, &mSeparator});
    // The strip is 23 high, not 20 as the other headers, and must match the step in ShowSelf.
    ctx.AddToY(23);
}

int cParameterTabsGUIGroupEnum::AIMsgSelf(HReq*, int msg, void* data)
{
    if (msg != kAIMsgTab || !IsGadget(mTabs, data))
        return 0;
    int const index = static_cast<AIIndexMsg const*>(data)->index;
    // Clicking the current tab or an index outside the list counts as handled but changes nothing,
    // which saves a preview and a layout.
    if (index == mTyped->Value() || index < 0 || index >= mTyped->ParameterCount())
        return 1;
    mTyped->ValueGUI(index);
    ParameterChanged(cParameter::eValueChanged);
    mTyped->Disclosed(true);
    Disclosed(true, false);
    if (mOwner)
        mOwner->Redraw();
    return 1;
}

void cParameterTabsGUIGroupEnum::ParameterChanged(cParameter::eUpdateGUIReason)
{
    RedrawPreview();
    // During the correction in ChildToShow the walk is already placing gadgets, so only the
    // preview is refreshed.
    if (mCorrecting)
        return;
    if (mOwner)
        mOwner->Redraw();
    if (mTabs != -1)
        AIChangeTabs(mReq, mTabs, mTyped->Value());
}

// ---- check box

cParameterCheckBoxGUIGroupEnum::cParameterCheckBoxGUIGroupEnum(cGroupGUI* owner, cParameterGroupEnum* parameter)
    : cGroupEnumWidget(owner, parameter)
{
    Disclosed(true, false);
    ListenToParameter();
}

void cParameterCheckBoxGUIGroupEnum::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(true, false);
    HReq* req = mReq = ctx.Req();
    mCheckBox = TakeId(ctx);
    // Any value other than 0 shows as ticked, while ChildToShow still uses the exact value as the
    // index.
    AIAddCheckBox(req, mCheckBox, ctx.Tab(4), ctx.Y() + 2, mTyped->Name(), mTyped->Value() != 0 ? 1 : 0);
    AISetButtonInfo(req, mCheckBox, mTyped->HelpString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterCheckBoxGUIGroupEnum::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mCheckBox, &mSeparator});
    ctx.AddToY(20);
}

int cParameterCheckBoxGUIGroupEnum::AIMsgSelf(HReq*, int msg, void* data)
{
    if (msg != kAIMsgGadgetUp || !IsGadget(mCheckBox, data))
        return 0;
    // A click moves between 0 and 1 only; from a value of 3 it goes to 0, and the next click gives
    // 1.
    mTyped->Value(mTyped->Value() == 0 ? 1 : 0);
    AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() != 0 ? 1 : 0);
    ParameterChanged(cParameter::eValueChanged);
    // ParameterChanged updates the preview and the box but not the layout, so the click itself
    // asks for the redraw that swaps the child.
    if (mOwner)
        mOwner->Redraw();
    return 1;
}

void cParameterCheckBoxGUIGroupEnum::ParameterChanged(cParameter::eUpdateGUIReason)
{
    RedrawPreview();
    if (mCheckBox != -1)
        AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() != 0 ? 1 : 0);
}

} // namespace nFilterStack
