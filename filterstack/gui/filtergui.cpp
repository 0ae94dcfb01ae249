/*
 * Builds one filter's band in the panel and turns presses on its gadgets into changes of the
 * filter. ShowSelf adds the sub-requester and pushes it on the context, ShowFinish gives it its
 * final height and pops it, and HideSelf and HideFinish undo this in the same two stages. The
 * gadget ids in mIds tie the halves together: ShowSelf fills them, AIMsgSelf compares incoming
 * messages with them, and -1 marks a gadget that is not there. State such as open, active or
 * wrapped is kept in the filter, so the band can be rebuilt from it. The curve editor works on the
 * filter's own profile and reports back through callbacks.
 */
#include "filterstack/gui/filtergui.h"

#include "colour/curves/profileeditor.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/binregistry.h"
#include "filterstack/filter.h"
#include "filterstack/filterbinable.h"
#include "filterstack/gui/arrows.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/ownededitor.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/parameter.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqbutton.h"
#include "requester/reqpos.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace nFilterStack {

double cFilterGUI::sY = 0.0;

namespace {

constexpr int kHeaderRow = 4;
constexpr int kSecondRow = 24;
// The rename request: the name and its terminator.
constexpr int kNameBytes = 512;

// Clamps so that the result still fits eight bits: 100 becomes 140, while 230 becomes 255 and not
// 270.
unsigned Lighter(unsigned channel)
{
    return std::min(channel + 40u, 255u);
}

} // namespace

cFilterGUI::cFilterGUI(cFilter* filter, nHierarchicalGUI::cGUIGroup* parent)
    : cGroupGUI(parent, nullptr), mFilter(filter)
{
    BuildAllParameters(filter->Parameters());
    Disclosed(filter->Disclosed(), false);
    filter->TimeChangedCB(cFunctor1<double>(this, &cFilterGUI::TimeChanged));
}

cFilterGUI::~cFilterGUI()
{
    // If the filter outlives this line, its next time change would call a deleted object, so an
    // empty callback replaces ours. The filter itself must still exist at this point.
    mFilter->TimeChangedCB(cFunctor1<double>());
    DeleteOwnedEditor(mEditor);
}

cStackGUI* cFilterGUI::Panel() const
{
    // Null when the parent is not a stack panel, so callers test the result before using it.
    return dynamic_cast<cStackGUI*>(Parent());
}

void cFilterGUI::SetBackground()
{
    // A hidden line has no band to paint. Selected may still be called then, because ShowSelf
    // paints again from mSelected.
    if (!mSub)
        return;
    Pixel colour = AIGUIColor()->mGadgetDefaultInvert;
    if (mSelected)
        colour = nPixel::Make(nPixel::Alpha(colour), Lighter(nPixel::Red(colour)), Lighter(nPixel::Green(colour)),
                              Lighter(nPixel::Blue(colour)));
    mSub->background = colour;
    mSub->RedrawBG();
    mSub->RedrawButtons();
}

