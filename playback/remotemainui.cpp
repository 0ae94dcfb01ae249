/*
 * Puts up a small window of playback controls and a time line for one controller, with a static
 * pointer to the window so that Open creates it only when there is none and otherwise hands it the
 * new controller. Gadget events arrive in the Own methods, which turn them into calls on the
 * controller. The Refresh methods go the other way and read the controller's state back into the
 * gadgets. The window's place is loaded on construction, read again in Closing and stored by the
 * destructor.
 */
#include "playback/remotemainui.h"

#include "core/localstring.h"
#include "playback/remotecontrol.h"
#include "playback/remoteparts.h"
#include "playback/timeline.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/buttonicons.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/iconsheet.h"
#include "requester/reqbutton.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <cmath>
#include <iterator>

cRemoteMainUI* cRemoteMainUI::smMainUI = nullptr;

namespace {

// Same order as the labels below and as the ids from kRate3 to kRate30: an id minus kRate3 indexes
// this table, so the three must change together.
constexpr int kRates[8] = {3, 6, 10, 12, 15, 24, 25, 30};
char const* const kRateLabels[8] = {"3", "6", "10", "12", "15", "24", "25", "30"};

constexpr int kWidth = 185, kHeight = 181;

} // namespace

cRemoteMainUI::cRemoteMainUI(cRemoteControl* remote)
    : cRemotePanel(remote,
                   {kAudio, kLoop, kFlip, kFirst, kPrevImage, kPlay, kStop, kNextImage, kLast, kNextKey, kPrevKey,
                    kMarkInOn, kTakeMarkIn, kMarkIn, kMarkOutOn, kTakeMarkOut, kMarkOut},
                   nullptr)
{
    mX = RemoteLoadNumber("WIN_X", 200);
    mY = RemoteLoadNumber("WIN_Y", 200);
    AIFitStoredPos(&mX, &mY, kWidth, kHeight, 0);
    OpenUI();
}

cRemoteMainUI::~cRemoteMainUI()
{
    // Both links between panel and requester are cut before the close, so that a message sent
    // while it closes finds neither mReq nor the user data.
    if (HReq* req = mReq) {
        mReq = nullptr;
        AIPutUserData(req, nullptr);
        AICloseReq(req);
    }
    mTimeLine = nullptr;
    // Cleared here, so Close needs no reset of its own and a later Open builds a new window.
    smMainUI = nullptr;
    RemoteSaveNumber("WIN_X", mX);
    RemoteSaveNumber("WIN_Y", mY);
}

void cRemoteMainUI::Open(cRemoteControl* remote)
{
    if (smMainUI)
        smMainUI->ChangeRemote(remote);
    else
        smMainUI = new cRemoteMainUI(remote);
}

void cRemoteMainUI::Close()
{
    // Harmless when no window is open, since deleting a null pointer does nothing.
    delete smMainUI;
}

void cRemoteMainUI::Set(cRemoteControl* remote)
{
    // Unlike Open, leaves things as they are when no window is open.
    if (smMainUI)
        smMainUI->ChangeRemote(remote);
}

void cRemoteMainUI::ChangeRemote(cRemoteControl* remote)
{
    Remote(remote);
    // The time line holds a controller of its own, so it has to be switched along with the panel
    // before either is redrawn.
    if (mTimeLine)
        mTimeLine->Remote(remote);
    RefreshAll();
    if (mTimeLine)
        mTimeLine->RefreshAll();
}

