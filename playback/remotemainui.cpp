#include "playback/remotemainui.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "platform/platformhooks.h"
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
#include <cstdio>

cRemoteMainUI* cRemoteMainUI::smMainUI = nullptr;

namespace {

constexpr int kRates[8] = {3, 6, 10, 12, 15, 24, 25, 30};
char const* const kRateLabels[8] = {"3", "6", "10", "12", "15", "24", "25", "30"};

constexpr int kWidth = 185, kHeight = 181;

int LoadPosition(wchar_t const* key)
{
    char text[32] = {};
    if (!nPlatformHooks::LoadPrefString(cWString(L"Remote"), cWString(key), text, cWString(L"200"), int(sizeof text)))
        return 200;
    char const* at = text;
    int v = 200;
    return TextNumber(at, v) ? v : 200;
}

void SavePosition(wchar_t const* key, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    nPlatformHooks::SavePrefString(cWString(L"Remote"), cWString(key), cWString(text, cWString::eUTF8));
}

} // namespace

cRemoteMainUI::cRemoteMainUI(cRemoteControl* remote) : cRemoteUI(remote)
{
    mX = LoadPosition(L"WIN_X");
    mY = LoadPosition(L"WIN_Y");
    AIFitStoredPos(&mX, &mY, kWidth, kHeight, 0);
    OpenUI();
}

cRemoteMainUI::~cRemoteMainUI()
{
    if (HReq* req = mReq) {
        mReq = nullptr;
        AIPutUserData(req, nullptr);
        AICloseReq(req);
    }
    mTimeLine = nullptr;
    smMainUI = nullptr;
    SavePosition(L"WIN_X", mX);
    SavePosition(L"WIN_Y", mY);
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
    delete smMainUI;
}

void cRemoteMainUI::Set(cRemoteControl* remote)
{
    if (smMainUI)
        smMainUI->ChangeRemote(remote);
}

void cRemoteMainUI::ChangeRemote(cRemoteControl* remote)
{
    Remote(remote);
    if (mTimeLine)
        mTimeLine->Remote(remote);
    for (cRemoteUI* ui : {static_cast<cRemoteUI*>(this), static_cast<cRemoteUI*>(mTimeLine)}) {
        if (!ui)
            continue;
        ui->RefreshFPS();
        ui->RefreshPosition();
        ui->RefreshField();
        ui->RefreshLoop();
        ui->RefreshAudio();
        ui->RefreshMark();
    }
}

void cRemoteMainUI::OpenUI()
{
    mReq = AIOpenReq(kWidth, kHeight, mX, mY, 0, GetLocalString(30400), RemoteFonc);
    if (!mReq)
        return;
    AIPutUserData(mReq, this);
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

    struct Transport {
        int id, x, y;
        MenuImage* icon;
        int help;
        char const* action;
        bool repeat, toggle;
    };
    Transport const transport[] = {
        {kPrevImage, 5, 45, &ImagePrevImage, 30460, "LayerPrevImage", true, false},
        {kPlay, 48, 45, &ImagePlay, 30461, "PlayPreview", false, true},
        {kNextImage, 91, 45, &ImageNextImage, 30462, "LayerNextImage", true, false},
        {kStop, 134, 45, &ImageStop, 30463, nullptr, false, false},
        {kFirst, 5, 61, &ImageGoBegin, 30464, "LayerFirstImage", false, false},
        {kPrevKey, 48, 61, &ImagePrevKey, 30465, "LayerPrevKey", true, false},
        {kNextKey, 91, 61, &ImageNextKey, 30466, "LayerNextKey", true, false},
        {kLast, 134, 61, &ImageGoEnd, 30467, "LayerLastImage", false, false},
    };
    for (Transport const& t : transport) {
        if (t.toggle)
            AIAddStatButton(r, t.id, t.x, t.y, 43, 0, "");
        else
            AIAddActionButton(r, t.id, t.x, t.y, 43, 0, "");
        RemoteIcon(r, t.id, t.icon);
        RemoteHelp(r, t.id, t.help, t.action);
        if (t.repeat)
            AISetRepeatMode(r, t.id, 1);
    }

    AIAddHSeparator(r, 29, 0, 83, w, "");
    for (int i = 0; i < 8; ++i) {
        int const id = kRate3 + i;
        AIAddStatButton(r, id, 5 + 43 * (i % 4), i < 4 ? 91 : 107, 43, 0, kRateLabels[i]);
        RemoteHelp(r, id, 30470 + i);
        AISetRightButtonMode(r, id, 1);
    }
    AIAddHSeparator(r, 30, 0, 129, w, "");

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

    RefreshFPS();
    RefreshPosition();
    RefreshField();
    RefreshLoop();
    RefreshAudio();
    RefreshMark();
}

