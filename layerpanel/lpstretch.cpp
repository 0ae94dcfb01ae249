/*
 * Runs the modal panel that asks how images should fill a layer whose length changes, and returns
 * the chosen mode. OpenLayerStretchPanel loads the last settings from the configuration, builds
 * the buttons for the given kind and locks the panel; StretchFonc then turns clicks and keys into
 * changes of one shared cStretch record. The callback, the display functions and the save all read
 * that record, so it has to be filled before the panel opens. The answer is taken from it once the
 * lock returns.
 */
#include "layerpanel/lpstretch.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "keyframes/keyframehooks.h"
#include "project/himage.h"
#include "platform/screen.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

namespace {

enum { kStretch = 20, kInterpolate = 10, kRepeatChoice = 40, kRepeatMenu = 30, kHold = 50, kCut = 60, kOK = 100,
       kCancel = 110 };

cWString const kSection(L"LayerStretch");

// One record serves both kinds of panel. The callback is handed no context of its own, so whatever
// it must remember between messages lives here.
struct cStretch {
    int x = 100, y = 100;
    // 0 stretches with interpolation, 1 stretches without, 2 to 4 are 2 plus the repeat choice, 5
    // holds and 6 cuts.
    int mode = 4;
    int repeat = 2;
    int interpolate = 1;
    int result = -1;
    HReq* req = nullptr;
};

cStretch& S()
{
    static cStretch s;
    return s;
}

char const* Text(int n)
{
    return GetLocalString(n);
}

cFileConfig* Config()
{
    return nKeyframeHooks::ConfigFile(nullptr);
}

int Read(cFileConfig* config, wchar_t const* key, int def)
{
    return config ? config->Get(kSection, cWString(key), def) : def;
}

void Close(HReq* req, int result)
{
    // The result is stored before the close so that it is in place when the modal run ends and
    // OpenLayerStretchPanel reads it.
    S().result = result;
    AICloseReq(req);
}

void Button(HReq* req, int id, int y, int label, int help)
{
    AIAddStatButton(req, id, 9, y, 131, 0, Text(label));
    AISetButtonInfo(req, id, Text(help));
}

int StretchFonc(HReq* req, int message, void* data)
{
    cStretch& s = S();
    switch (message) {
    case kAIMsgOpened:
        s.req = req;
        break;
    case kAIMsgAskClose:
        // The position is taken while the panel still exists, since SaveStretchParam writes it
        // after the panel has gone.
        AIGetReqPos(req, &s.x, &s.y);
        s.req = nullptr;
        break;
    case kAIMsgGadgetDown:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data); m && m->id == kRepeatMenu) {
            PopTool pop;
            for (int i = 0; i < 3; ++i)
                pop.AddLine(Text(25575 + i), i, kPopNotPath | (i == s.repeat ? kPopChecked : 0), nullptr);
            int const chosen = AIOpenPopup(pop.GetPop(), s.repeat >= 0 && s.repeat <= 2 ? s.repeat : 0);
            if (chosen >= 0 && chosen <= 2) {
                // Picking an entry also makes repeat the active mode: entry 1 gives mode 3. A
                // value outside 0 to 2 leaves both repeat and mode as they were.
                s.repeat = chosen;
                s.mode = 2 + chosen;
            }
            DisplayRepeatName(req);
            DisplayCurrentStretch(req);
        }
        break;
    case kAIMsgGadgetUp: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (!m)
            break;
        switch (m->id) {
        case kStretch:
            s.mode = s.interpolate ? 0 : 1;
            break;
        case kRepeatChoice:
            if (s.repeat >= 0 && s.repeat <= 2)
                s.mode = 2 + s.repeat;
            break;
        case kHold:
            s.mode = 5;
            break;
        case kCut:
            s.mode = 6;
            break;
        case kInterpolate:
            s.interpolate = 1 - s.interpolate;
            // Toggling the box also selects stretching, even if another mode was active. From mode
            // 4 with interpolation on, one click gives interpolate 0 and mode 1.
            s.mode = s.interpolate ? 0 : 1;
            AIChangeCheckBox(req, kInterpolate, s.interpolate);
            break;
        case kOK:
            Close(req, s.mode);
            return 1;
        case kCancel:
            Close(req, -1);
            return 1;
        default:
            // Other gadgets leave here, before the redraw, because they change no mode.
            return 1;
        }
        DisplayCurrentStretch(req);
        break;
    }
    case kAIMsgKey:
        if (auto const* m = static_cast<AIKeyMsg const*>(data)) {
            if (m->code == 13)
                Close(req, s.mode);
            else if (m->code == 27)
                Close(req, -1);
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

HReq* LayerStretchReq()
{
    return S().req;
}

void DisplayCurrentStretch(HReq* req)
{
    if (!req)
        return;
    int const mode = S().mode;
    // The four buttons act as one group: they are switched off first, then the one matching the
    // mode is lit. Modes 2, 3 and 4 share the repeat button, and a stored mode outside 0 to 6
    // lights none.
    for (int id : {kStretch, kRepeatChoice, kHold, kCut})
        AIChangeStatButton(req, id, 0);
    int const on = mode == 0 || mode == 1 ? kStretch : mode >= 2 && mode <= 4 ? kRepeatChoice
                   : mode == 5                  ? kHold
                   : mode == 6                  ? kCut
                                                : 0;
    if (on)
        AIChangeStatButton(req, on, 1);
}

void DisplayRepeatName(HReq* req)
{
    if (req && S().repeat >= 0 && S().repeat <= 2)
        AIChangeButtonName(req, kRepeatMenu, Text(25570 + S().repeat));
}

void SaveStretchParam(int kind)
{
    // The position is shared by both kinds, while mode and interpolation have separate keys, so
    // lengthening and shortening keep their own defaults. The caller saves after a cancel too, so
    // settings changed before cancelling come back next time.
    cFileConfig* config = Config();
    if (!config)
        return;
    cStretch const& s = S();
    config->Set(kSection, cWString(L"WIN_X"), s.x);
    config->Set(kSection, cWString(L"WIN_Y"), s.y);
    if (kind == 0) {
        config->Set(kSection, cWString(L"Mode0"), s.mode);
        config->Set(kSection, cWString(L"Repeat"), s.repeat);
        config->Set(kSection, cWString(L"Inter0"), s.interpolate);
    } else if (kind == 1) {
        config->Set(kSection, cWString(L"Mode1"), s.mode);
        config->Set(kSection, cWString(L"Inter1"), s.interpolate);
    }
}

int OpenLayerStretchPanel(int kind)
{
    cStretch& s = S();
    cFileConfig* config = Config();
    HScreen const* screen = HImage.screen;
    int const w = screen ? screen->width : 1280, h = screen ? screen->height : 800;
    // Without a stored position the panel is centred using half its 150 by 157 size: a 1280 by 800
    // screen gives 565, 322.
    s.x = Read(config, L"WIN_X", w / 2 - 75);
    s.y = Read(config, L"WIN_Y", h / 2 - 78);
    // Reset first, so an unknown kind, a failed open or an end without OK returns -1 and not the
    // previous answer.
    s.result = -1;
    HReq* req = nullptr;
    if (kind == 0) {
        s.mode = Read(config, L"Mode0", 4);
        s.repeat = Read(config, L"Repeat", 2);
        s.interpolate = Read(config, L"Inter0", 1);
        AIFitStoredPos(&s.x, &s.y, 150, 157, 0x14);
        req = AIOpenReq(150, 157, s.x, s.y, 0x14, Text(25550), StretchFonc);
    } else if (kind == 1) {
        s.mode = Read(config, L"Mode1", 0);
        s.interpolate = Read(config, L"Inter1", 1);
        AIFitStoredPos(&s.x, &s.y, 150, 107, 0x14);
        req = AIOpenReq(150, 107, s.x, s.y, 0x14, Text(25551), StretchFonc);
    }
    if (req) {
        Button(req, kStretch, 5, kind == 0 ? 25561 : 25564, 25581);
        AIAddCheckBox(req, kInterpolate, 121, 25, Text(25560), s.interpolate);
        AISetButtonInfo(req, kInterpolate, Text(25580));
        AIAddHSeparator(req, 1000, 0, 47, 149, nullptr);
        // Top of the OK and Cancel row, which follows the choices: 135 in the taller panel, 85 in
        // the shorter one.
        int y;
        if (kind == 0) {
            Button(req, kRepeatChoice, 55, 25562, 25583);
            AIAddPopupButton(req, kRepeatMenu, 9, 75, 131, 0, "");
            AISetButtonInfo(req, kRepeatMenu, Text(25582));
            AIAddHSeparator(req, 2000, 0, 97, 149, nullptr);
            Button(req, kHold, 105, 25563, 25584);
            AIAddHSeparator(req, 3000, 0, 127, 149, nullptr);
            y = 135;
        } else {
            Button(req, kCut, 55, 25565, 25585);
            AIAddHSeparator(req, 3000, 0, 77, 149, nullptr);
            y = 85;
        }
        AIAddActionButton(req, kOK, 9, y, 60, 0, Text(25567));
        AISetButtonInfo(req, kOK, Text(25586));
        AIAddActionButton(req, kCancel, 80, y, 60, 0, Text(25568));
        AISetButtonInfo(req, kCancel, Text(25587));
        DisplayCurrentStretch(req);
        DisplayRepeatName(req);
        AILockReq(req);
        // Headless, the modal run may end with the panel still open: cancelled.
        if (s.req)
            AICloseReq(s.req);
    }
    SaveStretchParam(kind);
    return s.result;
}
