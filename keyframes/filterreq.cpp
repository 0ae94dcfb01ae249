/*
 * Opens the shared filter panel, draws its top bar and handles the bar's menus and buttons around
 * the filter's own message function. AIOpenFilterReqEx stores the list, the message function and
 * the flags in the shared state, then opens the panel with FoncReq as its handler. FoncReq does
 * the frame's part of a message first and then hands the same message to the filter. The menus
 * read the flags stored at opening, so these must be in place before the panel opens.
 */
#include "keyframes/filterreq.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "keyframes/autokey.h"
#include "keyframes/filter16.h"
#include "keyframes/filter16state.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"
#include "keyframes/kxexport.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pathmenu.h"
#include "keyframes/pixeltracker.h"
#include "project/clipboard.h"
#include "project/layerfind.h"
#include "project/selection.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <cstdint>
#include <cstring>

namespace {

enum : int {
    kMenuBar = -2000,
    kCreateKey = -2010,
    kDeleteKey = -2011,
    kAutoKey = -2012,
    kSeparator = -2013,
};

// Menu lines.
enum : int {
    kLinePathManager = 10,
    kLineLoad = 11,
    kLineSave = 12,
    kLinePixelTracker = 13,
    kLineReset = 20,
    kLineExport = 30,
};

// Whether the second title of the menu bar is the path menu.
bool sgPathTitle = false;

bool HasPathParameters(KeyList* l)
{
    // A negative id marks a path parameter; one is enough for the path menu to be offered.
    for (KeyParams* p = l ? l->First() : nullptr; p; p = p->Next())
        if (p->id < 0)
            return true;
    return false;
}

void AddLine(PopTool& pop, int text, int id)
{
    pop.AddLine(GetLocalString(text), id, kPopNotPath, nullptr);
}

void ExportMotionFile()
{
    cFilter16State& s = Filter16State();
    if (!s.keys)
        return;
    // The browser works on a copy, so a cancelled choice leaves the remembered path as it was.
    cWString path = s.motionFilePath;
    if (!nKeyframeHooks::ChooseFile(path, cWString(L"*.mot"), GetLocalString(28982), 1))
        return;
    s.motionFilePath = path;
    (void)WriteKXMotionPath(s.keys, cMBString(path, cWString::eUTF8).Chars()); // a failure is said by it
}

void FileMenu(HReq* req)
{
    cFilter16State& s = Filter16State();
    PopTool pop;
    if (!s.noFile) {
        AddLine(pop, 28975, kLineLoad);
        AddLine(pop, 28976, kLineSave);
        pop.AddSeparator();
    }
    if (!s.noExport) {
        AddLine(pop, 28978, kLineExport);
        pop.AddSeparator();
    }
    AddLine(pop, 28977, kLineReset);
    switch (AIPopMenuBar(req, kMenuBar, pop.GetPop())) {
    case kLineLoad:
        if (!s.req)
            break;
        // The frame's own load needs a current list. A filter that asked for kFilterCustomSave, or
        // a panel without a list, gets message 500 instead.
        if (!s.customSave && s.keys)
            LoadFiltersParams();
        else if (s.message)
            s.message(req, kFilterMsgLoad, nullptr);
        break;
    case kLineSave:
        if (!s.req)
            break;
        if (!s.customSave && s.keys)
            SaveFiltersParams();
        else if (s.message)
            s.message(req, kFilterMsgSave, nullptr);
        break;
    case kLineReset:
        Filter16_Reset();
        break;
    case kLineExport:
        ExportMotionFile();
        break;
    default:
        break;
    }
}

// The second title: the path menu, or the motion menu.
void SecondMenu(HReq* req)
{
    cFilter16State& s = Filter16State();
    PopTool pop;
    // Tests the title chosen when the bar was built, so that the menu opened matches the title
    // shown even if the list has gained or lost path parameters since.
    if (!sgPathTitle && s.motion) {
        AddLine(pop, 28995, kLinePathManager);
        AddLine(pop, 28998, kLinePixelTracker);
        int const line = AIPopMenuBar(req, kMenuBar, pop.GetPop());
        if (line == kLinePathManager)
            OpenFilter_PathManager(false);
        else if (line == kLinePixelTracker)
            OpenFilter_PixelTrack(false);
        return;
    }
    if (!s.keys)
        return;
    BuildPathMenu(&pop);
    // An empty menu is not opened.
    if (pop.Count() == 0)
        return;
    int const line = AIPopMenuBar(req, kMenuBar, pop.GetPop());
    if (line >= 0)
        ApplyPathMenuLine(line);
}

} // namespace

HReq* CurrentFilterReq()
{
    return Filter16State().req;
}

void OpenMenuTopFilter(HReq* req)
{
    cFilter16State& s = Filter16State();
    cArray<cWString> titles;
    titles.Append(cWString(GetLocalString(28970), cWString::eDefault));
    // The path menu takes precedence: the motion title appears only when the list has no path
    // parameters or kFilterNoPath was given.
    sgPathTitle = HasPathParameters(s.keys) && !s.noPath;
    if (sgPathTitle)
        titles.Append(cWString(GetLocalString(28971), cWString::eDefault));
    else if (s.motion)
        titles.Append(cWString(GetLocalString(28972), cWString::eDefault));
    AIAddMenuBar(req, kMenuBar, 0, 0, s.windowWidth, 16, titles, 0);
    // Centres the button row, laid out for a width of 185. With an inner width of 285, x0 is 50
    // and the buttons start at 59, 114 and 169.
    int const x0 = (req->innerWidth - 185) / 2;
    AIAddActionButton(req, kCreateKey, x0 + 9, 20, 55, 0, GetLocalString(25027));
    AISetButtonInfoEx(req, kCreateKey, GetLocalString(25314), "LayerCreateKey");
    AIAddActionButton(req, kDeleteKey, x0 + 64, 20, 55, 0, GetLocalString(25028));
    AISetButtonInfoEx(req, kDeleteKey, GetLocalString(25315), "LayerDeleteKey");
    AIAddStatButton(req, kAutoKey, x0 + 119, 20, 56, 0, GetLocalString(25029));
    AISetButtonInfoEx(req, kAutoKey, GetLocalString(25316), "LayerAutoKey");
    AIChangeStatButton(req, kAutoKey, AutoCreateKey);
    AIAddHSeparator(req, kSeparator, 0, 40, req->innerWidth, "");
}

