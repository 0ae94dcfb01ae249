/*
 * Builds the playback button row inside a requester and runs its frame-rate popup. The constructor
 * hands the requester and a list of button ids to the cRemotePanel base, then OpenUI adds the
 * gadgets, puts a separate time bar into the row and ends with a refresh. A press on the rate
 * button goes from OwnDown to PopupSpeed, which has the lines built, opens the popup and passes
 * the chosen id to SpeedAnswer. The table sSpeed ties these steps together, since an entry's index
 * gives both the id and the place of its line.
 */
#include "playback/simpleremoteui.h"

#include "core/localstring.h"
#include "playback/remotecontrol.h"
#include "playback/remoteparts.h"
#include "playback/timeline.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/buttonicons.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqbutton.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

// A popup line's id is 10 plus the index here, so 25 at index 7 answers 17. The loops over the
// table stop at the closing 0, which must stay last.
double const cSimpleRemoteUI::sSpeed[] = {3, 6, 10, 12, 12.5, 15, 24, 25, 29.97, 30, 50, 59.94, 60, 0};

cSimpleRemoteUI::cSimpleRemoteUI(cRemoteControl* remote, HReq* req)
    : cRemotePanel(remote,
                   {kAudio, kLoop, kFlip, kFirst, kPrevImage, kPlay, kStop, kNextImage, kLast, kNextKey, kPrevKey,
                    kMarkInOn, kTakeMarkIn, kMarkIn, kMarkOutOn, kTakeMarkOut, kMarkOut},
                   req)
{
    // Runs in this constructor's body, when the base is complete, so virtual calls made from here
    // already reach this class's overrides.
    OpenUI();
}

cSimpleRemoteUI::~cSimpleRemoteUI()
{
    // The user data is cleared only while it still points to this bar; data put there by another
    // owner stays.
    if (mReq && AIGetUserData(mReq) == static_cast<cRemotePanel*>(this))
        AIPutUserData(mReq, nullptr);
}

void cSimpleRemoteUI::OpenUI()
{
    HReq* r = mReq;
    if (!r)
        return;
    int w = 0, h = 0;
    // At w = 640 the centred value 105 is below 130 and wins. At w = 560 the limit 50 wins over
    // 65, so the popup ends at b + 432 = 482, just before the mark-out button at 483.
    AIGetReqSize(r, &w, &h);
    // The transport is centred, but never under the mark-out button.
    int const b = std::min((w - 429) / 2, w - 78 - 432);

    AIAddActionButton(r, kTakeMarkIn, 0, 0, 16, 0, "");
    RemoteIcon(r, kTakeMarkIn, &ImageBas);
    RemoteHelp(r, kTakeMarkIn, 30480);
    AIAddStatButton(r, kMarkInOn, 16, 0, 60, 0, GetLocalString(30411));
    RemoteHelp(r, kMarkInOn, 30484);
    AIAddStatButton(r, kAudio, b, 0, 16, 0, "");
    RemoteIcon(r, kAudio, &ImageSound);
    RemoteHelp(r, kAudio, 30452);
    AIAddStatButton(r, kLoop, b + 16, 0, 16, 0, "");
    AIChangeButtonImage(r, kLoop, IconLoop(), 0);
    RemoteHelp(r, kLoop, 30453);
    AIAddActionButton(r, kFlip, b + 34, 0, 30, 0, GetLocalString(30430));
    RemoteHelp(r, kFlip, 30479, "PlayFlip");

    sTransport const transport[] = {
        {kFirst, 66, 0, &ImageGoBegin, 30464, "LayerFirstImage", false, false},
        {kPrevKey, 100, 0, &ImagePrevKey, 30465, "LayerPrevKey", true, false},
        {kPrevImage, 134, 0, &ImagePrevImage, 30460, "LayerPrevImage", true, false},
        {kPlay, 168, 0, &ImagePlay, 30461, "PlayPreview", false, true},
        {kStop, 202, 0, &ImageStop, 30463, nullptr, false, false},
        {kNextImage, 236, 0, &ImageNextImage, 30462, "LayerNextImage", true, false},
        {kNextKey, 270, 0, &ImageNextKey, 30466, "LayerNextKey", true, false},
        {kLast, 304, 0, &ImageGoEnd, 30467, "LayerLastImage", false, false},
    };
    AddTransport(transport, int(std::size(transport)), b, 34);
    AIAddPopupButton(r, kSpeed, b + 344, 0, 88, 0, "");
    RemoteHelp(r, kSpeed, 30478);
    AIAddStatButton(r, kMarkOutOn, w - 77, 0, 60, 0, GetLocalString(30412));
    RemoteHelp(r, kMarkOutOn, 30485);
    AIAddActionButton(r, kTakeMarkOut, w - 17, 0, 16, 0, "");
    RemoteIcon(r, kTakeMarkOut, &ImageBas);
    RemoteHelp(r, kTakeMarkOut, 30481);

    AIAddTextButton(r, kMarkIn, 0, 19, 76, "");
    RemoteHelp(r, kMarkIn, 30482);
    // The bar object is not stored, because it deletes itself on the sub-requester's close
    // message. At w = 640 it is 483 wide and ends at 561, two pixels short of the mark-out field
    // at 563.
    if (HReq* bar = AIAddReqButton(r, kTimeLine, 78, 19, w - 157, 17, nullptr))
        new cTimeLineButton(mRemote, bar, cTimeLineButton::kBar);
    AIAddTextButton(r, kMarkOut, w - 77, 19, 76, "");
    RemoteHelp(r, kMarkOut, 30483);

    RefreshAll();
}

