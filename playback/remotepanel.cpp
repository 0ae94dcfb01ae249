/*
 * Toolkit messages reach Fonc, which finds the panel through the requester's user data and hands
 * them to ReqFonc. Presses and releases are matched against the ids in mIds and become controller
 * calls; an id matched by neither Down nor Up goes on to the panel's own hooks. The other way, the
 * observer operations copy the controller's state into the gadgets. Both directions depend on
 * mReq, which is null when there is no requester and is cleared on closing, just before the panel
 * deletes itself.
 */
#include "playback/remotepanel.h"

#include "playback/remotecontrol.h"
#include "playback/remoteparts.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/reqpos.h"

cRemotePanel::cRemotePanel(cRemoteControl* remote, sIds const& ids, HReq* req)
    : cRemoteUI(remote), mReq(nullptr), mIds(ids)
{
    Attach(req);
}

void cRemotePanel::Attach(HReq* req)
{
    mReq = req;
    // The user data goes in before the message function, so Fonc can find the panel from the first
    // message it gets.
    if (mReq) {
        AIPutUserData(mReq, this);
        AIChangeReqFonc(mReq, Fonc);
    }
}

void cRemotePanel::RefreshLoop()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, mIds.loop, mRemote->LoopOn());
}

void cRemotePanel::RefreshAudio()
{
    if (mReq && mRemote)
        AIChangeStatButton(mReq, mIds.audio, mRemote->AudioOn());
}

void cRemotePanel::RefreshMark()
{
    // No null test is needed here, as RemoteShowMarks returns at once when either pointer is null.
    RemoteShowMarks(mReq, mRemote, {mIds.markInOn, mIds.markOutOn, mIds.markIn, mIds.markOut});
}

void cRemotePanel::Play()
{
    RemoteShowPlay(mReq, mIds.play, eRemotePlay::kPlaying);
}

void cRemotePanel::Pause()
{
    RemoteShowPlay(mReq, mIds.play, eRemotePlay::kPaused);
}

void cRemotePanel::Stop()
{
    RemoteShowPlay(mReq, mIds.play, eRemotePlay::kStopped);
}

bool cRemotePanel::MsgFilter(AIGadgetMsg* msg)
{
    return RemotePressIn(mReq, msg);
}

void cRemotePanel::AddTransport(sTransport const* buttons, int count, int dx, int w)
{
    for (int i = 0; i < count; ++i) {
        sTransport const& t = buttons[i];
        if (t.toggle)
            AIAddStatButton(mReq, t.id, dx + t.x, t.y, w, 0, "");
        else
            AIAddActionButton(mReq, t.id, dx + t.x, t.y, w, 0, "");
        // Icon, help and repeat mode address the gadget by its id, so they come after the call
        // that adds it.
        RemoteIcon(mReq, t.id, t.icon);
        RemoteHelp(mReq, t.id, t.help, t.action);
        if (t.repeat)
            AISetRepeatMode(mReq, t.id, 1);
    }
}

int cRemotePanel::Fonc(HReq* req, int msg, void* data)
{
    // A requester whose user data was cleared on closing gets the plain answer 1, and the deleted
    // panel is not touched.
    auto* self = static_cast<cRemotePanel*>(AIGetUserData(req));
    return self ? self->ReqFonc(req, msg, data) : 1;
}

int cRemotePanel::ReqFonc(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgAskClose) {
        if (mReq) {
            // Closing runs while mReq is still set, so an override can still read the gadgets.
            // After the delete no member may be used; the return below uses none.
            Closing();
            AIPutUserData(mReq, nullptr);
            mReq = nullptr;
            delete this;
        }
        return 1;
    }
    // A panel detached from its controller ignores its gadgets but can still be closed, because
    // the close message is handled above.
    if (!mRemote || req != mReq)
        return 1;
    auto* m = static_cast<AIGadgetMsg*>(data);
    switch (msg) {
    case kAIMsgValidateText: {
        // For this message data is an AITextMsg, so m, the same pointer under another type, must
        // not be read in this case.
        auto* t = static_cast<AITextMsg*>(data);
        if (t && (t->id == mIds.markIn || t->id == mIds.markOut || FrameField(t->id)))
            RemoteFilterField(t);
        break;
    }
    case kAIMsgGadgetDown:
        // Down knows just the four step buttons, which act on the press. OwnDown therefore also
        // receives presses of gadgets that Up answers, such as play.
        if (m && !Down(m->id))
            OwnDown(m);
        break;
    case kAIMsgGadgetUp:
        if (m && !Up(m->id))
            OwnUp(m);
        break;
    case kAIMsgMiniSlider:
        if (m)
            OwnSlider(m);
        break;
    default:
        break;
    }
    return 1;
}

bool cRemotePanel::Down(int id)
{
    cRemoteControl* r = mRemote;
    if (id == mIds.prevImage)
        r->PrevImage();
    else if (id == mIds.nextImage)
        r->NextImage();
    else if (id == mIds.nextKey)
        r->NextKey();
    else if (id == mIds.prevKey)
        r->PrevKey();
    else
        return false;
    return true;
}

bool cRemotePanel::Up(int id)
{
    cRemoteControl* r = mRemote;
    if (id == mIds.audio) {
        r->PlayAudio(!r->AudioOn());
    } else if (id == mIds.flip) {
        r->FlipAnimation();
    } else if (id == mIds.loop) {
        r->Loop(!r->LoopOn());
    } else if (id == mIds.first) {
        r->First();
    } else if (id == mIds.play) {
        // While paused, Playing() may still be true, so Paused() is asked as well; otherwise a
        // release would pause again instead of resuming.
        if (!r->Playing() || r->Paused())
            r->Play();
        else
            r->Pause();
    } else if (id == mIds.stop) {
        r->Stop();
    } else if (id == mIds.last) {
        r->Last();
    } else if (id == mIds.markInOn) {
        r->ToggleMarkIn(!r->MarkInOn());
    } else if (id == mIds.markOutOn) {
        r->ToggleMarkOut(!r->MarkOutOn());
    } else if (id == mIds.takeMarkIn) {
        r->ToggleMarkIn(true);
        r->GrabMarkIn();
    } else if (id == mIds.takeMarkOut) {
        r->ToggleMarkOut(true);
        r->GrabMarkOut();
    } else if (id == mIds.markIn || id == mIds.markOut) {
        // Read before the switch redraws the field.
        int const frame = RemoteTypedFrame(r, AIGetTextButton(mReq, id));
        if (id == mIds.markIn) {
            r->ToggleMarkIn(true);
            r->MarkIn(frame);
        } else {
            r->ToggleMarkOut(true);
            r->MarkOut(frame);
        }
    } else {
        return false;
    }
    return true;
}
