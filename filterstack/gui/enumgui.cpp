#include "filterstack/gui/enumgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <algorithm>

namespace nFilterStack {

namespace {

int EntryCountOf(cParameterEnumA const* p)
{
    return std::min(p->Values().Count(), p->Names().Count());
}

} // namespace

// ---- popup

void cParameterEnumDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(0), y, ctx.Tab(3) - ctx.Tab(0) - 1);
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), y, 181, 0, "");
    AISetButtonInfo(req, mPopup, mParameter->HelpString());
    EnumChanged();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterEnumDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mPopup, &mSeparator}, 20);
}

void cParameterEnumDefaultGUI::EnumChanged()
{
    if (mPopup == -1)
        return;
    cWString name(L"*****");
    int const value = mTyped->ValueGUI();
    for (int i = 0; i < EntryCountOf(mTyped); ++i)
        if (mTyped->Values()[i] == value) {
            name = mTyped->Names()[i];
            break;
        }
    AISetButtonName(mReq, mPopup, 1, name);
}

PopTool* cParameterEnumDefaultGUI::BuildMenu(int& current) const
{
    current = -1;
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    int const value = mTyped->ValueGUI();
    for (int i = 0; i < EntryCountOf(mTyped); ++i) {
        bool const on = mTyped->Values()[i] == value;
        if (on && current < 0)
            current = i;
        pop->AddLine(mTyped->Names()[i], mTyped->Values()[i], (on ? kPopChecked : 0) | kPopNotPath, nullptr);
    }
    return pop;
}

void cParameterEnumDefaultGUI::Choose(int answer)
{
    if (answer < 0)
        return;
    mTyped->ValueGUI(answer);
    ParameterChanged(cParameter::eValueChanged);
}

int cParameterEnumDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        int current = -1;
        if (PopTool* pop = BuildMenu(current)) {
            int const answer = AIOpenPopup(pop->GetPop(), current);
            FreePopTool(pop);
            Choose(answer);
        }
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterEnumDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    EnumChanged();
}

// ---- toggles

int cParameterEnumTogglesGUI::EntryCount() const
{
    return EntryCountOf(mTyped);
}

void cParameterEnumTogglesGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideListLine(ctx, mLabel, mButtons, mSeparator, 25);
}

void cParameterEnumTogglesGUI::EnumChanged()
{
    for (int i = 0; i < mButtons.Count(); ++i)
        if (mButtons[i] != -1)
            AIChangeStatButton(mReq, mButtons[i], 0);
    int const value = mTyped->ValueGUI();
    int const m = std::min(mTyped->Values().Count(), mButtons.Count());
    for (int i = 0; i < m; ++i)
        if (mButtons[i] != -1 && mTyped->Values()[i] == value) {
            AIChangeStatButton(mReq, mButtons[i], 1);
            break;
        }
}

int cParameterEnumTogglesGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp) {
        int const m = std::min(mTyped->Values().Count(), mButtons.Count());
        for (int i = 0; i < m; ++i)
            if (IsGadget(mButtons[i], data)) {
                mTyped->ValueGUI(mTyped->Values()[i]);
                ParameterChanged(cParameter::eValueChanged);
                return 1;
            }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterEnumTogglesGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    EnumChanged();
}

void cParameterEnumButtonsGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    int const tab3 = ctx.Tab(3);
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y + 4, tab3 - ctx.Tab(1) - 1);
    AddSpreadButtons(req, ctx, tab3, ctx.Tab(5) - tab3, y + 3, 20, mTyped->Names(), EntryCount(), mButtons);
    EnumChanged();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 25);
    ctx.AddToY(25);
}

void cParameterEnumIconsGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    int const tab3 = ctx.Tab(3);
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y + 4, tab3 - ctx.Tab(1) - 1);
    int const n = EntryCount();
    cArrayPtr<RGBABlock> const& icons = mTyped->Icons();
    int x = tab3 + (ctx.Tab(5) - tab3 - 24 * n) / 2;
    for (int i = 0; i < n; ++i, x += 24) {
        int const id = TakeId(ctx);
        AIAddStatButton(req, id, x, y + 3, 20, 20, "");
        mButtons.Append(id);
        if (i < icons.Count() && icons[i])
            if (RGBABlock* copy = icons[i]->Duplicate())
                AIChangeButtonImage(req, id, copy, 0);
        AISetButtonInfo(req, id, mTyped->Names()[i]);
    }
    EnumChanged();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 25);
    ctx.AddToY(25);
}

} // namespace nFilterStack
