/*
 * Runs the path manager panel, with four tabs to manage, average, smooth and resize motion paths
 * and a file menu, and stores and restores the paths with the preferences. Its state is the one
 * cPathManager from M(), whose req is set and cleared by the open and close messages in
 * AIPathFonc. The panel points to paths it does not own, so ~KeyFrame calls PMPathDestroyed to
 * empty those pointers. Its commands change the current path through PMPathChangeCurrent, which
 * also renews the shown name. SavePathManagerPrefs must come last, since it frees the listed
 * paths.
 */
#include "keyframes/pathmanager.h"

#include "core/array.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"
#include "keyframes/keymove.h"
#include "keyframes/keysettings.h"
#include "keyframes/kxexport.h"
#include "keyframes/motionpaths.h"
#include "keyframes/pathops.h"
#include "platform/quitflag.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Tab t owns the hundred from 100 * (t + 1): 101 to 105 manage, 201 to 210 average, 301 to 306
// smooth, 401 to 410 size. A change of tab removes buttons by these ranges, so a new button needs
// an id from its own tab's hundred. kNone is a popup line, not a button, and must not be reached
// by a path index.
enum : int {
    kMenuBar = 1,
    kTabs = 10,
    kTabLine = 11,
    kPathPopup = 101,
    kReverse = 102,
    kDelete = 103,
    kDuplicate = 104,
    kRename = 105,
    kAverage = 210,
    kSmoothPopup = 301,
    kSmoothVal = 303,
    kSmoothStep = 304,
    kSmoothApply = 306,
    kSizePopup = 401,
    kSizeX = 403,
    kSizeApply = 410,
    kNone = 10000,
};

struct cPathManager {
    HReq* req = nullptr;
    bool menuBar = false;
    int tab = 0;
    // The y of a tab's first row, set when the panel opens: 5 + 27 = 32, or 22 + 27 = 49 below a
    // menu bar.
    int top = 0;
    int x = 0, y = 0;
    // The paths chosen on the tabs, not owned; null where none is chosen. Emptied when the panel
    // closes and, one by one, when a path is destroyed.
    KeyFrame* average[4] = {nullptr, nullptr, nullptr, nullptr};
    KeyFrame* smooth = nullptr;
    KeyFrame* size = nullptr;
    int smoothVal = 2;
    // Plain factors, shown as percentages: 1.0 appears as 100.00.
    double factor[3] = {1.0, 1.0, 1.0};
    cWString keyFile, motionFile;
};

cPathManager& M()
{
    static cPathManager m;
    return m;
}

char const* Text(int id)
{
    return GetLocalString(id);
}

cWString const kSection(L"PathManager");

void ClearReferences()
{
    cPathManager& m = M();
    std::fill(std::begin(m.average), std::end(m.average), nullptr);
    m.smooth = m.size = nullptr;
}

// Never null, so the result can go straight into a button or popup. The text belongs to the key
// list and is gone once SetName replaces it.
char const* PathName(KeyFrame* path)
{
    return path && path->list && path->list->name ? path->list->name : "";
}

void ShowPath(HReq* req, int id, KeyFrame* path)
{
    // A null path shows the same text as the popup's line for none.
    if (req)
        AISetButtonName(req, id, 1, cWString(path ? PathName(path) : Text(29380), cWString::eDefault));
}

// Asks for a name; false when cancelled.
bool AskName(int title, std::string const& start, std::string& out)
{
    char text[512];
    // A start name longer than 511 bytes is cut here. When the user cancels, out keeps its old
    // content.
    std::snprintf(text, sizeof text, "%s", start.c_str());
    if (HTextRequest(Text(title), text, 511) == -1)
        return false;
    out = text;
    return true;
}

void SetName(KeyFrame* path, char const* name)
{
    if (!path || !path->list)
        return;
    // Freed before the new name is copied, so name must not point into the old one. The name has
    // to be a C allocation, and a failed strdup leaves null, which PathName turns into an empty
    // text.
    std::free(path->list->name);
    path->list->name = strdup(name);
}

