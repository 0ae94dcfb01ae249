/*
 * Helpers that move values between the controller, the gadgets and the preferences. Frames are
 * counted from 0 inside the controller's range and shown with the start frame number added, so
 * RemoteFrameText and RemoteTypedFrame must stay each other's inverse. The settings functions go
 * through RemoteRead and RemoteSaveText, which keep every number as text.
 */
#include "playback/remoteparts.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "platform/platformhooks.h"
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
#include <string>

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
    // With a start frame number of 100, a typed 112 gives frame 12, which RemoteFrameText shows as
    // 112 again.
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
    // Pausing changes just the picture and leaves the switch up or down as it was.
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
    // A nonzero answer or a rate that is not finite leaves the controller's rate as it was.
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
    // Rounding down keeps points just outside the origin outside: -0.5 becomes -1, where a plain
    // cast would give 0. Contact with a different requester counts as a miss.
    return AITestContactReq(int(std::floor(msg->x)), int(std::floor(msg->y)), &under, &id) && under == req;
}

namespace {

cWString RemoteSection()
{
    return cWString(L"Remote");
}

// The key's text into text (empty when it is missing); false when it cannot be read.
bool RemoteRead(char const* key, char (&text)[64])
{
    // The parameter is a reference to the whole array, so sizeof text below is 64 and not the size
    // of a pointer.
    text[0] = 0;
    return nPlatformHooks::LoadPrefString(RemoteSection(), cWString(key, cWString::eUTF8), text, cWString(),
                                          int(sizeof text)) != 0;
}

} // namespace

int RemoteLoadNumber(char const* key, int fallback)
{
    char text[64];
    char const* at = text;
    int v = fallback;
    // The result of TextNumber decides, not v, so whatever a failed read leaves in v is never
    // returned.
    return RemoteRead(key, text) && TextNumber(at, v) ? v : fallback;
}

double RemoteLoadNumber(char const* key, double fallback)
{
    char text[64];
    char const* at = text;
    double v = fallback;
    // The limits shut out no finite number; isfinite then sends infinities and NaN to the
    // fallback.
    return RemoteRead(key, text) && TextNumber(at, v, -HUGE_VAL, HUGE_VAL) && std::isfinite(v) ? v : fallback;
}

void RemoteSaveNumber(char const* key, int value)
{
    // The temporary string lives until the call returns, so its c_str() stays valid throughout.
    RemoteSaveText(key, std::to_string(value).c_str());
}

void RemoteSaveText(char const* key, char const* text)
{
    nPlatformHooks::SavePrefString(RemoteSection(), cWString(key, cWString::eUTF8), cWString(text, cWString::eUTF8));
}
