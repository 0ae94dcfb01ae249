/*
 * Runs the page setup dialog as a modal panel and writes the chosen paper and orientation back on
 * OK. The choices live in a cPageSetup on the opener's stack, which the message handler reaches
 * through the requester's user data. Buttons and keys change that state or unlock the panel; the
 * opener then resumes, closes it and reads the result.
 */
#include "app/pagesetuppanel.h"

#include "core/functor.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

namespace {

// Indexed by paper number, so the order must match the numbers PaperOfFormat and PaperName use.
char const* const kPaperLabels[] = {"A4", "Letter", "Legal", "A3", "A5"};

constexpr int kWidth = 262;
constexpr int kHeight = 92;

struct cPageSetup {
    int paper = 0;
    bool landscape = false;
    bool accepted = false;
};

// Non-null while the panel is up: it refuses a second opening and gives the argument-less idle
// callback its requester.
HReq* sgPanel = nullptr;

void ShowChoice(HReq* req, cPageSetup const& s)
{
    for (int i = 0; i < PaperCount(); ++i)
        AIChangeStatButton(req, kPageSetupPaper + i, s.paper == i);
    AIChangeStatButton(req, kPageSetupPortrait, !s.landscape);
    AIChangeStatButton(req, kPageSetupLandscape, s.landscape);
}

int PageSetupMsg(HReq* req, int msg, void* data)
{
    auto* s = static_cast<cPageSetup*>(AIGetUserData(req));
    // The user data is not set until the requester is open, and is cleared before it closes;
    // messages outside that span are ignored.
    if (!s || !data)
        return 1;
    if (msg == kAIMsgKey) {
        // Return is OK, Escape is Cancel.
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
        if (c == 13 || c == 27) {
            s->accepted = c == 13;
            AIUnlockReq(req);
        }
        return 1;
    }
    if (msg != kAIMsgGadgetUp)
        return 1;
    int const id = static_cast<AIGadgetMsg*>(data)->id;
    // The paper buttons have consecutive ids, so kPageSetupPaper + 2 selects paper 2, "Legal".
    if (id >= kPageSetupPaper && id < kPageSetupPaper + PaperCount()) {
        s->paper = id - kPageSetupPaper;
    } else if (id == kPageSetupPortrait || id == kPageSetupLandscape) {
        s->landscape = id == kPageSetupLandscape;
    } else if (id == kPageSetupOK || id == kPageSetupCancel) {
        s->accepted = id == kPageSetupOK;
        AIUnlockReq(req);
        return 1;
    }
    ShowChoice(req, *s);
    return 1;
}

// Without a display nobody answers once the queued input is used up.
void CancelWhenIdle()
{
    // accepted is still false here unless OK was already given, so the panel ends as if cancelled.
    if (sgPanel && PlatformHeadless() && !HeadlessInputPending())
        AIUnlockReq(sgPanel);
}

} // namespace

bool OpenPageSetupPanel(PrinterPageFormat* format)
{
    if (!format || sgPanel)
        return false;
    cPageSetup state;
    state.paper = PaperOfFormat(*format);
    // A format that matches no listed paper starts on the first one, A4.
    if (state.paper < 0)
        state.paper = 0;
    state.landscape = IsLandscape(*format);

    HReq* req = AIOpenReq(kWidth, kHeight, 0, 0, kOpenNoDepth | kOpenDefaultPos, "Page Setup", PageSetupMsg);
    if (!req)
        return false;
    int const reqId = req->id;
    AIPutUserData(req, &state);
    int const paperWidth = 48;
    for (int i = 0; i < PaperCount() && i < int(sizeof kPaperLabels / sizeof kPaperLabels[0]); ++i)
        AIAddStatButton(req, kPageSetupPaper + i, 8 + i * (paperWidth + 2), 8, paperWidth, 18, kPaperLabels[i]);
    AIAddStatButton(req, kPageSetupPortrait, 8, 36, 100, 18, "Portrait");
    AIAddStatButton(req, kPageSetupLandscape, 110, 36, 100, 18, "Landscape");
    // Laid out from the right edge: Cancel starts at 108 and ends at 178, and OK starts at 184,
    // leaving a gap of 6.
    AIAddButton(req, kPageSetupCancel, kWidth - 8 - 2 * 70 - 6, 66, 70, 18, "Cancel");
    AIAddButton(req, kPageSetupOK, kWidth - 8 - 70, 66, 70, 18, "OK");
    ShowChoice(req, state);

    // Set before the modal wait, because the idle callback does nothing while it is null.
    sgPanel = req;
    cFunctor0 idle(&CancelWhenIdle);
    AIRegisterPostEvent(idle);
    AILockReq(req);
    AIUnregisterPostEvent(idle);
    sgPanel = nullptr;
    // The requester may have gone during the wait; the id is compared too, since the pointer alone
    // might match a later requester.
    if (IsValidReq(req, reqId)) {
        // state is a local, so the handler must not reach it once this function returns.
        AIPutUserData(req, nullptr);
        AICloseReq(req);
    }
    // The caller's format is left as it was unless OK was chosen.
    if (!state.accepted)
        return false;
    *format = MakePageFormat(PaperName(state.paper), state.landscape);
    return true;
}