// The paths listed in a popup; the chosen one, or null.
KeyFrame* PickPath(bool withNone, bool checkCurrent, bool* chosen)
{
    *chosen = false;
    // A null result has two meanings that only chosen tells apart: true when the line for none was
    // picked, false when the popup was left or there are no paths.
    int const n = kfGetNumKeyFrame();
    if (n == 0)
        return nullptr;
    PopTool pop;
    if (withNone)
        pop.AddLine(cWString(Text(29380), cWString::eDefault), kNone, kPopNotPath, nullptr);
    int preselect = 0;
    for (int i = 0; i < n; ++i) {
        KeyFrame* path = kfEnumKeyFrame(i);
        bool const current = checkCurrent && path == kfGetCurrentPath();
        if (current)
            preselect = i;
        pop.AddLine(cWString(PathName(path), cWString::eDefault), i, kPopNotPath | (current ? kPopChecked : 0), nullptr);
    }
    int const r = AIOpenPopup(pop.GetPop(), preselect);
    if (r < 0)
        return nullptr;
    *chosen = true;
    return r == kNone ? nullptr : kfEnumKeyFrame(r);
}

void ShowNumber(HReq* req, int id, char const* format, double v)
{
    AISetTextButtonEx(req, id, format, v);
}

void Resize(HReq* req, int height)
{
    // The height is given without the menu bar, which adds 20: the manage tab asks for 92 and gets
    // 112. The position is read first because AIResizeReq sets it along with the size.
    int x = 0, y = 0;
    AIGetReqPos(req, &x, &y);
    AIResizeReq(req, x, y, 245, height + (M().menuBar ? 20 : 0));
}

void OpenManage(HReq* req)
{
    int const y = M().top;
    AIAddPopupButton(req, kPathPopup, 9, y, 226, 0, PathName(kfGetCurrentPath()));
    AISetButtonInfo(req, kPathPopup, Text(29487));
    AIAddDialogButton(req, kRename, 9, y + 20, 110, 0, Text(29362));
    AISetButtonInfo(req, kRename, Text(29482));
    AIAddDialogButton(req, kDuplicate, 125, y + 20, 110, 0, Text(29361));
    AISetButtonInfo(req, kDuplicate, Text(29481));
    AIAddActionButton(req, kReverse, 9, y + 40, 110, 0, Text(29364));
    AISetButtonInfo(req, kReverse, Text(29484));
    AIAddActionButton(req, kDelete, 125, y + 40, 110, 0, Text(29363));
    AISetButtonInfo(req, kDelete, Text(29483));
    Resize(req, 92);
}

void OpenAverage(HReq* req)
{
    int const y = M().top;
    // Row n has popup 199 + 2n and label 200 + 2n, so the popups are 201, 203, 205 and 207.
    // AIPathFonc turns such an id back into its slot.
    for (int n = 1; n <= 4; ++n) {
        AIAddFlatButton(req, 200 + 2 * n, 9, y + 20 * (n - 1), 71, 0, Text(29385 + n - 1));
        AIAddPopupButton(req, 199 + 2 * n, 80, y + 20 * (n - 1), 155, 0, "");
        ShowPath(req, 199 + 2 * n, M().average[n - 1]);
        AISetButtonInfo(req, 199 + 2 * n, Text(29499 + n));
    }
    AIAddHSeparator(req, 209, 0, y + 80, 244, "");
    AIAddActionButton(req, kAverage, 9, y + 88, 226, 0, Text(29389));
    AISetButtonInfo(req, kAverage, Text(29504));
    Resize(req, 140);
}

