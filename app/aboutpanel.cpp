#include "app/aboutpanel.h"

#include "app/aboutanim.h"
#include "app/velmoralogo.h"
#include "app/version.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "platform/headless.h"
#include "app/helpdocument.h"
#include "platform/services.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"

namespace {

HReq* sgAboutReq = nullptr;
cAboutAnimation sgAnim;

void Tick(HReq* req)
{
    // Without a display nobody closes the panel once the queued input is used up.
    if (PlatformHeadless() && !HeadlessInputPending()) {
        AICloseReq(req);
        return;
    }
    if (sgAnim.Step(fCurrentTime()))
        AIRefreshButton(req, kAboutAnim);
    AISetTickDue(req, sgAnim.NextStep());
}

} // namespace

HReq* AboutReq()
{
    return sgAboutReq;
}

cAboutAnimation* AboutAnimation()
{
    return &sgAnim;
}

int AIAboutMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        sgAboutReq = req;
        sgAnim.mLastTimer = 0;
        sgAnim.mFadePos = 0;
        sgAnim.mFadeStarted = 0;
        sgAnim.mTimerPos = 0;
        sgAnim.mLastPart = -1;
        break;
    case kAIMsgAskClose:
        sgAnim.Release();
        sgAboutReq = nullptr;
        break;
    case kAIMsgGadgetUp:
        if (data) {
            int const id = static_cast<AIGadgetMsg*>(data)->id;
            if (id == kAboutLogo)
                OpenWebAddress(GetLocalString(66669));
            else if (id == kAboutOK)
                AICloseReq(req);
        }
        break;
    case kAIMsgGrabTicks:
        Tick(req);
        break;
    case kAIMsgKey:
        if (data) {
            cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
            wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
            if (c == 13 || c == 27)
                AICloseReq(req);
        }
        break;
    default:
        break;
    }
    return 1;
}

void OpenAboutPanel()
{
    char title[kVersionTextSize];
    GetVersionCompil(title);
    HReq* req = AIOpenReq(601, 501, 0, 0, kOpenNoDepth | kOpenDefaultPos, title, AIAboutMsg);
    if (!req)
        return;
    int const reqId = req->id;
    AIAddFlatButton(req, kAboutLogo, 14, 5, 76, 87, static_cast<char const*>(nullptr));
    if (RGBABlock* logo = GetVelmoraLogo())
        AIChangeButtonImage(req, kAboutLogo, logo, 0);
    AIAddFrame(req, kAboutFrame, 100, 10, 491, 75, nullptr, 0);
    AIAddFlatButton(req, kAboutText, 101, 13, 489, 0, GetLocalString(29119));
    AIAddInvertButton(req, kAboutAnim, 9, 98, 582, 321, "");

    if (!sgAnim.Allocate()) {
        HWarn(GetLocalString(1000));
        if (IsValidReq(req, reqId))
            AICloseReq(req);
        return;
    }
    sgAnim.mShown->Clear();
    sgAnim.mGlow->Clear();
    sgAnim.mText->Clear();
    AIChangeButtonImage(req, kAboutAnim, sgAnim.GiveShown(), 2);

    AIAddFrame(req, kAboutLegalFrame, 9, 423, 582, 40, nullptr, 0);
    AIAddFlatButton(req, kAboutLegal1, 11, 426, 578, 0, "Velmora Animation is written by its own authors; all rights reserved.");
    AIAddFlatButton(req, kAboutLegal2, 11, 443, 578, 0, "It comes with no warranty of any kind.");
    AIAddHSeparator(req, 30, 0, 469, 600, nullptr);
    AIAddActionButton(req, kAboutOK, 9, 477, 582, 0, "Ok");

    AISetGrabTicks(req, 1);
    AILockReq(req);
    if (IsValidReq(req, reqId))
        AICloseReq(req);
}
