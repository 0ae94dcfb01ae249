/*
 * Runs the effect stack's panel: its life, its controls and the messages that reach it. One global
 * panel edits one global stack, with a child line for each filter in the same order. Opening only
 * asks for a requester; its opened message comes back through AIMessage to AIMsg, which stores
 * mReq and builds the controls. Changes to the lines go between HideAll and ShowAll, which count
 * their nesting so that the outermost pair alone does the work. The lines live in a requester of
 * their own inside the panel, and scrolling moves that requester.
 */
#include "filterstack/gui/stackgui.h"

#include "core/localstring.h"
#include "filterstack/filter.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/keynavbuttons.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "keyframes/filterreq.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/aimessage.h"
#include "requester/reqbutton.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqsyscalls.h"
#include "requester/reqwheel.h"

#include <algorithm>

namespace nFilterStack {

cStack* sgStack = nullptr;
cStackGUI* sgStackGUI = nullptr;

namespace {

// The keyframed frame opens a requester without top bar one pixel higher than
// the panel's height (it adds 19 to the height less 18 the panel asks for):
// the height kept from the requester leaves it out, so that closing and
// opening again does not grow the panel.
constexpr int kFrameExtra = 1;

} // namespace

// ---- life

cStackGUI::cStackGUI()
{
    mBin = cStack::AcquireBin();
    // Registers itself, which is why InitStackGUI need not keep the pointer it creates. AIMessage
    // finds the panel through it.
    sgStackGUI = this;
}

cStackGUI::~cStackGUI()
{
    // A lent context goes back to its owner (a widget of the lines) first.
    if (mAltMeta)
        UninstallAltMeta(mMeta);
    // Stopped before it goes, so that its filter no longer holds it.
    if (cMetaContext* context = mMeta) {
        // Emptied before the context is stopped, so that nothing reached from MetaStop finds it
        // through the panel.
        mMeta = nullptr;
        context->MetaStop();
        delete context;
    }
    if (mStack) {
        mSelected = nullptr;
        DeleteAllChildren(false);
        // The panel does not own the stack: it only lets go of it, and DeleteCurrentStackGUI
        // deletes it.
        mStack = nullptr;
    }
    if (mReq)
        AICloseReq(mReq);
    mReq = nullptr;
    cStack::ReleaseBin(mBin);
    // Another panel may have registered itself since; its entry is left alone.
    if (sgStackGUI == this)
        sgStackGUI = nullptr;
}

// Makes the stack and the panel where they don't exist yet; a further call changes nothing. The
// panel is not opened here.
void InitStackGUI()
{
    if (!sgStack)
        sgStack = new cStack(Local(25780));
    if (!sgStackGUI)
        (new cStackGUI())->BeginEdit(sgStack);
}

cStackGUI* GetCurrentStackGUI()
{
    return sgStackGUI;
}

void DeleteCurrentStackGUI()
{
    // The panel goes before the stack, because its lines point to the stack's filters.
    delete sgStackGUI;
    sgStackGUI = nullptr;
    delete sgStack;
    sgStack = nullptr;
}

void cStackGUI::BeginEdit(cStack* stack)
{
    mStack = stack;
    for (int i = 0; stack && i < stack->FilterCount(); ++i) {
        cFilterGUI* line = new cFilterGUI(stack->Filter(i), this);
        if (i == 0) {
            mSelected = line;
            line->Selected(true);
            if (mPreview)
                InstallMeta(line->Filter()->InstallMeta());
        }
        AddChild(line, false);
    }
    if (stack && stack->FilterCount() == 0)
        stack->ChangeKeyList(stack->FakeKeys());
    Redraw();
}

// ShowAll and HideAll both set their context up here, so that the lines meet the same tabs when
// they are hidden as when they were shown.
void cStackGUI::InitContext(nHierarchicalGUI::cGUIContext& ctx) const
{
    static int const kTabs[] = {1, 23, 44, 100, 207, 283, 285};
    cArray<int> tabs;
    for (int tab : kTabs)
        tabs.Append(tab);
    ctx.Tabs(tabs);
}

cFilter* cStackGUI::SelectedFilter() const
{
    return mSelected ? mSelected->Filter() : nullptr;
}

// Gives null outside the list. The cast needs every child to be a cFilterGUI, so nothing else may
// be added to the panel's children.
cFilterGUI* cStackGUI::Line(int index) const
{
    return index >= 0 && index < Children().Count() ? static_cast<cFilterGUI*>(Children()[index]) : nullptr;
}

// ---- opening and closing

void OpenEffectStackPanel(bool preview)
{
    if (sgStackGUI) {
        sgStackGUI->Open();
        if (preview)
            sgStackGUI->Preview(true);
    }
}

void CloseEffectStackPanel()
{
    if (sgStackGUI)
        sgStackGUI->Close();
    // Called whether or not there is a panel.
    nFilterStackHooks::CloseEffectPanelToogle();
}

void RedrawEffectStackPanel()
{
    if (sgStackGUI)
        sgStackGUI->Redraw();
}

// Opens the requester or brings the open one to the front; either way the stack then gets its key
// list and the current frame again. mReq is not set here but by AIMsg, on the opened message.
void cStackGUI::Open()
{
    nFilterStackHooks::OpenEffectPanelToogle();
    if (!mReq) {
        // The keyframed frame opens where its position says.
        cFilter16State& frame = Filter16State();
        // The position belongs to the shared keyframe state, so it is lent the panel's own for the
        // call and put back after it.
        int const keptX = frame.posX, keptY = frame.posY;
        frame.posX = mX;
        frame.posY = mY;
        HReq* req = AIOpenFilterReqEx(mWidth, mHeight - 18, kOpenResizable, AIMessage, nullptr, kFilterNoTopBar);
        frame.posX = keptX;
        frame.posY = keptY;
        if (req)
            AIRenameReq(req, GetLocalString(25780));
    } else {
        AIReqToFront(mReq, 0);
    }
    if (mStack) {
        cFilter* selected = SelectedFilter();
        mStack->ChangeKeyList(selected && selected->Keys() ? selected->Keys() : mStack->FakeKeys());
        cMultiProject* project = cMultiProject::Current();
        mStack->CurrentImageChanged(project ? project->CurrentFrame() : 0);
    }
}

void cStackGUI::Close()
{
    if (mReq)
        AICloseReq(mReq);
    mReq = nullptr;
}

// ---- content

void cStackGUI::LockRefresh()
{
    if (mReq)
        AILockReqRefresh(mReq);
}

void cStackGUI::UnlockRefresh()
{
    if (mReq)
        AIUnlockReqRefresh(mReq);
}

void cStackGUI::Redraw()
{
    if (!mReq)
        return;
    AILockReqRefresh(mReq);
    cGUITopReverse::Redraw();
    AIUnlockReqRefresh(mReq);
}

// Builds the controls when the count comes back to 0. Two HideAll calls need two ShowAll calls,
// and the second one builds. While the panel is closed the count must rest at 1, as the HideAll of
// a close leaves it; the opened message then brings it to 0.
void cStackGUI::ShowAll()
{
    if (--mHideCount != 0 || !mReq)
        return;
    HReq* req = mReq;
    int const w = mWidth, h = mHeight;
    AILockReqRefresh(req);
    AIAddPopupButton(req, kAdd, 5, 5, (w - 96) / 2, 0, Local(25781));
    AISetButtonInfo(req, kAdd, Local(25930));
    AIAddPopupButton(req, kOptions, (w - 96) / 2 + 7, 5, (w - 96) / 2, 0, Local(25782));
    AISetButtonInfo(req, kOptions, Local(25931));
    AIAddPopupButton(req, kBin, 285, 5, 64, 0, Local(25783));
    AISetButtonInfo(req, kBin, Local(25932));
    AIAddFrame(req, kFrame, 5, 22, w - 28, h - 67, "", 0);
    mListArea = AIAddReqButton(req, kList, 6, 23, w - 30, h - 69, AIMessage);

    nHierarchicalGUI::cGUIContext ctx(mListArea, kFirstLineId, 0);
    InitContext(ctx);
    AIAddSlider(req, kSlider, w - 23, 22, 17, h - 67, 0, 0, 0, 0, 0, 0, 2);
    // The wheel over the lines, or where no control takes it, scrolls them.
    AISetWheelSlider(req, 0, kSlider);
    // Each line advances the context's Y as it is shown, so afterwards Y is the height of the
    // whole content.
    if (mListArea)
        Show(ctx);

    AIAddCheckBox(req, kPreview, w - 24, h - 40, Local(25700), mPreview ? 1 : 0);
    AISetButtonInfo(req, kPreview, Local(25900));
    AIAddCheckBox(req, kHideHandles, w - 124, h - 40, Local(25703), nFilterStack::HideHud() ? 1 : 0);
    AISetButtonInfo(req, kHideHandles, Local(25904));
    AIAddPopupButton(req, kPreviewMode, 5, h - 40, 100, 0, "");
    AISetButtonInfo(req, kPreviewMode, Local(25905));
    AIAddActionButton(req, kApply, 5, h - 20, w - 10, 0, Local(25702));
    AISetButtonInfo(req, kApply, Local(25903));
    // The mode button was added with an empty label; this fills it in, so it must come after the
    // button exists.
    ShowPreviewMode();

    int const content = ctx.Y();
    mVisibleHeight = h - 69;
    // Keeps the scroll within the content, which may have shrunk. With 331 visible and 500 of
    // content, a scroll of 300 becomes 169. With 200 of content it would be -131, and the next
    // test makes it 0.
    if (mScroll + mVisibleHeight > content)
        mScroll = content - mVisibleHeight;
    if (mScroll < 0)
        mScroll = 0;
    mContentHeight = content;
    if (mListArea) {
        AIAddHSeparator(mListArea, kEnd, 0, content, 400, "");
        // An empty list still gets a height of 1.
        AIResizeReq(mListArea, 0, -mScroll, w - 30, std::max(content, 1));
    }
    AIChangeSlider(req, kSlider, 0, 0, 0, mContentHeight, mVisibleHeight, mScroll);
    AIUnlockReqRefresh(req);
}

// Removes the controls on the outermost call only; nested calls just raise the count. It also
// counts while the panel is closed, so pairs around an edit stay balanced then.
void cStackGUI::HideAll()
{
    if (mHideCount++ > 0 || !mReq)
        return;
    HReq* req = mReq;
    AILockReqRefresh(req);
    for (int id : {kApply, kAdd, kOptions, kBin, kPreview, kHideHandles, kPreviewMode})
        AIRemoveButton(req, id);
    nHierarchicalGUI::cGUIContext ctx(mListArea, kFirstLineId, 2);
    InitContext(ctx);
    // The lines' widgets stand in the list's requester, so they are hidden before the kList button
    // that holds it is removed.
    if (mListArea)
        Hide(ctx);
    for (int id : {kSlider, kFrame, kList, kEnd})
        AIRemoveButton(req, id);
    // ScrollTo tests this, so a scroll between hiding and showing only stores the value.
    mListArea = nullptr;
    AIUnlockReqRefresh(req);
}

// ---- messages

int cStackGUI::AIMessage(HReq* req, int msg, void* data)
{
    if (sgStackGUI)
        sgStackGUI->AIMsg(req, msg, data);
    return 1;
}

// Handles what concerns the whole panel and passes the rest to the lines. The list's requester
// uses the same callback, hence the tests of req against mReq.
int cStackGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgOpened) {
        if (mReq)
            return 1;
        // Set before ShowAll, which does nothing without it. A later opened message finds it set
        // and is ignored.
        mReq = req;
        ShowAll();
        return 1;
    }
    if (msg == kAIMsgAskClose || msg == kAIMsgTakeRect || msg == kAIMsgResizing) {
        if (!req || req != mReq)
            return 1;
        if (msg == kAIMsgAskClose) {
            // The preview and the controls are taken down while mReq is still valid; only then is
            // it cleared. Position and size are kept for the next Open.
            Preview(false);
            HideAll();
            if (auto const* m = static_cast<AIReqCloseMsg const*>(data)) {
                mX = m->x;
                mY = m->y;
                mWidth = m->w;
                // For a height of 400, Open asks for 382, the frame makes it 401, and 400 is kept
                // here again.
                mHeight = std::max(int(m->h) - kFrameExtra, kMinHeight);
            }
            mReq = nullptr;
            nFilterStackHooks::CloseEffectPanelToogle();
            return 0;
        }
        if (msg == kAIMsgTakeRect) {
            auto const* m = static_cast<AIReqRectMsg const*>(data);
            if (!m)
                return 1;
            // Only the height is taken over; the width stays mWidth. The controls are placed from
            // these sizes, so they are removed before the resize and built again after it.
            mHeight = std::max(int(m->h) - kFrameExtra, kMinHeight);
            HideAll();
            AIResizeReq(req, m->x, m->y, mWidth, mHeight + kFrameExtra);
            AIGetReqNormalPos(req, &mX, &mY);
            ShowAll();
            return 1;
        }
        if (auto* m = static_cast<AIReqResizeMsg*>(data)) {
            // The limits are written back into the message: not lower than kMinHeight, not
            // narrower than the panel is now.
            m->h = std::max(int(m->h), kMinHeight);
            m->w = std::max(int(m->w), mWidth);
        }
        return 1;
    }
    if (msg == kAIMsgButtonDown)
        cKeyNavButtons::PressBegins();
    if (req == mReq && data && (msg == kAIMsgGadgetDown || msg == kAIMsgGadgetUp)) {
        int const id = GadgetId(data);
        // Popups open on the press, while the apply button and the checkboxes act on the release.
        // Other gadgets fall through to the lines.
        if (msg == kAIMsgGadgetDown) {
            if (id == kAdd)
                return DoAddFilter();
            if (id == kOptions)
                return DoOptions();
            if (id == kBin)
                return DoBinPopup();
            if (id == kPreviewMode)
                return DoPreviewMode();
        } else {
            if (id == kApply)
                return DoApply();
            if (id == kPreview) {
                Preview(!mPreview);
                return 1;
            }
            if (id == kHideHandles) {
                HideHud(!nFilterStack::HideHud());
                return 1;
            }
        }
    }
    if ((msg == kAIMsgSliderMove || msg == kAIMsgSliderRelease) && req == mReq && GadgetId(data) == kSlider) {
        ScrollTo(static_cast<AISliderMsg const*>(data)->posY);
        return 1;
    }
    return cGUIGroup::AIMsg(req, msg, data);
}

// Moves the list's requester without rebuilding any line. The slider is not updated here: a caller
// that scrolls by other means, as DragFilter does, sets it itself.
void cStackGUI::ScrollTo(int scroll)
{
    mScroll = scroll;
    if (mListArea)
        AIMoveReq(mListArea, 0, -mScroll, 0);
}

} // namespace nFilterStack