void OpenSmooth(HReq* req)
{
    int const y = M().top;
    AIAddFlatButton(req, 302, 9, y, 71, 0, Text(29390));
    AIAddPopupButton(req, kSmoothPopup, 80, y, 155, 0, "");
    ShowPath(req, kSmoothPopup, M().smooth);
    AISetButtonInfo(req, kSmoothPopup, Text(29510));
    AIAddTextButton(req, kSmoothVal, 80, y + 20, 133, Text(29391));
    AISetTextButtonEx(req, kSmoothVal, "%d", M().smoothVal);
    AISetButtonInfo(req, kSmoothVal, Text(29511));
    AIAddMiniSlider(req, kSmoothStep, 216, y + 20, "");
    AIAddHSeparator(req, 305, 0, y + 42, 244, "");
    AIAddActionButton(req, kSmoothApply, 9, y + 50, 226, 0, Text(29392));
    AISetButtonInfo(req, kSmoothApply, Text(29512));
    Resize(req, 102);
}

void OpenSize(HReq* req)
{
    int const y = M().top;
    AIAddFlatButton(req, 402, 9, y, 71, 0, Text(29603));
    AIAddPopupButton(req, kSizePopup, 80, y, 155, 0, "");
    ShowPath(req, kSizePopup, M().size);
    AISetButtonInfo(req, kSizePopup, Text(29523));
    // Row k has field 403 + 2k and slider 404 + 2k. The last row lies at y + 64, above the
    // separator at y + 86.
    for (int k = 0; k < 3; ++k) {
        int const id = kSizeX + 2 * k;
        AIAddTextButton(req, id, 80, y + 20 + 22 * k, 133, Text(29600 + k));
        ShowNumber(req, id, "%.02f", 100.0 * M().factor[k]);
        AISetButtonInfo(req, id, Text(29620 + k));
        AISetTextButtonUnit(req, id, cWString(GetLocalString(1050), cWString::eDefault));
        AIAddMiniSlider(req, id + 1, 216, y + 20 + 22 * k, "");
    }
    AIAddHSeparator(req, 409, 0, y + 86, 244, "");
    AIAddActionButton(req, kSizeApply, 9, y + 94, 226, 0, Text(29604));
    AISetButtonInfo(req, kSizeApply, Text(29524));
    Resize(req, 142);
}

// Adds buttons without removing any, so those of another tab must be gone before. A number other
// than 1 to 3 opens the manage tab.
void OpenTab(HReq* req, int tab)
{
    switch (tab) {
    case 1: OpenAverage(req); break;
    case 2: OpenSmooth(req); break;
    case 3: OpenSize(req); break;
    default: OpenManage(req); break;
    }
}

void DoAverage(HReq* req)
{
    cPathManager& m = M();
    if (!m.average[0] || !m.average[1]) {
        HWarn(Text(29383));
        return;
    }
    // The first two slots are known to be filled, and the count stops at the first empty one after
    // them: A, B, C, none gives 3, while A, B, none, D gives 2 and leaves D out.
    int const count = !m.average[2] ? 2 : m.average[3] ? 4 : 3;
    std::string name;
    if (!AskName(29231, Text(29381), name))
        return;
    KeyFrame* const sources[4] = {m.average[0], m.average[1], m.average[2], m.average[3]};
    // Without a result the current path stays as it was.
    if (KeyFrame* path = AveragePaths(sources, count, name.c_str())) {
        PMPathChangeCurrent(path);
        (void)req;
    }
}

void DoSmooth()
{
    cPathManager& m = M();
    if (!m.smooth) {
        HWarn(Text(29384));
        return;
    }
    std::string name;
    if (!AskName(29231, Text(29382), name))
        return;
    // The smoothed keys come back as a new path under the asked name, which then becomes current.
    if (KeyFrame* path = SmoothPath(m.smooth, m.smoothVal, name.c_str()))
        PMPathChangeCurrent(path);
}

