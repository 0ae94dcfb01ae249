#include "playback/remoteparts.h"

#include "core/localstring.h"
#include "playback/remotecontrol.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/contact.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/numberrequest.h"
#include "requester/textfilters.h"
#include "requester/toolkithooks.h"
#include "tools/custombrush/timecodetext.h"

#include <cmath>

cWString RemoteFrameText(cRemoteControl const* remote, int frame)
{
    if (!remote)
        return cWString();
    char text[64];
    PrintTime(text, sizeof text, remote->FPS(), frame + remote->StartFrame());
    return cWString(text, cWString::eUTF8);
}

int RemoteTypedFrame(cRemoteControl const* remote, cWString const& text)
{
    if (!remote)
        return 0;
    return ParseTime(text, remote->FPS()) - remote->StartFrame();
}

void RemoteFilterField(AITextMsg* msg)
{
    if (!msg)
        return;
    if (nToolkit::TimeCodeMode())
        AITextFilterTC(msg->text);
    else
        AITextFilterIntegerPositif(msg->text);
}

void RemoteIcon(HReq* req, int id, MenuImage* icon)
{
    if (RGBABlock* block = GetBlockFromMenuImage(icon))
        AIChangeButtonImage(req, id, block, 0);
}

void RemoteShowMarks(HReq* req, cRemoteControl const* remote, sRemoteMarkIds ids)
{
    if (!req || !remote)
        return;
    AIChangeStatButton(req, ids.inOn, remote->MarkInOn());
    AIChangeStatButton(req, ids.outOn, remote->MarkOutOn());
    AISetTextButton(req, ids.in, RemoteFrameText(remote, remote->MarkInFrame()));
    AISetTextButton(req, ids.out, RemoteFrameText(remote, remote->MarkOutFrame()));
}

void RemoteShowPlay(HReq* req, int id, eRemotePlay state)
{
    if (!req)
        return;
    if (state != eRemotePlay::kPaused)
        AIChangeStatButton(req, id, state == eRemotePlay::kPlaying);
    RemoteIcon(req, id, state == eRemotePlay::kPlaying ? &ImagePause : &ImagePlay);
}

void RemoteHelp(HReq* req, int id, int text, char const* action)
{
    AISetButtonInfoEx(req, id, GetLocalString(text), action);
}

bool RemoteAskRate(cRemoteControl* remote)
{
    if (!remote)
        return false;
    double rate = remote->FPS();
    if (HDoubleRequest(GetLocalString(30410), &rate, 1.0, 200.0) != 0 || !std::isfinite(rate))
        return false;
    remote->SetFPS(rate);
    return true;
}

bool RemotePressIn(HReq* req, AIGadgetMsg const* msg)
{
    if (!req || !msg)
        return false;
    HReq* under = nullptr;
    int id = 0;
    return AITestContactReq(int(std::floor(msg->x)), int(std::floor(msg->y)), &under, &id) && under == req;
}
