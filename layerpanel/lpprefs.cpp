/*
 * Moves the layer panel's settings between the config file and the shared panel state, and brings
 * an open panel back when it runs off the screen. Loading fits the stored place to the screen,
 * fills the state and then opens the panel if it was saved as open; saving closes the panel first
 * and then writes the state out. Loading and LPFitToWindow place the panel with the same smallest
 * size and flags, so both follow one rule. Without a config file no panel settings are read or
 * written, but saving still closes the panel.
 */
#include "layerpanel/lpprefs.h"

#include "core/fileconfig.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/layerpanelhooks.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lpview.h"
#include "layerpanel/timecodemode.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>

namespace {

cWString const kLayers(L"Layers");
cWString const kPanel(L"LayerPanel");
cWString const kConfig(L"Config");

// The floating panel's open flags (maximize gadget, resizable) and smallest size.
constexpr unsigned long kFlags = 0x1040;
constexpr int kMinW = 370, kMinH = 122;

// Falls back to 1280 by 800 while there is no screen, so a default placement can still be worked
// out.
void ScreenSize(int* w, int* h)
{
    HScreen const* screen = HImage.screen;
    *w = screen ? screen->width : 1280;
    *h = screen ? screen->height : 800;
}

} // namespace

void LoadLayerPrefs()
{
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    // Without a config file the path is reset to empty rather than kept.
    LPSoundPath() = config ? config->Get(kLayers, cWString(L"AudioPath"), cWString()) : cWString();
}

void SaveLayerPrefs()
{
    if (cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr))
        config->Set(kLayers, cWString(L"AudioPath"), LPSoundPath());
}

void LoadLayerPanelPrefs()
{
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    nLayerPanel::cState& s = nLayerPanel::State();
    int w, h;
    ScreenSize(&w, &h);
    s.reqMode = config->Get(kPanel, cWString(L"WIN_Mode"), 0);
    int x = config->Get(kPanel, cWString(L"WIN_X"), 197);
    int y = config->Get(kPanel, cWString(L"WIN_Y"), h - 330);
    // The place first, for the default size that reaches from it to the screen's edges.
    AIFitStoredPos(&x, &y, kMinW, kMinH, kFlags);
    // The defaults leave 2 pixels free at the right and bottom: on a 1280 by 800 screen, with x
    // 197 and y 800 - 330 = 470 unchanged by the fit, they give 1081 by 328.
    int width = config->Get(kPanel, cWString(L"WIN_W"), w - x - 2);
    int height = config->Get(kPanel, cWString(L"WIN_H"), h - y - 2);
    AIFitStoredPlaceAlongBottom(&x, &y, &width, &height, kMinW, kMinH, kFlags);
    s.reqX = x;
    s.reqY = y;
    s.windowW = width;
    s.windowH = height;
    // The values in use serve as defaults for the time mode and the play length, so a missing
    // entry hands back what is already set.
    ChangeModeTimeCode(config->Get(kConfig, cWString(L"FType"), ReturnModeTimeCode()));
    s.soundPlayLength = config->Get(kPanel, cWString(L"sgSoundPlayLength"), s.soundPlayLength);
    // A missing entry counts as ON, so the panel opens when nothing was saved yet.
    if (ICompare(config->Get(kPanel, cWString(L"Display"), L"ON"), L"ON") == 0) {
        LPOpenLayerPanel();
        nLayerPanelHooks::LayerPanelToggle(1);
    } else {
        nLayerPanelHooks::LayerPanelToggle(0);
    }
}

void LPFitToWindow()
{
    nLayerPanel::cState& s = nLayerPanel::State();
    HReq* req = s.req;
    if (!req || !IsValidReq(req, s.reqId) || req->maximized || IsDockedReq(req) || !AIReqRunsOffScreen(req))
        return;
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    AIFitStoredPlaceAlongBottom(&x, &y, &w, &h, kMinW, kMinH, kFlags);
    cFitToScreen const fit;
    // A changed size is sent to the panel as a message with the whole rectangle; when only the
    // place differs, a plain move is enough.
    if (w != req->innerWidth || h != req->innerHeight) {
        AIReqRectMsg rect{x, y, w, h, 0, 0};
        AISendMessage(req, kAIMsgTakeRect, &rect);
    } else {
        AIMoveReq(req, x, y, 1);
    }
}

void SaveLayerPanelPrefs()
{
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    nLayerPanel::cState& s = nLayerPanel::State();
    // Taken before LPCloseLayerPanel, because Display has to record the panel as it was when the
    // save began.
    bool const open = s.req != nullptr;
    if (config)
        config->Set(kPanel, cWString(L"Display"), open ? "ON" : "OFF");
    LPCloseLayerPanel();
    if (!config)
        return;
    // The reference s leads to the shared state itself, so these lines write the values as they
    // stand after the close.
    config->Set(kPanel, cWString(L"WIN_MODE"), s.reqMode);
    config->Set(kPanel, cWString(L"WIN_X"), s.reqX);
    config->Set(kPanel, cWString(L"WIN_Y"), s.reqY);
    config->Set(kPanel, cWString(L"sgSoundPlayLength"), s.soundPlayLength);
    config->Set(kPanel, cWString(L"WIN_W"), s.windowW);
    config->Set(kPanel, cWString(L"WIN_H"), s.windowH);
    config->Set(kConfig, cWString(L"FType"), ReturnModeTimeCode());
}
