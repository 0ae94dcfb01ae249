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

double const cSimpleRemoteUI::sSpeed[] = {3, 6, 10, 12, 12.5, 15, 24, 25, 29.97, 30, 50, 59.94, 60, 0};

cSimpleRemoteUI::cSimpleRemoteUI(cRemoteControl* remote, HReq* req) : cRemoteUI(remote), mReq(req)
{
    if (mReq) {
        AIPutUserData(mReq, this);
        AIChangeReqFonc(mReq, SimpleRemoteFonc);
    }
    OpenUI();
}

cSimpleRemoteUI::~cSimpleRemoteUI()
{
    if (mReq && AIGetUserData(mReq) == this)
        AIPutUserData(mReq, nullptr);
}

void cSimpleRemoteUI::OpenUI()
{
    HReq* r = mReq;
    if (!r)
        return;
    int w = 0, h = 0;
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

    struct Transport {
        int id, x;
        MenuImage* icon;
        int help;
        char const* action;
        bool repeat, toggle;
    };
    Transport const transport[] = {
        {kFirst, 66, &ImageGoBegin, 30464, "LayerFirstImage", false, false},
        {kPrevKey, 100, &ImagePrevKey, 30465, "LayerPrevKey", true, false},
        {kPrevImage, 134, &ImagePrevImage, 30460, "LayerPrevImage", true, false},
        {kPlay, 168, &ImagePlay, 30461, "PlayPreview", false, true},
        {kStop, 202, &ImageStop, 30463, nullptr, false, false},
        {kNextImage, 236, &ImageNextImage, 30462, "LayerNextImage", true, false},
        {kNextKey, 270, &ImageNextKey, 30466, "LayerNextKey", true, false},
        {kLast, 304, &ImageGoEnd, 30467, "LayerLastImage", false, false},
    };
    for (Transport const& t : transport) {
        if (t.toggle)
            AIAddStatButton(r, t.id, b + t.x, 0, 34, 0, "");
        else
            AIAddActionButton(r, t.id, b + t.x, 0, 34, 0, "");
        RemoteIcon(r, t.id, t.icon);
        RemoteHelp(r, t.id, t.help, t.action);
        if (t.repeat)
            AISetRepeatMode(r, t.id, 1);
    }
    AIAddPopupButton(r, kSpeed, b + 344, 0, 88, 0, "");
    RemoteHelp(r, kSpeed, 30478);
    AIAddStatButton(r, kMarkOutOn, w - 77, 0, 60, 0, GetLocalString(30412));
    RemoteHelp(r, kMarkOutOn, 30485);
    AIAddActionButton(r, kTakeMarkOut, w - 17, 0, 16, 0, "");
    RemoteIcon(r, kTakeMarkOut, &ImageBas);
    RemoteHelp(r, kTakeMarkOut, 30481);

    AIAddTextButton(r, kMarkIn, 0, 19, 76, "");
    RemoteHelp(r, kMarkIn, 30482);
    if (HReq* bar = AIAddReqButton(r, kTimeLine, 78, 19, w - 157, 17, nullptr))
        new cTimeLineButton(mRemote, bar, cTimeLineButton::kBar);
    AIAddTextButton(r, kMarkOut, w - 77, 19, 76, "");
    RemoteHelp(r, kMarkOut, 30483);

    RefreshFPS();
    RefreshPosition();
    RefreshField();
    RefreshLoop();
    RefreshAudio();
    RefreshMark();
}

void cSimpleRemoteUI::RefreshFPS()
{
    if (!mReq || !mRemote)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", mRemote->FPS());
    AIChangeButtonName(mReq, kSpeed, text);
}

void cSimpleRemoteUI::RefreshLoop()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, kLoop, mRemote->LoopOn());
}

void cSimpleRemoteUI::RefreshAudio()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, kAudio, mRemote->AudioOn());
}

void cSimpleRemoteUI::RefreshMark()
{
    RemoteShowMarks(mReq, mRemote, {kMarkInOn, kMarkOutOn, kMarkIn, kMarkOut});
}

void cSimpleRemoteUI::Play()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kPlaying);
}

void cSimpleRemoteUI::Pause()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kPaused);
}

void cSimpleRemoteUI::Stop()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kStopped);
}

bool cSimpleRemoteUI::MsgFilter(AIGadgetMsg* msg)
{
    return RemotePressIn(mReq, msg);
}

void cSimpleRemoteUI::SpeedLines(PopTool& pop, int& initial) const
{
    initial = 0;
    if (!mRemote)
        return;
    double const rate = mRemote->FPS(), project = mRemote->DefaultFPS();
    bool inTable = false;
    for (int i = 0; sSpeed[i] != 0; ++i)
        inTable = inTable || sSpeed[i] == rate;
    char text[256];
    std::snprintf(text, sizeof text, "%s (%.2f)", GetLocalString(30420), project);
    pop.AddLine(text, 1, kPopNotPath | (rate == project ? kPopChecked : 0), nullptr);
    pop.AddSeparator();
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

int cSimpleRemoteUI::SimpleRemoteFonc(HReq* req, int msg, void* data)
{
    auto* self = static_cast<cSimpleRemoteUI*>(AIGetUserData(req));
    return self ? self->ReqFonc(req, msg, data) : 1;
}

int cSimpleRemoteUI::ReqFonc(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgAskClose) {
        if (mReq) {
            AIPutUserData(mReq, nullptr);
            mReq = nullptr;
            delete this;
        }
        return 1;
    }
    if (!mRemote || req != mReq)
        return 1;
    cRemoteControl* r = mRemote;
    switch (msg) {
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && (t->id == kMarkIn || t->id == kMarkOut))
            RemoteFilterField(t);
        break;
    }
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        switch (m ? m->id : 0) {
        case kPrevImage: r->PrevImage(); break;
        case kNextImage: r->NextImage(); break;
        case kNextKey: r->NextKey(); break;
        case kPrevKey: r->PrevKey(); break;
        case kSpeed: PopupSpeed(); break;
        default: break;
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        switch (m ? m->id : 0) {
        case kAudio: r->PlayAudio(!r->AudioOn()); break;
        case kLoop: r->Loop(!r->LoopOn()); break;
        case kFirst: r->First(); break;
        case kPlay:
            if (!r->Playing() || r->Paused())
                r->Play();
            else
                r->Pause();
            break;
        case kStop: r->Stop(); break;
        case kLast: r->Last(); break;
        case kMarkInOn: r->ToggleMarkIn(!r->MarkInOn()); break;
        case kMarkOutOn: r->ToggleMarkOut(!r->MarkOutOn()); break;
        case kTakeMarkIn:
            r->ToggleMarkIn(true);
            r->GrabMarkIn();
            break;
        case kTakeMarkOut:
            r->ToggleMarkOut(true);
            r->GrabMarkOut();
            break;
        case kMarkIn: {
            // Read before the switch redraws the field.
            int const frame = RemoteTypedFrame(r, AIGetTextButton(mReq, kMarkIn));
            r->ToggleMarkIn(true);
            r->MarkIn(frame);
            break;
        }
        case kMarkOut: {
            int const frame = RemoteTypedFrame(r, AIGetTextButton(mReq, kMarkOut));
            r->ToggleMarkOut(true);
            r->MarkOut(frame);
            break;
        }
        case kFlip: r->FlipAnimation(); break;
        default: break;
        }
        break;
    }
    default:
        break;
    }
    return 1;
}
