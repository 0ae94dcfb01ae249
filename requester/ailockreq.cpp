#include "requester/ailockreq.h"

#include "platform/quitflag.h"
#include "requester/gerelockwindow.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/openedpanels.h"
#include "requester/reqlist.h"
#include "requester/workgauge.h"

int AILockReq(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int reqId = req->id;
    req->modal = 1;
    // A dialog: it stays where it opened.
    AIForgetOpenedPanel(req);
    // What was typed before the panel opened is not the panel's (a chosen
    // menu line leaves an Escape for the loops around the menu).
    GetKeyboardString();
    // The question goes in front of a gauge that is open meanwhile.
    int const gauge = QuestionOn();
    while (IsValidReq(req, reqId) && req->modal && !NeedConfirmQuit())
        GereLockWindow(req);
    QuestionOff(gauge);
    return IsValidReq(req, reqId) ? 1 : 0;
}

int AIUnlockReq(HReq* req)
{
    if (IsValidReq(req))
        req->modal = 0;
    return 1;
}