void cFilterGUI::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(mFilter->Disclosed(), false);
    int const y0 = ctx.Y();
    HReq* list = ctx.Req();
    int width = 0;
    AIGetReqSize(list, &width, nullptr);
    mIds.req = TakeId(ctx);
    // The height of 1000 is provisional: the real one is known only in ShowFinish, once the
    // widgets below the header have been laid out.
    mSub = AIAddReqButton(list, mIds.req, 0, y0, width, 1000, cStackGUI::AIMessage);
    mLineY = y0;
    ctx.Push(mSub);
    SetBackground();
    HReq* sub = mSub;
    bool const hasParameters = mFilter->ParameterCount() > 0;
    bool const open = Disclosed();

    mIds.topSeparator = TakeId(ctx);
    AIAddHSeparator(sub, mIds.topSeparator, 0, 0, 400, "");
    // A filter without parameters gets neither arrow nor presets. Their ids stay -1.
    if (hasParameters) {
        mIds.disclosure = TakeId(ctx);
        AIAddFlatButton(sub, mIds.disclosure, ctx.Tab(0), kHeaderRow, 21, 16, "");
        AIChangeButtonImage(sub, mIds.disclosure, nHierarchicalGUI::GetDisclosureArrow(open), 0);
        AISetButtonInfo(sub, mIds.disclosure, Local(25920));
    }
    mIds.active = TakeId(ctx);
    AIAddCheckBox(sub, mIds.active, ctx.Tab(1), kHeaderRow, "", mFilter->Active() ? 1 : 0);
    AISetButtonInfo(sub, mIds.active, Local(25921));
    mIds.name = TakeId(ctx);
    AIAddFlatButton(sub, mIds.name, ctx.Tab(2), kHeaderRow, ctx.Tab(4) - ctx.Tab(2) - 5, 0, "");
    AISetButtonName(sub, mIds.name, 1, mFilter->UserName());
    AISetButtonInfo(sub, mIds.name, mFilter->Name());
    mIds.menu = TakeId(ctx);
    AIAddFlatButton(sub, mIds.menu, ctx.Tab(4) + 50, kHeaderRow, 20, 0, "");
    AIChangeButtonImage(sub, mIds.menu, GetBlockFromMenuImage(&ImagePopUp), 0);
    AISetButtonInfo(sub, mIds.menu, Local(25922));
    if (hasParameters) {
        mIds.presets = TakeId(ctx);
        AIAddPopupButton(sub, mIds.presets, ctx.Tab(6) + 2, kHeaderRow, 51, 0, Local(25768));
        AISetButtonInfo(sub, mIds.presets, Local(25923));
    }
    int header = kClosedHeight;
    if (open) {
        mIds.wrapper = TakeId(ctx);
        AIAddCheckBox(sub, mIds.wrapper, ctx.Tab(3), kSecondRow, Local(25795), mFilter->TimeWrapperOn() ? 1 : 0);
        AISetButtonInfo(sub, mIds.wrapper, Local(25910));
        // The id is taken even while the wrapper is off. The switch can be turned on later from
        // AIMsgSelf, where there is no context to take an id from, so AddCurveButton relies on
        // this id and on the stored position.
        mIds.curveReserved = TakeId(ctx);
        mCurveX = ctx.Tab(3);
        mCurveY = kSecondRow;
        if (mFilter->TimeWrapperOn())
            AddCurveButton();
        header = kOpenHeight;
    }
    mIds.bottomSeparator = TakeId(ctx);
    // The separators follow the header's height: closed (25) puts the line at y 23 and makes the
    // vertical one 24 high, open (45) gives 43 and 44.
    AIAddHSeparator(sub, mIds.bottomSeparator, 0, header - 2, 400, "");
    mIds.separator = TakeId(ctx);
    AIAddVSeparator(sub, mIds.separator, ctx.Tab(5), 0, header - 1);
    ctx.AddToY(header);
}

void cFilterGUI::AddCurveButton()
{
    // The reserved id is -1 while the line is closed, so the button is added only to an open line.
    if (!mSub || mIds.curveReserved == -1)
        return;
    mIds.curve = mIds.curveReserved;
    AIAddInvertButton(mSub, mIds.curve, mCurveX + 23, mCurveY, mCurveWidth, 17, "");
    // The image has to be in place, and mIds.curve set, before WrapperProfileUpdate runs, since
    // that draws into the button's own image and returns early without it.
    AIChangeButtonImage(mSub, mIds.curve, AllocBlock(mCurveWidth - 1, 16), 0);
    AISetButtonInfo(mSub, mIds.curve, Local(25911));
    WrapperProfileUpdate();
}

void cFilterGUI::ShowFinish(nHierarchicalGUI::cGUIContext& ctx)
{
    // Y counts inside the band here, so it is the band's full height and must be read before Pop.
    // An open header of 45 with two widgets of 20 gives 85. The same height is then added to the
    // outer context, which puts the next line below this one.
    int const h = ctx.Y();
    int x = 0, y = 0, w = 0;
    AIGetReqPos(mSub, &x, &y);
    AIGetReqSize(mSub, &w, nullptr);
    AIResizeReq(mSub, 0, y, w, h);
    ctx.Pop();
    AIResizeButton(ctx.Req(), mIds.req, w, h);
    ctx.AddToY(h);
}

