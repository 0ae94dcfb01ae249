/*
 * Asks for one line of text in a modal requester. HTextRequest resets sgText, opens and fills the
 * requester and runs it; AIRequestStringMsg records the outcome there before closing, and
 * HTextRequest reads it after the run. As sgText is the one shared record, a second request
 * started during the first would overwrite it.
 */
#include "requester/textrequest.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfieldopen.h"
#include "requester/valuerequestparts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

enum : int { kField = 5, kSeparator = 30, kOk = 10, kCancel = 20 };

struct cTextRequest {
    HReq* req = nullptr;
    // Starts as cancelled, so a requester closed by other means than Accept leaves the caller's
    // buffer alone.
    int outcome = -1;
    std::string text;
} sgText;

void Accept(HReq* req)
{
    // The text is fetched before the close, while the field still exists.
    sgText.text = cMBString(AIGetTextButton(req, kField)).Chars();
    sgText.outcome = 1;
    AICloseReq(req);
}

} // namespace

int AIRequestStringMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        sgText.req = req;
        break;
    case kAIMsgAskClose:
        sgText.req = nullptr;
        break;
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m->id == kOk) {
            Accept(req);
        } else if (m->id == kCancel) {
            sgText.outcome = -1;
            AICloseReq(req);
        } else if (m->id == kField && m->buttons == 4) {
            // Input 4 is the field closed by Return; Tab's 5 and 8 do not accept.
            Accept(req);
        }
        break;
    }
    case kAIMsgKey: {
        auto* m = static_cast<AIKeyMsg*>(data);
        wchar_t const first = m->keys.IsEmpty() ? 0 : m->keys[0];
        if (first == 13) {
            Accept(req);
        } else if (first == 27) {
            sgText.outcome = -1;
            AICloseReq(req);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int HTextRequest(char const* title, char* text, int maximum)
{
    if (!text || maximum < 1)
        return -1;
    char const* shown = title ? title : GetLocalString(22800);
    // Room for at most 25 characters of 8 pixels: maximum 10 asks for 99, 25 or more for 219.
    int width = std::max(std::min(maximum, 25) * 8 + 19, ValueOkWidth() + ValueCancelWidth() + 29);
    width = std::max({width, ValueTitleWidth(shown) + 50, 88});
    // Reset before the opening, because the opened message stores the requester here.
    sgText = cTextRequest{};
    HReq* req = OpenValueReq(width, 58, shown, AIRequestStringMsg);
    if (!req)
        return -1;
    AIAddTextButton(req, kField, 9, 5, width - 19, "");
    AISetTextButton(req, kField, cWString(text, cWString::eDefault));
    AddValueButtons(req, width, kSeparator, kOk, kCancel);
    // Activated after the text is set, so that Escape restores the caller's text and not the empty
    // one.
    AIActivateTextButton(req, kField);
    RunValueReq(req);
    if (sgText.outcome != 1)
        return -1;
    // With maximum 8, a text of 10 bytes keeps 7 and gets one zero; one of 3 bytes gets five.
    std::size_t const n = std::min(sgText.text.size(), std::size_t(maximum - 1));
    std::memcpy(text, sgText.text.data(), n);
    std::memset(text + n, 0, std::size_t(maximum) - n);
    return 0;
}
