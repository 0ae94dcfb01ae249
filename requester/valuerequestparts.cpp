/*
 * Supplies the common frame of the modal value requesters. A caller opens one with OpenValueReq,
 * adds its own gadgets and the buttons, then hands it to RunValueReq. Button widths follow the
 * localized texts, so the caller should derive its width from the same functions that place the
 * buttons.
 */
#include "requester/valuerequestparts.h"

#include "project/himage.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

namespace {

int Width(int text)
{
    return StringLength(cWString(GetLocalString(text), cWString::eDefault)) + 14;
}

} // namespace

int ValueOkWidth()
{
    return Width(1005);
}

int ValueCancelWidth()
{
    return Width(1006);
}

int ValueTitleWidth(char const* title)
{
    return title ? StringLength(cWString(title, cWString::eDefault)) : 0;
}

HReq* OpenValueReq(int width, int height, char const* title, int (*msgfn)(HReq*, int, void*))
{
    // Nothing can be asked before the main screen exists.
    if (!HImage.screen)
        return nullptr;
    return AIOpenReqEx(width, height, 0, 0, kOpenDefaultPos | kOpenNoDepth, title, msgfn, 0, -2);
}

void AddValueButtons(HReq* req, int width, int separator, int ok, int cancel)
{
    AIAddHSeparator(req, separator, 0, 28, width, nullptr);
    AIAddActionButton(req, ok, 9, 36, ValueOkWidth(), 0, GetLocalString(1005));
    // Placed from the right edge: a width of both buttons plus 29 leaves 9 at each side and 11
    // between them.
    AIAddActionButton(req, cancel, width - ValueCancelWidth() - 9, 36, ValueCancelWidth(), 0, GetLocalString(1006));
}

void RunValueReq(HReq* req)
{
    if (!req || !IsValidReq(req))
        return;
    // Kept before the modal run, since the requester is usually gone when AILockReq returns and
    // req must not be read then.
    int const id = req->id;
    AILockReq(req);
    if (IsValidReq(req, id))
        AICloseReq(req);
}
