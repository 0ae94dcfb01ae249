/*
 * Runs the settings requester as a modal dialog whose pages change the program's settings at once,
 * without waiting for OK. The values found at opening are saved, and Closing puts them back unless
 * Exit says to keep the changes. Messages arrive in AISettingMsg, which handles tabs, keys, OK and
 * Cancel itself and offers the rest to the pages in turn. Each page owns a range of 100 gadget
 * ids, used both to recognise its messages and to remove its gadgets.
 */
#include "app/settingspanel.h"

#include "app/cursorshape.h"
#include "app/mainprefs.h"
#include "app/screenbuffer.h"
#include "app/settingspages.h"
#include "core/array.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "project/displaypriority.h"
#include "project/imagecachecontrol.h"
#include "project/undolist.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/magnetreq.h"
#include "requester/reqlist.h"

#include <cstdint>
#include <string>

// The answer Closing acts on: 0 puts the saved values back, any other value keeps the changes.
int Exit = 0;

namespace {

// The values of the opening, put back by Cancel.
struct cSaved {
    int ghostBrush = 0;
    // A copy of the text, since the directory may be changed while the requester is open.
    std::string tempDir;
    int magnet = 0;
    int noZorro = 0;
    int mousePatch = 0;
    int panelToFront = 0;
    int showLayerIcon = 0;
    int browserMode = 0;
    // Can be -1, the automatic mode, which is saved and put back like a size.
    std::int64_t cacheMemSize = 0;
    int maxUndoSize = 0;
};

cSaved sgSaved;

// Kept inside a function, so it is built at the first call and not at program start.
cAIGUIColor& UIColorBackup()
{
    static cAIGUIColor backup;
    return backup;
}

// Has to run before a page changes anything, as the pages write straight to these variables. A new
// setting that Cancel should undo needs a line both here and in Restore.
void Save()
{
    sgSaved.ghostBrush = sgGhostBrush;
    sgSaved.tempDir = FastSaveDir();
    sgSaved.magnet = Magnet;
    sgSaved.noZorro = NoZorro;
    sgSaved.mousePatch = MousePatch;
    sgSaved.panelToFront = PanelToFront;
    sgSaved.showLayerIcon = ShowLayerIcon;
    UIColorBackup() = *AIGUIColor();
    sgSaved.browserMode = FileBrowser_GetMode();
    sgSaved.cacheMemSize = GetCacheMemSize();
    sgSaved.maxUndoSize = MaxUndoSize;
}

void Restore()
{
    SetFastSaveDir(sgSaved.tempDir.c_str());
    sgGhostBrush = sgSaved.ghostBrush;
    Magnet = sgSaved.magnet;
    NoZorro = sgSaved.noZorro;
    MousePatch = sgSaved.mousePatch;
    // Setting MousePatch does not change the pointer by itself; the shape has to be applied after
    // it.
    ChangeCursorShape(MousePatch);
    PanelToFront = sgSaved.panelToFront;
    ShowLayerIcon = sgSaved.showLayerIcon;
    *AIGUIColor() = UIColorBackup();
    SetCacheMemSize(sgSaved.cacheMemSize);
    MaxUndoSize = sgSaved.maxUndoSize;
    FileBrowser_SetMode(sgSaved.browserMode);
}

// The order matters: Restore needs the saved directory, so that is cleared afterwards, and
// ResizeCache comes after both, when the budgets are final.
void Closing()
{
    if (Exit == 0)
        Restore();
    // After Restore the two values are equal, so this runs only when a changed switch is kept.
    if (PanelToFront != sgSaved.panelToFront)
        MultiProject_MultiDisplayPriority(nullptr);
    sgSaved.tempDir.clear();
    sgSaved.tempDir.shrink_to_fit();
    ResizeCache();
    HReq::RedrawAll();
    InvalidScreenBuffer();
}

// Goes through every id of the range, used or not, so a page can gain gadgets without a list to
// maintain here.
void RemoveRange(HReq* req, int first)
{
    for (int id = first; id < first + 100; ++id)
        AIRemoveButton(req, id);
}

// All four ranges are cleared because the page shown before is not remembered, and the pages use
// the same area of the requester.
void ShowPage(HReq* req, int tab)
{
    RemoveRange(req, kSettingsDisplayFirst);
    RemoveRange(req, kSettingsInterfaceFirst);
    RemoveRange(req, kSettingsGeneralFirst);
    RemoveRange(req, kSettingsMemoryFirst);
    switch (tab) {
    case 0:
        OpenGeneralSettings(req);
        break;
    case 1:
        OpenDisplaySettings(req);
        break;
    case 2:
        OpenInterfaceSettings(req);
        break;
    case 3:
        OpenMemorySettings(req);
        break;
    default:
        break;
    }
}

void CloseWith(HReq* req, int exit)
{
    // Set before the requester closes, because Closing reads it.
    Exit = exit;
    AICloseReq(req);
}

bool PageMsg(HReq* req, int message, int id, void* data)
{
    // Stops at the first page that answers true. The order is free as long as the id ranges do not
    // overlap.
    return GeneralSettingsMsg(req, message, id, data) || DisplaySettingsMsg(req, message, id, data) ||
           InterfaceSettingsMsg(req, message, id, data) || MemorySettingsMsg(req, message, id, data);
}

} // namespace