void DoSize()
{
    cPathManager& m = M();
    if (!m.size) {
        HWarn(Text(29384));
        return;
    }
    // Unlike averaging and smoothing, this asks for no name and takes no new path back: it is
    // given the chosen path alone, and the current path stays.
    SizePath(m.size, m.factor[0], m.factor[1], m.factor[2]);
}

void Manage(HReq* req, int id)
{
    // The commands act on the current path and do nothing without one, as after the last path was
    // deleted.
    KeyFrame* path = kfGetCurrentPath();
    if (!path || !path->list)
        return;
    std::string name;
    switch (id) {
    case kRename:
        if (AskName(29232, PathName(path), name)) {
            SetName(path, name.c_str());
            ShowPath(req, kPathPopup, path);
        }
        break;
    case kDuplicate: {
        std::string const start = std::string(Text(29233)) + " " + PathName(path);
        // The name is asked before the copy is made, so cancelling leaves nothing to undo. kf_copy
        // lists the copy under the source's name, which SetName then replaces.
        if (AskName(29234, start, name)) {
            if (KeyFrame* copy = kf_copy(path)) {
                SetName(copy, name.c_str());
                PMPathChangeCurrent(copy);
            }
        }
        break;
    }
    case kReverse:
        // The pen is put right after the keys are reversed, because kfInvertUpDown compares each
        // key with its new successor. The outer lock spans both steps, and kfInvertUpDown locks
        // once more inside it, so the locks have to nest and stay paired.
        kl_lockrefresh(path->list);
        kl_invertparam(path->list, 0);
        kfInvertUpDown(path);
        kl_unlockrefresh(path->list);
        break;
    case kDelete: {
        // The first other path in the list takes over; null when this was the last one.
        KeyFrame* next = nullptr;
        for (int i = 0; i < kfGetNumKeyFrame() && !next; ++i) {
            if (kfEnumKeyFrame(i) != path)
                next = kfEnumKeyFrame(i);
        }
        // Changed before the deletion: the destructor would only set the current path to null,
        // without renewing the name on the popup.
        PMPathChangeCurrent(next);
        delete path;
        break;
    }
    default:
        break;
    }
}

void FileMenu(HReq* req)
{
    cPathManager& m = M();
    PopTool pop;
    pop.AddLine(cWString(Text(28975), cWString::eDefault), 11, 0, nullptr);
    pop.AddLine(cWString(Text(28976), cWString::eDefault), 12, 0, nullptr);
    pop.AddLine(cWString(Text(28978), cWString::eDefault), 30, 0, nullptr);
    int const chosen = AIPopMenuBar(req, kMenuBar, pop.GetPop());
    KeyFrame* current = kfGetCurrentPath();
    if (chosen == 11) {
        if (nKeyframeHooks::ChooseFile(m.keyFile, L"*.akf", Text(28975), 0))
            kf_load(current ? current->list : nullptr, cMBString(m.keyFile, cWString::eUTF8).Chars());
    } else if (chosen == 12 && current) {
        if (nKeyframeHooks::ChooseFile(m.keyFile, L"*.akf", Text(28976), 1)) {
            // Copied into a string, as the converted text lives only until the end of the
            // statement.
            std::string file = cMBString(m.keyFile, cWString::eUTF8).Chars();
            std::size_t const slash = file.find_last_of('/');
            std::size_t const dot = file.find_last_of('.');
            // Only a dot after the last slash starts an extension: "walk.akf" becomes "walk.AKF",
            // while "a.b/walk" keeps its folder and becomes "a.b/walk.AKF".
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                file.erase(dot);
            file += ".AKF";
            // The result is not needed here, since kf_save itself warns when the file could not be
            // written.
            kf_save(current->list, file.c_str());
        }
    } else if (chosen == 30 && current) {
        if (nKeyframeHooks::ChooseFile(m.motionFile, L"*.mot", Text(28982), 1))
            (void)WriteKXMotionPath(current->list, cMBString(m.motionFile, cWString::eUTF8).Chars()); // said by it
    }
}

} // namespace