void cRemoteMainUI::OpenUI()
{
    Attach(AIOpenReq(kWidth, kHeight, mX, mY, 0, GetLocalString(30400), Fonc));
    // Without a requester the panel stays an object with no gadgets; the refresh methods below
    // test mReq for this case.
    if (!mReq)
        return;
    HReq* r = mReq;
    int w = 0, h = 0;
    AIGetReqSize(r, &w, &h);

    AIAddStatButton(r, kAudio, 6, 5, 16, 0, "");
    RemoteIcon(r, kAudio, &ImageSound);
    RemoteHelp(r, kAudio, 30452);
    AIAddStatButton(r, kLoop, 22, 5, 16, 0, "");
    AIChangeButtonImage(r, kLoop, IconLoop(), 0);
    RemoteHelp(r, kLoop, 30453);
    AIAddTextButton(r, kPosition, 42, 5, w - 82, "");
    RemoteHelp(r, kPosition, 30454);
    AIAddActionButton(r, kFlip, w - 36, 5, 30, 0, GetLocalString(30430));
    RemoteHelp(r, kFlip, 30479, "PlayFlip");
    if (HReq* bar = AIAddReqButton(r, kTimeLine, 5, 25, w - 11, 16, nullptr))
        mTimeLine = new cTimeLineButton(mRemote, bar, cTimeLineButton::kWindow);

    sTransport const transport[] = {
        {kPrevImage, 5, 45, &ImagePrevImage, 30460, "LayerPrevImage", true, false},
        {kPlay, 48, 45, &ImagePlay, 30461, "PlayPreview", false, true},
        {kNextImage, 91, 45, &ImageNextImage, 30462, "LayerNextImage", true, false},
        {kStop, 134, 45, &ImageStop, 30463, nullptr, false, false},
        {kFirst, 5, 61, &ImageGoBegin, 30464, "LayerFirstImage", false, false},
        {kPrevKey, 48, 61, &ImagePrevKey, 30465, "LayerPrevKey", true, false},
        {kNextKey, 91, 61, &ImageNextKey, 30466, "LayerNextKey", true, false},
        {kLast, 134, 61, &ImageGoEnd, 30467, "LayerLastImage", false, false},
    };
    AddTransport(transport, int(std::size(transport)), 0, 43);

    AIAddHSeparator(r, 29, 0, 83, w, "");
    for (int i = 0; i < 8; ++i) {
        int const id = kRate3 + i;
        // Two rows of four, 43 apart: i = 5 (rate 24) lands in the second column of the lower row,
        // at x = 48, y = 107.
        AIAddStatButton(r, id, 5 + 43 * (i % 4), i < 4 ? 91 : 107, 43, 0, kRateLabels[i]);
        RemoteHelp(r, id, 30470 + i);
        // Lets the right button reach OwnUp, where it asks for a rate instead of setting the
        // button's own.
        AISetRightButtonMode(r, id, 1);
    }
    AIAddHSeparator(r, 30, 0, 129, w, "");

    // The in and out rows share one layout, 20 apart, and differ in their ids and texts.
    for (bool out : {false, true}) {
        int const y = out ? 157 : 137;
        int const on = out ? kMarkOutOn : kMarkInOn, take = out ? kTakeMarkOut : kTakeMarkIn;
        int const field = out ? kMarkOut : kMarkIn, slider = out ? kMarkOutSlider : kMarkInSlider;
        AIAddStatButton(r, on, 5, y, 60, 0, GetLocalString(out ? 30412 : 30411));
        RemoteHelp(r, on, out ? 30485 : 30484);
        AIAddActionButton(r, take, 68, y, 16, 0, "");
        RemoteIcon(r, take, &ImageBas);
        RemoteHelp(r, take, out ? 30481 : 30480);
        AIAddTextButton(r, field, 84, y, 77, "");
        RemoteHelp(r, field, out ? 30483 : 30482);
        AIAddMiniSlider(r, slider, 161, y, "");
    }

    RefreshAll();
}

void cRemoteMainUI::RefreshFPS()
{
    if (!mReq || !mRemote)
        return;
    // The 0.1 lets rates just under a whole number light its button: 23.976 becomes 24.076 and
    // gives 24, 29.97 gives 30. A rate such as 8 matches no entry and leaves all eight unlit.
    int const n = int(std::trunc(mRemote->FPS() + 0.1));
    for (int i = 0; i < 8; ++i)
        AIChangeStatButton(mReq, kRate3 + i, kRates[i] == n);
}

void cRemoteMainUI::ShowPosition(int position)
{
    if (!mReq || !mRemote)
        return;
    // With single fields shown, a position is frame × 2, + 1 for field 2, so positions 14 and 15
    // both give frame 7.
    int const frame = mRemote->CurrentField() ? position / 2 : position;
    AISetTextButton(mReq, kPosition, RemoteFrameText(mRemote, frame));
}

void cRemoteMainUI::RefreshPosition()
{
    if (mRemote)
        ShowPosition(mRemote->CurrentPosition());
}

void cRemoteMainUI::ScrubbMove(int position)
{
    ShowPosition(position);
}

void cRemoteMainUI::Closing()
{
    AIGetReqPos(mReq, &mX, &mY);
}

void cRemoteMainUI::OwnDown(AIGadgetMsg* m)
{
    cRemoteControl* r = mRemote;
    // Pressing the slider of a mark that is off switches it on first, so that the steps handled in
    // OwnSlider move a mark that is in use.
    if (m->id == kMarkInSlider && !r->MarkInOn())
        r->ToggleMarkIn(true);
    else if (m->id == kMarkOutSlider && !r->MarkOutOn())
        r->ToggleMarkOut(true);
}

void cRemoteMainUI::OwnUp(AIGadgetMsg* m)
{
    cRemoteControl* r = mRemote;
    int const id = m->id;
    if (id == kPosition) {
        int const frame = RemoteTypedFrame(r, AIGetTextButton(mReq, kPosition));
        // A typed frame goes through the controller as a scrub that is pressed and released at
        // once. The release takes a position, so when fields are shown frame 12 is passed as 24,
        // its first field.
        r->ScrubbDown();
        r->ScrubbRelease(frame * (r->CurrentField() ? 2 : 1));
    } else if (id >= kRate3 && id <= kRate30) {
        if (m->buttons == 2)
            RemoteAskRate(r);
        else
            r->SetFPS(kRates[id - kRate3]);
        // Lights the buttons from the rate the controller now has, not from the button clicked, as
        // the rate asked for may not be in the table.
        RefreshFPS();
    }
}

void cRemoteMainUI::OwnSlider(AIGadgetMsg* m)
{
    cRemoteControl* r = mRemote;
    // The step is relative to the mark's present frame: a mark at 10 with a step of -1 is set to
    // 9. A mark not yet placed counts from the frame where playback starts or, for the out mark,
    // ends.
    if (m->id == kMarkInSlider)
        r->MarkIn(r->MarkInFrame() + m->step);
    else if (m->id == kMarkOutSlider)
        r->MarkOut(r->MarkOutFrame() + m->step);
}
