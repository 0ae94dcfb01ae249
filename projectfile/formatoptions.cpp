/*
 * Runs two small modal requesters, one for TGA compression and one for TIFF compression. Both open
 * a window, add the controls, wait in AILockReq while a message function handles input, and then
 * tidy up. The message functions share file-level state with the opener: sgTgaAnswer brings the
 * TGA answer back, and sgTiffChoice points at the caller's value being edited. That state holds
 * one requester of each kind at a time. TGA changes can be cancelled; TIFF choices take effect as
 * soon as they are picked.
 */
#include "projectfile/formatoptions.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "formats/tga.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/workgauge.h"

namespace {

// The open TGA requester's answer: 1 confirmed, -1 cancelled, 0 none yet.
int sgTgaAnswer = 0;
// The TIFF requester's choice being edited, null while none is open.
int* sgTiffChoice = nullptr;

void TgaAnswer(HReq* req, int answer)
{
    // The answer outlives the window, so ConfigTGA can still read it once the requester is gone.
    sgTgaAnswer = answer;
    AICloseReq(req);
}

// The popup's label for the choice; 3 has no line of its own.
void TraceCompressionPopup(HReq* req, int choice)
{
    switch (choice) {
    case 0: AISetButtonName(req, kTiffCompressionPopup, 1, "%s", GetLocalString(7530)); break;
    case 1: AISetButtonName(req, kTiffCompressionPopup, 1, "%s", GetLocalString(7531)); break;
    case 2: AISetButtonName(req, kTiffCompressionPopup, 1, "%s", GetLocalString(7532)); break;
    case 3: AISetButtonName(req, kTiffCompressionPopup, 1, "JPG"); break;
    default: break;
    }
}

int MsgFonc(HReq* req, int message, void* data)
{
    if (message == kAIMsgGadgetDown && data && static_cast<AIGadgetMsg*>(data)->id == kTiffCompressionPopup
        && sgTiffChoice) {
        PopTool pop;
        pop.AddLine(GetLocalString(7530), 0, 0, nullptr);
        pop.AddLine(GetLocalString(7531), 1, 0, nullptr);
        pop.AddLine(GetLocalString(7532), 2, 0, nullptr);
        int const chosen = AIOpenPopup(pop.GetPop(), *sgTiffChoice);
        // A result outside the three lines leaves the choice alone. Choice 3 can therefore be
        // displayed when passed in, but not picked here.
        if (chosen >= 0 && chosen <= 2) {
            *sgTiffChoice = chosen;
            TraceCompressionPopup(req, chosen);
            AIRefreshButton(req, kTiffCompressionPopup);
        }
    } else if (message == kAIMsgGadgetUp && data && static_cast<AIGadgetMsg*>(data)->id == kTiffOk) {
        AICloseReq(req);
    } else if (message == kAIMsgKey && data) {
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
        // Return and Escape do the same: the choice was written when it was picked, so closing
        // neither confirms nor reverts it.
        if (c == 13 || c == 27)
            AICloseReq(req);
    }
    return 1;
}

} // namespace

int AITGAMsg(HReq* req, int message, void* data)
{
    if (message == kAIMsgGadgetUp && data) {
        switch (static_cast<AIGadgetMsg*>(data)->id) {
        case kTgaCompress:
            // The check box changes the live setting at once and is then redrawn from it;
            // ConfigTGA puts the old value back on cancel.
            SetTGACompression(GetTGACompression() ? 0 : 1);
            AIChangeCheckBox(req, kTgaCompress, GetTGACompression());
            break;
        case kTgaOk: TgaAnswer(req, 1); break;
        case kTgaCancel: TgaAnswer(req, -1); break;
        default: break;
        }
    } else if (message == kAIMsgKey && data) {
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
        // Q confirms just as Return does; Escape is the key that cancels.
        if (c == 13 || c == L'Q' || c == L'q')
            TgaAnswer(req, 1);
        else if (c == 27)
            TgaAnswer(req, -1);
    }
    return 1;
}

int ConfigTGA()
{
    // Kept for the cancel path, because AITGAMsg alters the setting while the requester is open.
    int const before = GetTGACompression();
    sgTgaAnswer = 0;
    HReq* req = AIOpenReq(185, 57, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(30300), AITGAMsg);
    if (!req)
        return -1;
    // Noted while the window surely exists; after AILockReq the pointer may be stale, and the id
    // tells whether it still names this window.
    int const reqId = req->id;
    AIAddCheckBox(req, kTgaCompress, 90, 5, GetLocalString(30311), GetTGACompression());
    AISetButtonInfo(req, kTgaCompress, GetLocalString(30351));
    AIAddHSeparator(req, 15, 0, 27, 184, nullptr);
    AIAddActionButton(req, kTgaOk, 9, 35, 50, 0, GetLocalString(30312));
    AISetButtonInfo(req, kTgaOk, GetLocalString(30352));
    AIAddActionButton(req, kTgaCancel, 126, 35, 50, 0, GetLocalString(30313));
    AISetButtonInfo(req, kTgaCancel, GetLocalString(30353));
    AILockReq(req);
    if (IsValidReq(req, reqId)) {
        // The loop ended without an answer: without a display a settings
        // requester before a save takes what it shows.
        TgaAnswer(req, PlatformHeadless() ? 1 : -1);
    }
    // Anything but a confirmation restores the setting. The caller gets -1 for a cancel and also
    // when the window could not open.
    if (sgTgaAnswer != 1) {
        SetTGACompression(before);
        return -1;
    }
    return 1;
}

void TiffOptions(int* compression)
{
    if (!compression)
        return;
    HReq* req = AIOpenReq(405, 77, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(7500), MsgFonc);
    if (!req)
        return;
    int const reqId = req->id;
    // Set before messages are handled and cleared after the wait, so MsgFonc writes through it
    // while the caller's variable is in scope.
    sgTiffChoice = compression;
    // -1 marks a pointer shape that was not changed because changes are locked; the end of the
    // function then leaves it alone.
    int const shape = cPushMouse::sgLockChange ? -1 : MouseChange(2);
    AIAddFlatButton(req, 11, 20, 5, 100, 0, GetLocalString(7511));
    AISetButtonName(req, 11, 2, "%s", GetLocalString(7511));
    AIAddPopupButton(req, kTiffCompressionPopup, 120, 5, 275, 0, "");
    TraceCompressionPopup(req, *compression);
    AIAddHSeparator(req, 30, 0, 47, 405, nullptr);
    AIAddActionButton(req, kTiffOk, 9, 55, 386, 0, GetLocalString(1005));
    AILockReq(req);
    // The message function normally closes the window itself; this covers a wait that ended with
    // it still open.
    if (IsValidReq(req, reqId))
        AICloseReq(req);
    sgTiffChoice = nullptr;
    if (shape >= 0)
        MouseChange(shape);
}