int AISettingMsg(HReq* req, int message, void* data)
{
    // The backup scheme exists from the first message on.
    UIColorBackup();
    switch (message) {
    case kAIMsgOpened:
        Save();
        break;
    case kAIMsgAskClose:
        Closing();
        break;
    case kAIMsgValidateText:
        if (data)
            PageMsg(req, message, static_cast<AITextMsg*>(data)->id, data);
        break;
    case kAIMsgGadgetDown:
    case kAIMsgMiniSlider:
        if (data)
            PageMsg(req, message, static_cast<AIGadgetMsg*>(data)->id, data);
        break;
    case kAIMsgGadgetUp:
        if (data) {
            int const id = static_cast<AIGadgetMsg*>(data)->id;
            if (id == kSettingsOK)
                CloseWith(req, 1);
            else if (id == kSettingsCancel)
                CloseWith(req, 0);
            else
                PageMsg(req, message, id, data);
        }
        break;
    case kAIMsgTab:
        if (auto* m = static_cast<AIIndexMsg*>(data); m && m->id == kSettingsTabs)
            ShowPage(req, m->index);
        break;
    case kAIMsgKey:
        if (data) {
            cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
            // No keys give 0, which matches neither Enter (13) nor Escape (27).
            wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
            if (c == 13)
                CloseWith(req, 1);
            else if (c == 27)
                CloseWith(req, 0);
        }
        break;
    default:
        break;
    }
    return 1;
}

void OpenMenuSettings()
{
    // Starts as Cancel, so a closing that nobody answered restores the values.
    Exit = 0;
    HReq* req = AIOpenReq(430, 320, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(21100), AISettingMsg);
    if (!req)
        return;
    // Noted while the requester surely exists. After AILockReq the pointer may be stale, and
    // IsValidReq needs the id along with it.
    int const reqId = req->id;
    cArray<cWString> tabs;
    // The position of a tab is the index ShowPage switches on: General, Display, Interface,
    // Memory. The text numbers do not follow that order, so a new tab needs its place in both.
    for (int text : {21111, 21112, 21110, 21113})
        tabs.Append(cWString(GetLocalString(text), cWString::eDefault));
    AIAddTabs(req, kSettingsTabs, 9, 2, 320, 20, 0, tabs);
    AISetButtonInfo(req, kSettingsTabs, GetLocalString(21120));
    AIAddHSeparator(req, 1001, 1, 23, 428, nullptr);
    AIAddHSeparator(req, 1002, 1, 290, 428, nullptr);
    AIAddActionButton(req, kSettingsOK, 9, 298, 150, 0, GetLocalString(21115));
    AISetButtonInfo(req, kSettingsOK, GetLocalString(21121));
    AIAddActionButton(req, kSettingsCancel, 270, 298, 150, 0, GetLocalString(21116));
    AISetButtonInfo(req, kSettingsCancel, GetLocalString(21122));
    // No page has been built up to here: that is left to ShowPage, which runs only on a kAIMsgTab
    // message.
    AIChangeTabs(req, kSettingsTabs, 0);
    AILockReq(req);
    // Without an answer (no display and no input left, or a quit request) the
    // requester closes as Cancel does.
    if (IsValidReq(req, reqId))
        CloseWith(req, 0);
}
