/*
 * Sizes a panel to its text, opens it and waits in AILockReq until it is answered. The answer
 * travels through sgAnswer: AIWarningMsg stores it while the panel runs, and OpenWarningPanel
 * returns it after the wait. It is set to -1 before opening, so a panel closed in some other way
 * answers -1.
 */
#include "app/warningpanel.h"

#include "project/himage.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kLineHeight = 15;

// The answer of the open panel.
int sgAnswer = -1;

int Width(char const* text)
{
    return StringLength(cWString(text ? text : "", cWString::eDefault));
}

// Stores the answer before closing, since the close is what lets the waiting OpenWarningPanel go
// on and read it.
void Answer(HReq* req, int answer)
{
    sgAnswer = answer;
    AICloseReq(req);
}

} // namespace

int AIWarningMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && data) {
        int const id = static_cast<AIGadgetMsg*>(data)->id;
        if (id == kWarningFirst)
            Answer(req, 1);
        else if (id == kWarningSecond)
            Answer(req, 2);
    } else if (msg == kAIMsgKey && data) {
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        // Only the first character counts; an empty text gives 0, which matches neither key.
        // Escape answers -1 and not 2, though HDemande takes both as false.
        wchar_t const c = keys.IsEmpty() ? 0 : keys.Chars()[0];
        if (c == 13)
            Answer(req, 1);
        else if (c == 27)
            Answer(req, -1);
    }
    return 1;
}

int OpenWarningPanel(char const* text, char const* first, char const* second)
{
    if (!text || !HImage.screen)
        return -1;
    std::vector<std::string> lines;
    for (char const* start = text;;) {
        char const* end = start;
        while (*end && *end != '\n')
            ++end;
        // Empty lines are kept: "a\n" gives "a" and an empty line, and an empty text gives one
        // line, so n is at least 1.
        lines.emplace_back(start, end);
        if (!*end)
            break;
        start = end + 1;
    }
    int const n = int(lines.size());
    int widest = 0;
    for (auto const& line : lines)
        widest = std::max(widest, Width(line.c_str()));
    if (!first)
        first = GetLocalString(1005);
    int const firstWidth = Width(first);
    int const secondWidth = second ? Width(second) : 0;
    // With labels 20 and 30 wide this is 106: the first button covers 9 to 39, the second 53 to
    // 93.
    int const buttons = second ? firstWidth + secondWidth + 56 : firstWidth + 32;
    int const W = std::max(widest + 30, buttons);
    // Two lines give a height of 73, with the separator at 43 and the buttons at 51.
    int const H = kLineHeight * n + 43;

    sgAnswer = -1;
    HReq* req = AIOpenReqEx(W, H, 0, 0, kOpenNoDepth | kOpenDefaultPos, nullptr, AIWarningMsg, 0, -2);
    if (!req)
        return -1;
    // Kept now because an answer closes the panel during the wait, after which req may no longer
    // be read; the id and pointer together tell whether it is still open.
    int const reqId = req->id;
    for (int i = 0; i < n; ++i)
        // One line of text each, no taller than its place.
        AIAddFlatButton(req, kWarningFirstLine + i, 9, 5 + kLineHeight * i, W - 18, kLineHeight,
                        lines[std::size_t(i)].c_str());
    int const y = 5 + kLineHeight * n + 8;
    AIAddHSeparator(req, kWarningSeparator, 0, y, W - 1, nullptr);
    if (second) {
        AIAddActionButton(req, kWarningFirst, 9, y + 8, firstWidth + 10, 0, first);
        AIAddActionButton(req, kWarningSecond, W - secondWidth - 23, y + 8, secondWidth + 10, 0, second);
    } else {
        AIAddActionButton(req, kWarningFirst, (W - firstWidth - 32) / 2 + 9, y + 8, firstWidth + 10, 0, first);
    }
    AILockReq(req);
    if (IsValidReq(req, reqId))
        AICloseReq(req);
    return sgAnswer;
}