void cFilterGUI::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    // Only the gadgets inside the band go here. The band stays until HideFinish, because the
    // context keeps pointing at it until the Pop there.
    ctx.Push(mSub);
    HReq* sub = mSub;
    for (int* id : {&mIds.topSeparator, &mIds.disclosure, &mIds.active, &mIds.name, &mIds.menu, &mIds.presets,
                    &mIds.wrapper, &mIds.curve, &mIds.separator, &mIds.bottomSeparator}) {
        if (*id != -1 && sub)
            AIRemoveButton(sub, *id);
        *id = -1;
    }
    // This is a reserved number and not a gadget, so it is reset without a removal; mIds.curve
    // covers the button itself.
    mIds.curveReserved = -1;
    ctx.AddToY(kClosedHeight);
}

void cFilterGUI::HideFinish(nHierarchicalGUI::cGUIContext& ctx)
{
    int const h = ctx.Y();
    ctx.Pop();
    ctx.AddToY(h);
    // With mSub null, SetBackground, AddCurveButton and WrapperProfileUpdate do nothing until the
    // next ShowSelf.
    mSub = nullptr;
    if (mIds.req != -1)
        AIRemoveButton(ctx.Req(), mIds.req);
    mIds.req = -1;
}

void cFilterGUI::Selected(bool selected)
{
    mSelected = selected;
    mFilter->Selected(selected);
    // The selected line lends its keys to the stack, and deselecting puts the stack's fake keys
    // back. When the selection moves between lines, the old one must therefore be deselected
    // first, or the stack would end up with the fake keys.
    if (cStack* stack = mFilter->Stack())
        stack->ChangeKeyList(selected ? mFilter->Keys() : stack->FakeKeys());
    SetBackground();
}

void cFilterGUI::RedrawPreview()
{
    mFilter->RedrawPreview();
    if (cStackGUI* panel = Panel())
        panel->RedrawPreview();
}

// ---- messages