void OpenFilter_PathManager(bool menuBar)
{
    cPathManager& m = M();
    m.menuBar = menuBar;
    // There is one panel at most; a further call brings the open one to the front.
    if (m.req) {
        AIReqToFront(m.req, 1);
        return;
    }
    // m.req is not set here but in AIPathFonc, at kAIMsgOpened. The height of 92 is a start value:
    // the tab opened below sets its own through Resize.
    HReq* req = AIOpenReq(245, 92, m.x, m.y, 0, Text(29205), AIPathFonc);
    if (!req)
        return;
    int y0 = 5;
    if (menuBar) {
        cArray<cWString> titles;
        titles.Append(cWString(Text(28970), cWString::eDefault));
        AIAddMenuBar(req, kMenuBar, 0, 0, 245, 16, titles, 0);
        y0 = 22;
    }
    cArray<cWString> tabs;
    for (int t = 0; t < 4; ++t)
        tabs.Append(cWString(Text(29206 + t), cWString::eDefault));
    AIAddTabs(req, kTabs, 9, y0, 230, 18, m.tab, tabs);
    AISetButtonInfo(req, kTabs, Text(29515));
    AIAddHSeparator(req, kTabLine, 0, y0 + 19, 244, "");
    // Must be known before OpenTab, which places the tab's rows from it.
    m.top = y0 + 27;
    OpenTab(req, m.tab);
}

void OpenPathManagerPanel()
{
    OpenFilter_PathManager(true);
}

HReq* PathManagerReq()
{
    return M().req;
}

void ClosePathManagerPanel()
{
    if (M().req)
        AICloseReq(M().req);
}

void PMPathChangeCurrent(KeyFrame* path)
{
    kfSetCurrentPath(path);
    // The popup exists on the manage tab alone; OpenManage reads the current path itself when that
    // tab is opened later. A null path shows an empty name.
    if (M().req && M().tab == 0)
        AISetButtonName(M().req, kPathPopup, 1, cWString(PathName(path), cWString::eDefault));
}

void PMPathDestroyed(KeyFrame* path)
{
    // Runs from ~KeyFrame for every path, listed or not. The pointer is only compared, and each
    // slot holding it is emptied, whichever tab is open.
    cPathManager& m = M();
    for (KeyFrame*& p : m.average) {
        if (p == path)
            p = nullptr;
    }
    if (m.smooth == path)
        m.smooth = nullptr;
    if (m.size == path)
        m.size = nullptr;
    // Just the open tab has buttons to redraw; the others read the slots when they are opened.
    if (m.req) {
        for (int n = 0; n < 4 && m.tab == 1; ++n)
            ShowPath(m.req, 199 + 2 * (n + 1), m.average[n]);
        if (m.tab == 2)
            ShowPath(m.req, kSmoothPopup, m.smooth);
        if (m.tab == 3)
            ShowPath(m.req, kSizePopup, m.size);
    }
}

