/*
 * Runs a modal dialog that edits one frame number. HFrameRequest resets sgFrame, builds the
 * gadgets and waits in RunValueReq while AIFrameFonc handles the messages; the outcome left in
 * sgFrame decides whether the caller's frame is written. The text field is the source of the
 * value: it is parsed back into sgFrame.frame before each accept or change of mode.
 */
#include "requester/framerequest.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textfieldopen.h"
#include "requester/textfilters.h"
#include "requester/toolkithooks.h"
#include "requester/valuerequestparts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum : int { kField = 200, kModePopup = 201, kOk = 202, kCancel = 203, kSeparator = 204 };

// One shared record, so only one such requester can be in use at a time. The outcome starts at 0,
// so a close that does not go through End counts as a cancel.
struct cFrameRequest {
    HReq* req = nullptr;
    int outcome = 0;
    int frame = 0;
    int mode = 0; // 0 frame numbers, 1 time codes
} sgFrame;

double Rate()
{
    cMultiProject* project = cMultiProject::Current();
    // Time codes need a rate even without a current project; 25 frames a second is then used.
    return project ? project->mFrameRate : 25.0;
}

cWString FrameText(int frame, int mode)
{
    if (mode == 1)
        return nToolkit::MakeTimeCode(frame, Rate());
    char text[16];
    std::snprintf(text, sizeof text, "%d", frame);
    return cWString(text, cWString::eDefault);
}

int Parse(cWString const& text, int mode)
{
    return mode == 1 ? nToolkit::ParseTimeCode(text, Rate()) : text.ToInt();
}

// Reading the field and writing it back shows the user the value as it was understood, in the form
// of the current mode.
void Rewrite(HReq* req)
{
    sgFrame.frame = Parse(AIGetTextButton(req, kField), sgFrame.mode);
    AISetTextButton(req, kField, FrameText(sgFrame.frame, sgFrame.mode));
}

void End(HReq* req, int outcome)
{
    sgFrame.outcome = outcome;
    AICloseReq(req);
}

void ChooseMode(HReq* req)
{
    PopTool pop;
    pop.AddLine(GetLocalString(22830), 0, sgFrame.mode == 0 ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(22831), 1, sgFrame.mode == 1 ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), sgFrame.mode);
    // Any other result leaves the mode and the text as they were.
    if (chosen != 0 && chosen != 1)
        return;
    // The text must be read under the old mode before the mode changes: at 25 frames a second,
    // frame 50 then becomes a time code of two seconds, while reading "50" itself as a time code
    // could give another frame.
    sgFrame.frame = Parse(AIGetTextButton(req, kField), sgFrame.mode);
    sgFrame.mode = chosen;
    AISetTextButton(req, kField, FrameText(sgFrame.frame, sgFrame.mode));
}

} // namespace

void ChangeDrawStartFrame(char* buffer, int frame, int size)
{
    if (!buffer || size < 1)
        return;
    cMBString const text(FrameText(frame, nToolkit::TimeCodeMode()));
    // One byte is kept for the terminator: with size 4 the text "12345" is cut to "123".
    std::size_t const n = std::min(std::size_t(text.Length()), std::size_t(size - 1));
    std::memcpy(buffer, text.Chars(), n);
    buffer[n] = 0;
}

int AIFrameFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        sgFrame.req = req;
        break;
    case kAIMsgAskClose:
        sgFrame.req = nullptr;
        break;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m->id == kField) {
            if (sgFrame.mode == 1)
                AITextFilterTC(m->text);
            else
                AITextFilterInteger(m->text);
        }
        break;
    }
    case kAIMsgGadgetDown:
        if (static_cast<AIGadgetMsg*>(data)->id == kModePopup)
            ChooseMode(req);
        break;
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m->id == kField) {
            Rewrite(req);
            if (m->buttons == 4)
                End(req, 1);
        } else if (m->id == kOk) {
            Rewrite(req);
            End(req, 1);
        } else if (m->id == kCancel) {
            End(req, 0);
        }
        break;
    }
    case kAIMsgKey: {
        auto* m = static_cast<AIKeyMsg*>(data);
        // An empty key text gives 0, which matches neither Enter (13) nor Escape (27).
        wchar_t const first = m->keys.IsEmpty() ? 0 : m->keys[0];
        if (first == 13) {
            Rewrite(req);
            End(req, 1);
        } else if (first == 27) {
            End(req, 0);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int HFrameRequest(char const* title, int* frame)
{
    if (!frame)
        return 0;
    sgFrame = cFrameRequest{};
    sgFrame.mode = nToolkit::TimeCodeMode() == 1 ? 1 : 0;
    sgFrame.frame = *frame;
    HReq* req = OpenValueReq(150, 57, title, AIFrameFonc);
    if (!req)
        return 0;
    AIAddTextButton(req, kField, 9, 5, 109, "");
    AISetButtonInfo(req, kField, GetLocalString(22851));
    AIAddPopupButton(req, kModePopup, 121, 5, 19, 0, "");
    AISetButtonInfo(req, kModePopup, GetLocalString(22850));
    AIAddHSeparator(req, kSeparator, 0, 27, 149, nullptr);
    AIAddActionButton(req, kOk, 9, 35, 60, 0, GetLocalString(1005));
    AIAddActionButton(req, kCancel, 80, 35, 60, 0, GetLocalString(1006));
    AISetTextButton(req, kField, FrameText(sgFrame.frame, sgFrame.mode));
    AIActivateTextButton(req, kField);
    RunValueReq(req);
    // A cancel returns here, before the caller's frame is touched.
    if (sgFrame.outcome != 1)
        return 0;
    *frame = sgFrame.frame;
    return 1;
}
