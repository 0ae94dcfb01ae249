/*
 * Asks whether to quit and turns a click or key into 1 or -1. OpenQuitPanel builds the panel and
 * waits in AILockReq; meanwhile AIQuitMsg receives its messages and, through Answer, stores the
 * result in sgAnswer and closes the panel. The result travels in that variable because the panel
 * is gone when the wait ends.
 */
#include "app/quitpanel.h"

#include "app/vlmain.h"
#include "core/localstring.h"
#include "platform/headless.h"
#include "platform/quitflag.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

namespace {

// The open panel's answer.
int sgAnswer = -1;

void Answer(HReq* req, int answer)
{
    sgAnswer = answer;
    // Final is only ever raised here; an answer of -1 leaves it as it is.
    if (answer == 1)
        Final = 1;
    AICloseReq(req);
}

} // namespace

int AIQuitMsg(HReq* req, int message, void* data)
{
    if (message == kAIMsgGadgetUp && data) {
        switch (static_cast<AIGadgetMsg*>(data)->id) {
        case kQuitQuit:
            Answer(req, 1);
            break;
        case kQuitCancel:
            Answer(req, -1);
            break;
        case kQuitSaveConfig:
            // Flips 1 to 0 and back at the click itself, so the new value stays even if the user
            // then cancels.
            SaveConfig = 1 - SaveConfig;
            AIChangeCheckBox(req, kQuitSaveConfig, SaveConfig);
            break;
        default:
            break;
        }
    } else if (message == kAIMsgKey && data) {
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        // Only the first character counts, and an empty string gives 0, which matches no key. 13
        // is Enter, 27 is Escape.
        wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
        if (c == 13 || c == L'Q' || c == L'q')
            Answer(req, 1);
        else if (c == 27)
            Answer(req, -1);
    }
    return 1;
}

int OpenQuitPanel()
{
    sgAnswer = -1;
    NeedConfirmQuit(false);
    // A quit the system asked for without a question (a signal).
    if (QuitWithoutAsking()) {
        sgAnswer = 1;
        Final = 1;
        return sgAnswer;
    }
    HReq* req = AIOpenReqEx(360, 105, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(28200), AIQuitMsg, 0, -10);
    if (!req)
        return -1;
    // Kept now, since an answer closes the panel during the wait and req may then no longer be
    // read.
    int const reqId = req->id;
    AIAddFlatButton(req, 5, 9, 5, 349, 0, GetLocalString(28210));
    AIAddFlatButton(req, 6, 9, 23, 349, 0, GetLocalString(28211));
    AIAddHSeparator(req, 30, 0, 45, 359, nullptr);
    AIAddCheckBox(req, kQuitSaveConfig, 331, 53, GetLocalString(28212), SaveConfig);
    AISetButtonInfo(req, kQuitSaveConfig, GetLocalString(28250));
    AIAddHSeparator(req, 31, 0, 75, 359, nullptr);
    AIAddActionButton(req, kQuitQuit, 9, 83, 80, 0, GetLocalString(28213));
    AISetButtonInfo(req, kQuitQuit, GetLocalString(28251));
    AIAddActionButton(req, kQuitCancel, 270, 83, 80, 0, GetLocalString(28214));
    AISetButtonInfo(req, kQuitCancel, GetLocalString(28252));
    AILockReq(req);
    if (IsValidReq(req, reqId)) {
        // The loop ended without an answer: without a display, or when the
        // system asks again to quit, the panel quits.
        Answer(req, PlatformHeadless() || NeedConfirmQuit() ? 1 : -1);
    }
    return sgAnswer;
}