int AIPathFonc(HReq* req, int message, void* data)
{
    cPathManager& m = M();
    switch (message) {
    case kAIMsgOpened:
        m.req = req;
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kPathManager, 1);
        break;
    case kAIMsgAskClose:
        // Read while the requester still exists, so that the panel opens at the same place next
        // time.
        AIGetReqPos(req, &m.x, &m.y);
        // The chosen paths are forgotten with the panel, while tab, smoothing value and factors
        // are kept for the next opening.
        ClearReferences();
        nKeyframeHooks::PanelToggle(cKeyframeHooks::kPathManager, 0);
        m.req = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data)) {
            if (t->id == kSmoothVal)
                AITextFilterReelPositif(t->text);
            else if (t->id == kSizeX || t->id == kSizeX + 2 || t->id == kSizeX + 4)
                AITextFilterReel(t->text);
        }
        break;
    case kAIMsgGadgetDown: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        bool chosen = false;
        if (g->id == kPathPopup) {
            KeyFrame* path = PickPath(false, true, &chosen);
            // Without this test, leaving the popup unanswered would set the current path to null.
            if (chosen)
                PMPathChangeCurrent(path);
        } else if (g->id == 201 || g->id == 203 || g->id == 205 || g->id == 207) {
            // The slot follows from the popup's id: 205 gives (205 - 201) / 2 = 2, the third.
            KeyFrame*& slot = m.average[(g->id - 201) / 2];
            slot = PickPath(true, false, &chosen);
            ShowPath(req, g->id, slot);
        } else if (g->id == kSmoothPopup) {
            m.smooth = PickPath(false, false, &chosen);
            ShowPath(req, g->id, m.smooth);
        } else if (g->id == kSizePopup) {
            m.size = PickPath(false, false, &chosen);
            ShowPath(req, g->id, m.size);
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        if (g->id == kSmoothVal) {
            // Kept within 1 to 100 and written back, so that 250 typed shows as 100.
            m.smoothVal = std::clamp(AIGetTextButton(req, kSmoothVal).ToInt(), 1, 100);
            AISetTextButtonEx(req, kSmoothVal, "%d", m.smoothVal);
        } else if (g->id == kSizeX || g->id == kSizeX + 2 || g->id == kSizeX + 4) {
            // Field 405 gives (405 - 403) / 2 = 1, the second factor; 150 typed is stored as 1.5.
            double& f = m.factor[(g->id - kSizeX) / 2];
            f = AIGetTextButton(req, g->id).ToDouble() / 100.0;
            ShowNumber(req, g->id, "%0.2f", 100.0 * f);
        } else if (g->id == kSmoothApply) {
            DoSmooth();
        } else if (g->id == kSizeApply) {
            DoSize();
        } else if (g->id == kAverage) {
            DoAverage(req);
        } else if (g->id >= kReverse && g->id <= kRename) {
            // Reached by id range, so the four commands must keep the consecutive ids 102 to 105.
            Manage(req, g->id);
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto const* g = static_cast<AIGadgetMsg const*>(data);
        if (!g)
            break;
        if (g->id == kSmoothStep) {
            m.smoothVal = std::clamp(m.smoothVal + g->step, 1, 100);
            AISetTextButtonEx(req, kSmoothVal, "%d", m.smoothVal);
        } else if (g->id == kSizeX + 1 || g->id == kSizeX + 3 || g->id == kSizeX + 5) {
            // Slider 406 gives (406 - 403 - 1) / 2 = 1. A step of 1 is one percent: 1.0 becomes
            // 1.01 and shows as 101.000.
            double& f = m.factor[(g->id - kSizeX - 1) / 2];
            f += g->step / 100.0;
            ShowNumber(req, g->id - 1, "%.03f", 100.0 * f);
        }
        break;
    }
    case kAIMsgTab: {
        auto const* t = static_cast<AIIndexMsg const*>(data);
        // The tab already open is refused too: the loop below spares its buttons, and OpenTab
        // would add them a second time.
        if (!t || t->id != kTabs || t->index == m.tab || t->index < 0 || t->index > 3)
            break;
        m.tab = t->index;
        for (int tab = 0; tab < 4; ++tab) {
            if (tab == m.tab)
                continue;
            // Clears the hundred of each other tab, 300 to 399 for tab 2. The menu bar, the tabs
            // and their line have ids below 100 and stay.
            for (int id = 100 * (tab + 1); id < 100 * (tab + 2); ++id)
                AIRemoveButton(req, id);
        }
        OpenTab(req, m.tab);
        break;
    }
    case kAIMsgMenuBar:
        FileMenu(req);
        break;
    default:
        break;
    }
    return 1;
}

