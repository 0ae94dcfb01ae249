/*
 * Shows the window that edits one entry of the script list: its name, its mode and the script file
 * chosen for it. OpenEditQuorvel points EditQuorvel at the entry and opens the window, or refills
 * the one already open; the window's messages then come to EditQuorvelFonc, which writes name and
 * mode straight into that entry. The controls are laid out from Edit_Width, so a new width means
 * removing and adding them again. Position and width outlive the window in variables that the
 * prefs functions load and save.
 */
#include "pluginhost/scripteditor.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/panelprefs.h"
#include "pluginhost/scriptheader.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptpanel.h"
#include "pluginhost/scriptprefs.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

HReq* EditReq = nullptr;
int Edit_Width = 270;

namespace {

constexpr int kEditMinWidth = 270, kEditHeight = 52;
// Ids have to stay within 500 to 519, the range both rebuild loops remove; a control outside it
// would be added a second time on a rebuild.
constexpr int kEditIndex = 500, kEditName = 501, kEditBrowse = 502, kEditFirstMode = 510;

cWString const kEditSection(L"EditQuorvel");
int EReqX = 150, EReqY = 150;
int CurrentEditNumber = 0;

cWString EditText(char const* text)
{
    return cWString(text, cWString::eDefault);
}

int EditPrefInt(char const* key, int def)
{
    char text[32];
    nHost::LoadPrefString(kEditSection, EditText(key), text, EditText(std::to_string(def).c_str()), int(sizeof text));
    char const* end = nullptr;
    int const value = TextInt(text, &end);
    // When no number could be read, end equals the start of the text and the default stands; a
    // stored "0" is still taken as 0.
    return end == text ? def : value;
}

void UpdateEditFields(HReq* req)
{
    if (!EditQuorvel)
        return;
    AISetTextButton(req, kEditName, EditText(EditQuorvel->name.c_str()));
    CheckCurrentMode(req);
}

} // namespace

void OpenEditQuorvel(int index)
{
    Quorvel* entry = QuorvelAt(1, index);
    if (!entry)
        return;
    EditQuorvel = entry;
    CurrentEditNumber = index;
    if (EditReq && IsValidReq(EditReq)) {
        for (int id = 500; id < 520; ++id)
            AIRemoveButton(EditReq, id);
        OpenEditQuorvelButton(EditReq);
        return;
    }
    HReq* req = AIOpenReq(Edit_Width, kEditHeight, EReqX, EReqY, kOpenResizable, GetLocalString(25601), EditQuorvelFonc);
    if (req)
        OpenEditQuorvelButton(req);
}

void CloseEditQuorvel()
{
    if (EditReq && IsValidReq(EditReq))
        AICloseReq(EditReq);
    EditReq = nullptr;
    EditQuorvel = nullptr;
}

void OpenEditQuorvelButton(HReq* req)
{
    if (!EditReq)
        EditReq = req;
    AIAddFlatButton(req, kEditIndex, 9, 5, 18, 18, std::to_string(CurrentEditNumber).c_str());
    AIAddTextButton(req, kEditName, 30, 5, Edit_Width - 40, "");
    AISetButtonInfo(req, kEditName, GetLocalString(25651));
    for (int m = 0; m < 6; ++m) {
        // The sixth button spans 145 to 165, clear of the browse button, which starts at 190 when
        // the window has its minimum width of 270.
        AIAddStatButton(req, kEditFirstMode + m, 30 + 23 * m, 27, 20, 19, "");
        AISetButtonInfo(req, kEditFirstMode + m, GetLocalString(25652 + m));
    }
    AIAddDialogButton(req, kEditBrowse, Edit_Width - 80, 27, 70, 19, GetLocalString(25612));
    UpdateEditFields(req);
}

void CheckCurrentMode(HReq* req)
{
    for (int m = 0; m < 6; ++m)
        AIChangeStatButton(req, kEditFirstMode + m, 0);
    int const mode = EditQuorvel ? EditQuorvel->mode : 0;
    // A mode outside 1 to 5 shows as the first button: mode 3 lights id 513, mode 7 lights id 510.
    AIChangeStatButton(req, kEditFirstMode + (mode >= 1 && mode <= 5 ? mode : 0), 1);
}

void AddQuorvelScriptFromFileReq(char const* path, int editing)
{
    std::string chosen;
    if (path)
        chosen = path;
    else if (!ChooseScriptFile(chosen))
        return;
    AddChosenQuorvelScript(chosen.c_str(), 1, editing);
}

int EditQuorvelFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        EditReq = req;
        break;
    case kAIMsgAskClose:
        AIGetReqPos(req, &EReqX, &EReqY);
        EditQuorvel = nullptr;
        EditReq = nullptr;
        break;
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && t->id == kEditName && EditQuorvel)
            EditQuorvel->name = cMBString(t->text, cWString::eDefault).Chars();
        break;
    }
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (!r)
            break;
        int const width = std::max(r->w, kEditMinWidth);
        // A changed x means the left edge is moving, so the right edge must stay put: x 200 with
        // width 200 becomes x 130 with width 270, and both end at 400.
        if (r->x != EReqX)
            r->x += r->w - width;
        r->w = width;
        r->y = EReqY;
        r->h = kEditHeight;
        break;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (!r)
            break;
        EReqX = r->x;
        EReqY = r->y;
        Edit_Width = std::max(r->w, kEditMinWidth);
        for (int id = 500; id < 520; ++id)
            AIRemoveButton(req, id);
        AIResizeReq(req, EReqX, EReqY, Edit_Width, kEditHeight);
        OpenEditQuorvelButton(req);
        break;
    }
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        if (g->id == kEditBrowse) {
            AddQuorvelScriptFromFileReq(nullptr, 1);
            // Choosing a file may have changed the entry, so the fields are filled from it again.
            UpdateEditFields(req);
        } else if (g->id >= kEditFirstMode && g->id <= kEditFirstMode + 5 && EditQuorvel) {
            EditQuorvel->mode = g->id - kEditFirstMode;
            CheckCurrentMode(req);
        }
        RedrawQuorvelList(-1);
        break;
    }
    default:
        break;
    }
    return 1;
}

void LoadEditQuorvelPrefs()
{
    Edit_Width = EditPrefInt("SIZE", Edit_Width);
    int height = kEditHeight;
    AIFitStoredPlace(&EReqX, &EReqY, &Edit_Width, &height, kEditMinWidth, kEditHeight, kOpenResizable);
    AIReqDefaultPos(&EReqX, &EReqY, Edit_Width, kEditHeight);
    // The position computed so far serves as the default, so it survives when WIN_X or WIN_Y is
    // not stored. The width is loaded before this because the placing steps take it as input.
    EReqX = EditPrefInt("WIN_X", EReqX);
    EReqY = EditPrefInt("WIN_Y", EReqY);
    AIFitStoredPos(&EReqX, &EReqY, Edit_Width, kEditHeight, kOpenResizable);
}

void SaveEditQuorvelPrefs()
{
    // An open window may have moved since EReqX and EReqY were last set; with no window open, the
    // values kept from before are saved.
    if (EditReq && IsValidReq(EditReq))
        AIGetReqPos(EditReq, &EReqX, &EReqY);
    nHost::SavePrefString(kEditSection, EditText("WIN_X"), EditText(std::to_string(EReqX).c_str()));
    nHost::SavePrefString(kEditSection, EditText("WIN_Y"), EditText(std::to_string(EReqY).c_str()));
    nHost::SavePrefString(kEditSection, EditText("SIZE"), EditText(std::to_string(Edit_Width).c_str()));
}