HReq* AIOpenFilterReqEx(int width, int height, unsigned long reqFlags, int (*message)(HReq*, int, void*),
                        KeyList* list, unsigned long flags)
{
    cFilter16State& s = Filter16State();
    // The old panel must go before the state is overwritten: its close message reads noTBar to
    // work out its place, clears keys and is passed on to the old message function.
    if (s.req)
        AICloseReq(s.req);
    s.message = message;
    s.keys = list;
    // Callbacks of the previous list must not act on this one. An owner that wants its own gives
    // them through Filter16_ChangeKeyList after this call, as they would be emptied here.
    s.imageChange = cFunctor1<double>();
    s.keyChange = cFunctor1<double>();
    s.keyToImage = cFunctor1r<double, double>();
    s.keyRefresh = cFunctor0();
    nKeyframeHooks::LPRedrawKeysChanged();
    s.windowWidth = width - 1;
    s.noPath = flags & kFilterNoPath ? 1 : 0;
    s.noFile = flags & kFilterNoFile ? 1 : 0;
    s.noTBar = flags & kFilterNoTopBar ? 1 : 0;
    // The flag grants the export while the field forbids it, hence the reversed test.
    s.noExport = flags & kFilterExport ? 0 : 1;
    s.motion = flags & kFilterMotion ? 1 : 0;
    s.customSave = flags & kFilterCustomSave ? 1 : 0;
    // With the callbacks empty this moves the list to the current frame through kl_changepos, so
    // its values are up to date before the filter gets its first message. If the image change is
    // locked, the move waits for the unlock.
    Filter16_ImageChange(PUGetCurrentImageNum(nullptr));
    // A filter area 200 high gives a panel of 241 with the top bar and 219 without it.
    int const contentH = height + (s.noTBar ? 19 : kFilterTopBar);
    AIFitStoredPos(&s.posX, &s.posY, width, contentH, reqFlags);
    return AIOpenReq(width, contentH, s.posX, s.posY, reqFlags, "", FoncReq);
}

HReq* AIOpenFilterReq(int width, int height, unsigned long reqFlags, int (*message)(HReq*, int, void*),
                      KeyList* list)
{
    return AIOpenFilterReqEx(width, height, reqFlags, message, list, 0);
}

int FoncReq(HReq* req, int msg, void* data)
{
    cFilter16State& s = Filter16State();
    switch (msg) {
    case kAIMsgOpened:
        // Set before the filter sees the message, so CurrentFilterReq already answers this panel
        // while the filter builds its gadgets.
        s.req = req;
        if (!s.noTBar) {
            // The bar is placed while the inner area still starts at the panel's top; after the
            // shift its buttons would land 41 pixels lower.
            OpenMenuTopFilter(req);
            // The filter's gadgets sit under the bar.
            req->innerTop += kFilterTopBar;
            req->innerHeight -= kFilterTopBar;
        }
        break;
    case kAIMsgAskClose:
        // A selection of keys belongs to the list that is about to be let go, so it is dropped
        // first.
        if (s.keys && ACBGetType() == kClipKeys)
            ASelectNew(0);
        // The place is read while innerTop still includes the bar, which is why the bar's height
        // comes off posY. The shift made at opening is then undone.
        AIGetReqPos(req, &s.posX, &s.posY);
        if (!s.noTBar) {
            s.posY -= kFilterTopBar;
            req->innerTop -= kFilterTopBar;
            req->innerHeight += kFilterTopBar;
        }
        // Cleared before the filter gets the message, so during its own closing CurrentFilterReq
        // and Filter16_GetKeyList answer null.
        s.req = nullptr;
        s.keys = nullptr;
        nKeyframeHooks::LPRedrawKeysChanged();
        break;
    case kAIMsgMenuBar: {
        auto const* m = static_cast<AIIndexMsg const*>(data);
        if (!m || m->id != kMenuBar)
            break;
        if (m->index == 0)
            FileMenu(req);
        else if (m->index == 1)
            SecondMenu(req);
        break;
    }
    default:
        break;
    }
    if ((msg == kAIMsgGadgetUp || msg == kAIMsgMenuBar) && data) {
        std::int32_t id;
        // Both messages carry data that begins with the gadget's id, so one read serves for both.
        std::memcpy(&id, data, sizeof id);
        if (id == kCreateKey) {
            nKeyframeHooks::LPCreateKey();
        } else if (id == kDeleteKey) {
            nKeyframeHooks::LPRemoveKey();
        } else if (id == kAutoKey) {
            AutoCreateKey = AutoCreateKey ? 0 : 1;
            AIChangeStatButton(req, kAutoKey, AutoCreateKey);
        }
    }
    // Without a message function the answer is 1.
    return s.message ? s.message(req, msg, data) : 1;
}