void LoadPathManagerPrefs()
{
    cPathManager& m = M();
    // The default place comes first, as it is the fallback for a missing WIN_X or WIN_Y; the
    // result is then fitted by AIFitStoredPos.
    AIReqDefaultPos(&m.x, &m.y, 245, 92);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    KeyFrame* first = nullptr;
    if (config) {
        m.x = config->Get(kSection, L"WIN_X", m.x);
        m.y = config->Get(kSection, L"WIN_Y", m.y);
        AIFitStoredPos(&m.x, &m.y, 245, 92, 0);
        m.smoothVal = std::clamp(config->Get(kSection, L"Smoothval", 2), 1, 100);
        int const current = config->Get(kSection, L"CurrentPath", 0);
        // The paths whose sections are there ("NumPath" is written for older
        // readers, never followed). A quit stops the reading: the paths not read
        // keep their sections, and so their place in the file.
        for (int i : config->SectionNumbers(L"KeyFramerPath_")) {
            if (QuitPending())
                break;
            char section[40];
            std::snprintf(section, sizeof section, "KeyFramerPath_%d", i);
            cWString const s(section, cWString::eDefault);
            // Name, keys and flags all come from this section, so they have to be read before it
            // is deleted below.
            cMBString const name(config->Get(s, L"PathName", cWString()));
            // An unreadable path is skipped; the others are still restored.
            KeyFrame* path = kfLoadKeyFrame(nullptr, section, name.Chars());
            config->DeleteSection(s);
            if (path && !first)
                first = path;
            // Compared with the section's own number, not with a count of the paths read, so a gap
            // or a skipped path does not make another path current.
            if (path && i == current)
                kfSetCurrentPath(path);
        }
    }
    // A current path that names none read is the first read: a new one is made
    // only where there is none.
    if (!kfGetCurrentPath())
        kfSetCurrentPath(first ? first : kfCreateKeyFrame(Text(29230)));
    // Opened last, when the current path is settled and the manage tab can show its name.
    if (config && ICompare(config->Get(kSection, L"Display", cWString(L"OFF")), L"ON") == 0)
        OpenFilter_PathManager(true);
}

void SavePathManagerPrefs()
{
    cPathManager& m = M();
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    // Noted before the panel is closed, because the close message sets m.req to null.
    bool const open = m.req != nullptr;
    AIGetReqPos(m.req, &m.x, &m.y);
    ClosePathManagerPanel();
    if (config) {
        config->Set(kSection, L"Display", open ? L"ON" : L"OFF");
        config->Set(kSection, L"WIN_X", m.x);
        config->Set(kSection, L"WIN_Y", m.y);
        config->Set(kSection, L"Smoothval", m.smoothVal);
        config->Set(kSection, L"NumPath", kfGetNumKeyFrame());
        // Sections are numbered by place in the list, and CurrentPath holds the same index, which
        // is how LoadPathManagerPrefs finds the current path again.
        for (int i = 0; i < kfGetNumKeyFrame(); ++i) {
            KeyFrame* path = kfEnumKeyFrame(i);
            if (path == kfGetCurrentPath())
                config->Set(kSection, L"CurrentPath", i);
            char section[40];
            std::snprintf(section, sizeof section, "KeyFramerPath_%d", i);
            cWString const s(section, cWString::eDefault);
            // Removed first, so that no entry of a path stored earlier under this number mixes
            // with the new ones.
            config->DeleteSection(s);
            config->Set(s, L"PathName", PathName(path));
            config->Set(s, L"LockBits", path->flags);
            config->Set(s, L"Align_H", path->Align_H);
            config->Set(s, L"Align_P", path->Align_P);
            config->Set(s, L"Align_B", path->Align_B);
            config->Set(s, L"Size_Const", path->Size_Const);
            if (!kl_save(path->list, nullptr, section))
                break;
        }
    }
    // Done without a configuration too. Path pointers are invalid from here on; the panel has been
    // closed before, so the destructors find no buttons to redraw.
    FreeKeyFrameList();
}