int cFilterGUI::AIMsgSelf(HReq* req, int msg, void* data)
{
    cStackGUI* panel = Panel();
    // A press on the band's background selects the line but still returns 0, unlike the gadget
    // cases below, which return 1 once handled.
    if (msg == kAIMsgButtonDown) {
        if (req && req == mSub && panel)
            panel->SelectFilter(this);
        return 0;
    }
    if (!data || (msg != kAIMsgGadgetDown && msg != kAIMsgGadgetUp && msg != kAIMsgGadgetTrack))
        return 0;
    auto const* m = static_cast<AIGadgetMsg const*>(data);
    int const x = int(m->x);
    // The message counts y within the band, while the panel's drag calls get it in the list area:
    // a press at 12 in a line that starts at 90 is passed on as 102.
    int const y = mLineY + int(m->y);
    if (IsGadget(mIds.name, data)) {
        if (!panel)
            return 1;
        // A selected line starts its drag on the press. An unselected one only notes the height in
        // sY and starts the drag when the pointer is tracked. On release, an unselected line whose
        // y equals sY counts as clicked and gets selected: press at 12, release at 12. Any other
        // release ends the drag.
        if (msg == kAIMsgGadgetDown) {
            if (mSelected)
                panel->StartDragFilter(this, x, y);
            else
                sY = m->y;
        } else if (msg == kAIMsgGadgetTrack) {
            if (!mSelected)
                panel->StartDragFilter(this, x, y);
            panel->DragFilter(this, x, y);
        } else if (m->y == sY && !mSelected) {
            panel->SelectFilter(this);
            panel->InstallMeta(mFilter->InstallMeta());
        } else {
            panel->StopDragFilter(this, x, y);
        }
        return 1;
    }
    if (msg == kAIMsgGadgetDown && IsGadget(mIds.menu, data)) {
        if (PopTool* pop = BuildMenu()) {
            int const answer = AIOpenPopup(pop->GetPop(), 0);
            FreePopTool(pop);
            ManageMenu(answer); // may delete this line
        }
        // Returns without touching a member, since DeleteFilter may have destroyed this object by
        // now.
        return 1;
    }
    // The gadgets below act on release only. Name and menu, handled above, also need the press.
    if (msg != kAIMsgGadgetUp)
        return 0;
    if (IsGadget(mIds.disclosure, data)) {
        bool const open = !mFilter->Disclosed();
        // The filter has to be told as well as the group: ShowSelf reads the state back from the
        // filter, and an old value there would undo the toggle at the next show.
        mFilter->Disclosed(open);
        AIChangeButtonImage(mSub, mIds.disclosure, nHierarchicalGUI::GetDisclosureArrow(open), 0);
        Disclosed(open, true);
        return 1;
    }
    if (IsGadget(mIds.active, data)) {
        mFilter->Active(!mFilter->Active());
        AIChangeCheckBox(mSub, mIds.active, mFilter->Active() ? 1 : 0);
        if (panel)
            panel->RedrawPreview();
        return 1;
    }
    if (IsGadget(mIds.presets, data)) {
        cBin* bin = cBinRegistry::Locate(mFilter->BinAUID());
        cBinPopupGUI presets(bin, cFunctor1<cBinable*>(this, &cFilterGUI::ActivateBinable),
                             cFunctor0r<cBinable*>(this, &cFilterGUI::GetBinable), mFilter->CBBrowseObjects(),
                             Local(25791));
        presets.OpenPopup(nullptr, mFilter);
        return 1;
    }
    if (IsGadget(mIds.wrapper, data)) {
        mFilter->TimeWrapperOn(!mFilter->TimeWrapperOn());
        AIChangeCheckBox(mSub, mIds.wrapper, mFilter->TimeWrapperOn() ? 1 : 0);
        if (mFilter->TimeWrapperOn()) {
            AddCurveButton();
        } else if (mIds.curve != -1) {
            AIRemoveButton(mSub, mIds.curve);
            // Only the live id is cleared. The reserved one stays, so the switch can bring the
            // button back without a new layout.
            mIds.curve = -1;
        }
        RedrawPreview();
        return 1;
    }
    if (IsGadget(mIds.curve, data)) {
        // One editor per line: a second press reopens the existing one, and ProfileClosed clears
        // the pointer so that a later press builds a new one.
        if (mEditor) {
            mEditor->OpenEditProfile();
        } else {
            mEditor = new cPanelProfileEditor(&mFilter->TimeWrapperProfile());
            mEditor->SetModifiedCB(cFunctor0(this, &cFilterGUI::ProfileModified));
            mEditor->SetChangedCB(cFunctor0(this, &cFilterGUI::ProfileChanged));
            mEditor->SetClosedCB(cFunctor0(this, &cFilterGUI::ProfileClosed));
        }
        return 1;
    }
    return 0;
}

// ---- filter menu

PopTool* cFilterGUI::BuildMenu() const
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    bool const hasParameters = mFilter->ParameterCount() > 0;
    // The first line shows the filter's current name, and choosing it starts the rename.
    pop->AddLine(mFilter->UserName(), kRename, kPopNotPath, nullptr);
    pop->AddSeparator();
    if (hasParameters) {
        pop->AddLine(GetLocalString(25765), kKeyAll, kPopNotPath, nullptr);
        pop->AddLine(GetLocalString(25766), kDeleteKeys, kPopNotPath, nullptr);
        pop->AddSeparator();
        pop->AddLine(GetLocalString(25888), kReset, kPopNotPath, nullptr);
    }
    pop->AddLine(GetLocalString(25826), kDuplicate, kPopNotPath, nullptr);
    pop->AddSeparator();
    pop->AddLine(GetLocalString(25827), kDelete, kPopNotPath, nullptr);
    return pop;
}

void cFilterGUI::Rename()
{
    char text[kNameBytes] = {};
    cMBString const name(mFilter->UserName());
    // strncpy writes no terminator when the source fills the count. Copying at most 511 bytes into
    // the zeroed buffer keeps the last byte 0.
    std::strncpy(text, name.Chars(), kNameBytes - 1);
    // Any answer but 0 leaves the name as it was.
    if (HTextRequest(GetLocalString(25767), text, kNameBytes) != 0)
        return;
    mFilter->UserName(cWString(text, cWString::eDefault));
    if (mSub && mIds.name != -1)
        AISetButtonName(mSub, mIds.name, 1, mFilter->UserName());
}