void cRemoteMainUI::RefreshFPS()
{
    if (!mReq || !mRemote)
        return;
    int const n = int(std::trunc(mRemote->FPS() + 0.1));
    for (int i = 0; i < 8; ++i)
        AIChangeStatButton(mReq, kRate3 + i, kRates[i] == n);
}

void cRemoteMainUI::ShowPosition(int position)
{
    if (!mReq || !mRemote)
        return;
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

void cRemoteMainUI::RefreshLoop()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, kLoop, mRemote->LoopOn());
}

void cRemoteMainUI::RefreshAudio()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, kAudio, mRemote->AudioOn());
}

void cRemoteMainUI::RefreshMark()
{
    RemoteShowMarks(mReq, mRemote, {kMarkInOn, kMarkOutOn, kMarkIn, kMarkOut});
}

void cRemoteMainUI::Play()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kPlaying);
}

void cRemoteMainUI::Pause()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kPaused);
}

void cRemoteMainUI::Stop()
{
    RemoteShowPlay(mReq, kPlay, eRemotePlay::kStopped);
}

bool cRemoteMainUI::MsgFilter(AIGadgetMsg* msg)
{
    return RemotePressIn(mReq, msg);
}

void cRemoteMainUI::TypedMark(int id)
{
    int const frame = RemoteTypedFrame(mRemote, AIGetTextButton(mReq, id));
    if (id == kMarkIn) {
        mRemote->ToggleMarkIn(true);
        mRemote->MarkIn(frame);
    } else {
        mRemote->ToggleMarkOut(true);
        mRemote->MarkOut(frame);
    }
}

int cRemoteMainUI::RemoteFonc(HReq* req, int msg, void* data)
{
    auto* self = static_cast<cRemoteMainUI*>(AIGetUserData(req));
    return self ? self->ReqFonc(req, msg, data) : 1;
}

int cRemoteMainUI::ReqFonc(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgAskClose) {
        if (mReq) {
            AIGetReqPos(mReq, &mX, &mY);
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
        if (t && (t->id == kMarkIn || t->id == kMarkOut || t->id == kPosition))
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
        case kMarkInSlider:
            if (!r->MarkInOn())
                r->ToggleMarkIn(true);
            break;
        case kMarkOutSlider:
            if (!r->MarkOutOn())
                r->ToggleMarkOut(true);
            break;
        default: break;
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        int const id = m ? m->id : 0;
        switch (id) {
        case kAudio: r->PlayAudio(!r->AudioOn()); break;
        case kFlip: r->FlipAnimation(); break;
        case kLoop: r->Loop(!r->LoopOn()); break;
        case kFirst: r->First(); break;
        case kPlay:
            if (!r->Playing() || r->Paused())
                r->Play();
            else
                r->Pause();
            break;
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
        case kMarkIn:
        case kMarkOut: TypedMark(id); break;
        case kPosition: {
            int const frame = RemoteTypedFrame(r, AIGetTextButton(mReq, kPosition));
            r->ScrubbDown();
            r->ScrubbRelease(frame * (r->CurrentField() ? 2 : 1));
            break;
        }
        case kStop: r->Stop(); break;
        default:
            if (id >= kRate3 && id <= kRate30) {
                if (m->buttons == 2)
                    RemoteAskRate(r);
                else
                    r->SetFPS(kRates[id - kRate3]);
                RefreshFPS();
            }
            break;
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m && m->id == kMarkInSlider)
            r->MarkIn(r->MarkInFrame() + m->step);
        else if (m && m->id == kMarkOutSlider)
            r->MarkOut(r->MarkOutFrame() + m->step);
        break;
    }
    default:
        break;
    }
    return 1;
}
