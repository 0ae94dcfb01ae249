/*
 * Provides four ways to show a parameter on the panel: a check box for a switch, and a popup menu,
 * push buttons or icon buttons for an action's list of entries. In the three lists the position of
 * a name is also the position of its value, so separators keep their index although they cannot be
 * chosen. A message is first matched to an entry, then that entry's value goes to the parameter
 * through ValueGUI; messages that match nothing go on to cParameterGUI.
 */
#include "filterstack/gui/boolactiongui.h"

#include "core/mbstring.h"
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
#include <vector>

namespace nFilterStack {

namespace {

// The entries that have a value and a name.
int EntryCount(cParameterAction const* p)
{
    // The two lists may differ in length; the shorter one decides, so an index below this count is
    // valid in both.
    return std::min(p->Values().Count(), p->Names().Count());
}

bool IsMarker(cWString const& name, wchar_t const* marker)
{
    return Compare(name, marker) == 0;
}

// The entry whose button acted; -1 for none.
int EntryOf(cArray<int> const& ids, int count, void const* data)
{
    for (int i = 0; i < std::min(count, ids.Count()); ++i)
        if (IsGadget(ids[i], data))
            return i;
    return -1;
}

} // namespace

// ---- switch

void cParameterBoolDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int y = ctx.Y() + 2;
    mCheckBox = TakeId(ctx);
    AIAddCheckBox(req, mCheckBox, ctx.Tab(4), y, mParameter->Name(), mTyped->Value() ? 1 : 0);
    AISetButtonInfo(req, mCheckBox, mParameter->HelpString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterBoolDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mSpare, &mCheckBox, &mSeparator}, 20);
}

int cParameterBoolDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mCheckBox, data)) {
        mTyped->ValueGUI(!mTyped->Value());
        // Reads the value back after setting it, so the box shows what the parameter now holds,
        // not what was asked for.
        AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() ? 1 : 0);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterBoolDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mCheckBox != -1)
        AIChangeCheckBox(mReq, mCheckBox, mTyped->Value() ? 1 : 0);
}

// ---- menu

void cParameterActionMenuGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), ctx.Y() + 2, 181, 0, "");
    AISetButtonName(req, mPopup, 1, mParameter->Name());
    AISetButtonInfo(req, mPopup, mParameter->HelpString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterActionMenuGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mPopup, &mSeparator}, 20);
}

PopTool* cParameterActionMenuGUI::BuildMenu() const
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    // The title has answer 0, which Choose rejects along with everything else below 10.
    pop->AddLine(mParameter->Name(), 0, kPopDisabled | kPopNotPath, nullptr);
    pop->AddSeparator();
    cArray<cWString> const& names = mTyped->Names();
    for (int i = 0; i < EntryCount(mTyped); ++i) {
        // A marker uses up its index. With the names "A", "-", "B", the last line gets answer 12
        // and leads back to Values()[2].
        if (IsMarker(names[i], L"-") || IsMarker(names[i], L"/"))
            pop->AddSeparator();
        else
            pop->AddLine(names[i], i + 10, kPopNotPath, nullptr);
    }
    return pop;
}

void cParameterActionMenuGUI::Choose(int answer)
{
    // Undoes the offset of 10 from BuildMenu. An answer outside the entries changes nothing.
    int const entry = answer - 10;
    if (entry < 0 || entry >= EntryCount(mTyped))
        return;
    mTyped->ValueGUI(mTyped->Values()[entry]);
    ParameterChanged(cParameter::eValueChanged);
}

int cParameterActionMenuGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        if (PopTool* pop = BuildMenu()) {
            int const answer = AIOpenPopup(pop->GetPop(), 0);
            // The menu built here belongs to this method and is freed whatever was picked; only
            // the number is needed afterwards.
            FreePopTool(pop);
            Choose(answer);
        }
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

// ---- push buttons

void cParameterActionButtonsGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y();
    int const tab3 = ctx.Tab(3);
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y + 4, tab3 - ctx.Tab(1) - 1);
    AddSpreadButtons(req, ctx, tab3, ctx.Tab(5) - tab3 - 1, y + 3, 18, mTyped->Names(), EntryCount(mTyped),
                     mButtons);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), y, 25);
    ctx.AddToY(23);
}

void cParameterActionButtonsGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideListLine(ctx, mLabel, mButtons, mSeparator, 23);
}

int cParameterActionButtonsGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp) {
        int const entry = EntryOf(mButtons, EntryCount(mTyped), data);
        if (entry >= 0) {
            mTyped->ValueGUI(mTyped->Values()[entry]);
            // Writes the button names again, so a name list that changed during ValueGUI shows at
            // once.
            ParameterChanged(cParameter::eValueChanged);
            return 1;
        }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterActionButtonsGUI::ParameterChanged(cParameter::eUpdateGUIReason)
{
    // The name list may have grown or shrunk since Show created the buttons, so only positions
    // present in both are touched.
    int const n = std::min(mButtons.Count(), mTyped->Names().Count());
    for (int i = 0; i < n; ++i)
        AISetButtonName(mReq, mButtons[i], 0, mTyped->Names()[i]);
}

// ---- icons

void cParameterActionIconsGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const top = ctx.Y();
    int const tab3 = ctx.Tab(3);
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), top + 4, tab3 - ctx.Tab(1) - 1);
    cArray<cWString> const& names = mTyped->Names();
    cArrayPtr<RGBABlock> const& icons = mTyped->Icons();
    int const n = EntryCount(mTyped);
    // First pass: adds up the width of each row so that the second can centre it. An icon counts
    // 20, "-" a gap of 8, and "/" opens a new row. Starting with one row keeps rows[0] valid when
    // there are no entries.
    std::vector<int> rows(1, 0);
    for (int i = 0; i < n; ++i) {
        if (IsMarker(names[i], L"/"))
            rows.push_back(0);
        else
            rows.back() += IsMarker(names[i], L"-") ? 8 : 20;
    }
    int const w = ctx.Tab(5) - tab3;
    std::size_t row = 0;
    // Centres the first row. Three icons and one gap take 68, so in a width of 180 the row starts
    // 56 to the right of tab3.
    int x = tab3 + (w - rows[0]) / 2;
    int y = top + 3;
    for (int i = 0; i < n; ++i) {
        // One slot per entry, markers included, so that EntryOf returns an index that fits
        // Values(). Writing to mButtons[i] below relies on the list being empty when Show begins.
        mButtons.Append(-1);
        if (IsMarker(names[i], L"/")) {
            ++row;
            x = tab3 + (w - rows[row]) / 2;
            y += 25;
        } else if (IsMarker(names[i], L"-")) {
            x += 8;
        } else {
            int const id = TakeId(ctx);
            AIAddActionButton(req, id, x, y, 20, 20, "");
            mButtons[i] = id;
            // The button gets a copy, and the parameter keeps its own icon. An entry without an
            // icon still gets a button, with its name as the help text.
            if (icons.Count() > 0 && i < icons.Count() && icons[i])
                if (RGBABlock* copy = icons[i]->Duplicate())
                    AIChangeButtonImage(req, id, copy, 0);
            AISetButtonInfo(req, id, names[i]);
            x += 20;
        }
    }
    // Kept in a member because Hide has to give back the same height: two rows make 50, and the
    // names could differ by then.
    mHeight = 25 * int(rows.size());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), top, mHeight);
    ctx.AddToY(mHeight);
}

void cParameterActionIconsGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideListLine(ctx, mLabel, mButtons, mSeparator, mHeight);
}

int cParameterActionIconsGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp) {
        int const entry = EntryOf(mButtons, EntryCount(mTyped), data);
        if (entry >= 0) {
            mTyped->ValueGUI(mTyped->Values()[entry]);
            return 1;
        }
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

} // namespace nFilterStack