void cFilterGUI::ManageMenu(int id)
{
    cStackGUI* panel = Panel();
    switch (id) {
    case kRename:
        Rename();
        break;
    case kKeyAll:
        for (int i = 0; i < mFilter->ParameterCount(); ++i) {
            cParameter* p = mFilter->Parameter(i);
            // Skips a static parameter unless it is a group; a group gets the call even when it is
            // static.
            if (!p->IsStatic() || p->IsGroup())
                p->CreateKey();
        }
        break;
    case kDeleteKeys:
        if (KeyList* keys = mFilter->Keys()) {
            // An existing selection is left alone and decides what is removed. Only when there is
            // none does setsel run first, so that removekey has something to work on.
            if (!keys->ops.isselkeys(keys, 0))
                keys->ops.setsel(keys, 0, 1);
            keys->ops.removekey(keys, 0);
            // The calls above edit the list directly through its ops, so the filter is notified
            // separately.
            mFilter->KeysChangedCB(0);
        }
        break;
    case kReset:
        mFilter->ResetAllValues();
        if (panel)
            panel->Redraw();
        break;
    case kDuplicate:
        if (panel)
            panel->DuplicateFilter(this);
        break;
    case kDelete:
        if (panel)
            panel->DeleteFilter(this);
        break;
    default:
        break;
    }
}

// ---- time wrapper

void cFilterGUI::WrapperProfileUpdate()
{
    // Called from the editor's callbacks too, when the line may be hidden or the curve button
    // removed.
    if (!mSub || mIds.curve == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mSub, mIds.curve, 0);
    if (!image || !image->pixels)
        return;
    int const w = image->width, h = image->height;
    image->Fill(0xFFFFFFFFu);
    // The curve's table reaches past its scale: two entries more.
    std::vector<unsigned short> table(std::size_t(w) + 2, 0);
    mFilter->TimeWrapperProfile().BuildLUT(table.data(), double(w));
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    for (int i = 0; i < w; ++i) {
        // The black part is what the curve leaves free. In an image 16 high, a table value of
        // 65535 gives 0 rows, 0 gives all 16, and 32768 gives 7, as the fraction is cut off.
        int rows = int(std::trunc((65535 - table[std::size_t(i)]) * (h / 65535.0)));
        rows = std::min(rows, h);
        // Columns are mirrored: entry 0 goes into the last column, which is 156 in an image 157
        // wide. The black run starts at row 0.
        for (int r = 0; r < rows; ++r)
            image->pixels[r * w + (w - 1 - i)] = black;
    }
    AIRefreshButton(mSub, mIds.curve);
}

void cFilterGUI::TimeChanged(double time)
{
    // The filter calls this at its time changes whether or not an editor is open; only an open one
    // has a marker to move.
    if (!mEditor)
        return;
    mEditor->mMarker = mFilter->ProfileTime(time);
    mEditor->RefreshProfile();
}

void cFilterGUI::ProfileModified()
{
    // A modification redraws just the button's curve. The preview waits for ProfileChanged.
    WrapperProfileUpdate();
}

void cFilterGUI::ProfileChanged()
{
    // With the wrapper off, an edit of the curve does not trigger a preview redraw.
    if (mFilter->TimeWrapperOn())
        RedrawPreview();
}

void cFilterGUI::ProfileClosed()
{
    // This runs inside the editor's own closed callback, so the editor must not use its members
    // after making that call.
    delete mEditor;
    mEditor = nullptr;
}

// ---- presets

cBinable* cFilterGUI::GetBinable()
{
    return new cFilterBinable(mFilter, cBinRegistry::Locate(mFilter->BinAUID()));
}

void cFilterGUI::ActivateBinable(cBinable* item)
{
    // A null item, or one without a bin, loads nothing and leaves the filter as it is.
    cBin* bin = item ? item->Bin() : nullptr;
    if (!bin)
        return;
    // The line's bin holds presets of its filter's class: each is taken.
    (void)mFilter->Load(bin->Index(), bin->Folder(), item->InstanceAUID().WString());
    cStackGUI* panel = Panel();
    // Only the selected line installs its meta in the panel; loading a preset into another line
    // leaves the installed one in place.
    if (panel && panel->Preview() && panel->SelectedLine() == this)
        panel->InstallMeta(mFilter->InstallMeta());
}

} // namespace nFilterStack