void cSimpleRemoteUI::RefreshFPS()
{
    if (!mReq || !mRemote)
        return;
    char text[32];
    // Three decimals here, against two in the popup lines, so a rate of 23.976 reads in full on
    // the button.
    std::snprintf(text, sizeof text, "%.3f", mRemote->FPS());
    AIChangeButtonName(mReq, kSpeed, text);
}

void cSimpleRemoteUI::SpeedLines(PopTool& pop, int& initial) const
{
    initial = 0;
    if (!mRemote)
        return;
    double const rate = mRemote->FPS(), project = mRemote->DefaultFPS();
    bool inTable = false;
    // The comparison is exact: a controller rate of 30000/1001 differs from the entry 29.97 and
    // counts as outside the table.
    for (int i = 0; sSpeed[i] != 0; ++i)
        inTable = inTable || sSpeed[i] == rate;
    char text[256];
    std::snprintf(text, sizeof text, "%s (%.2f)", GetLocalString(30420), project);
    pop.AddLine(text, 1, kPopNotPath | (rate == project ? kPopChecked : 0), nullptr);
    pop.AddSeparator();
    // The number is added only when no other line shows it: with a project rate of 25, a current
    // rate of 18 gives (18.00) and a rate of 24 gives the plain text.
    if (!inTable && rate != project)
        std::snprintf(text, sizeof text, "%s (%.2f)", GetLocalString(30421), rate);
    else
        std::snprintf(text, sizeof text, "%s", GetLocalString(30421));
    pop.AddLine(text, 2, kPopNotPath | (!inTable ? kPopChecked : 0), nullptr);
    pop.AddSeparator();
    for (int i = 0; sSpeed[i] != 0; ++i) {
        std::snprintf(text, sizeof text, "%.2f", sSpeed[i]);
        bool const on = sSpeed[i] == rate;
        pop.AddLine(text, 10 + i, kPopNotPath | (on ? kPopChecked : 0), nullptr);
        // Two lines and two separators come before the table, so 24 at index 6 is entry 10.
        // Without a match initial stays 0, the project line.
        if (on)
            initial = 4 + i;
    }
}

void cSimpleRemoteUI::SpeedAnswer(int id)
{
    if (!mRemote)
        return;
    if (id == 1) {
        mRemote->SetFPS(mRemote->DefaultFPS());
    } else if (id == 2) {
        RemoteAskRate(mRemote);
    } else if (id >= 10) {
        // Comparing ids instead of indexing means that an id past the table, such as 23, changes
        // nothing.
        for (int i = 0; sSpeed[i] != 0; ++i)
            if (id == 10 + i)
                mRemote->SetFPS(sSpeed[i]);
    }
}

void cSimpleRemoteUI::PopupSpeed()
{
    PopTool pop;
    int initial = 0;
    SpeedLines(pop, initial);
    SpeedAnswer(AIOpenPopup(pop.GetList(), initial));
}

void cSimpleRemoteUI::OwnDown(AIGadgetMsg* m)
{
    // kSpeed is not in the id list given to the base; its press is handled here.
    if (m->id == kSpeed)
        PopupSpeed();
}
