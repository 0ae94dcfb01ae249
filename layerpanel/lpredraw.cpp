/*
 * Gathers redraw requests as flags in the panel state and serves them together in PannelCB, so
 * several changes in one event cost one redraw. The display is generated first, then either the
 * full refresh or the lighter key refresh runs, and the current layer's time line comes last.
 * Other functions here skip the flags and update their gadgets at once if the panel is open.
 * Changes of the layers or the display mode are also passed to the project's remote control, which
 * does not depend on the panel.
 */
#include "layerpanel/lpredraw.h"

#include "core/localstring.h"
#include "display/generatedisplay.h"
#include "keyframes/filter16.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lprows.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "platform/quitflag.h"
#include "playback/remotecontrol.h"
#include "project/multiproject.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "requester/gadgetmsg.h"
#include "requester/workgauge.h"

using nLayerPanel::State;

namespace {

enum { kGadgetBGMode = 40, kGadgetBG1 = 41, kGadgetBG2 = 42, kGadgetDMode = 73, kGadgetFrame = 151,
       kGadgetFrameMode = 190 };

void ImageChange()
{
    cMultiProject* project = cMultiProject::Current();
    if (project && project->mRemote)
        project->mRemote->ImageChange();
}

void SetKeysPresent()
{
    if (LayerPanelData* data = LPPanelData())
        data->keysPresent = Filter16_GetKeyList() ? 1 : 0;
}

} // namespace

void LPRedrawLayerChanged(bool now)
{
    State().needRedrawInterface = 1;
    // This serves the other raised flags too. While work is on, PannelCB returns at once and the
    // request waits for a later call.
    if (now)
        PannelCB();
}

void LPRedrawKeysChanged()
{
    State().needRedrawKeys = 1;
}

void LPRedrawMarksChanged()
{
    if (State().req)
        LPRedrawTimeBar();
}

void LPRedrawBGChanged()
{
    HReq* req = State().req;
    cMultiProject* project = cMultiProject::Current();
    if (!req || !project)
        return;
    int const flags = project->mBackgroundFlags;
    // The colour bit wins when both bits are set; with neither set the text is 25095.
    int const text = (flags & cMultiProject::kBackgroundColour)   ? 25096
                     : (flags & cMultiProject::kBackgroundChecker) ? 25097
                                                                  : 25095;
    AIChangeButtonName(req, kGadgetBGMode, GetLocalString(text));
    LPRedrawRows();
}

void LPRedrawBGColorChanged()
{
    HReq* req = State().req;
    cMultiProject* project = cMultiProject::Current();
    if (!req || !project)
        return;
    AISetButtonColor(req, kGadgetBG1, project->mBackground1, 4);
    AISetButtonColor(req, kGadgetBG2, project->mBackground2, 4);
}

void LPRedrawDModeChanged()
{
    // Stands before the panel check, so the remote control is told even while the panel is closed.
    ImageChange();
    cMultiProject* project = cMultiProject::Current();
    // The button shows the inverse of the mode: mode 0 gives state 1, mode 1 gives state 0.
    if (State().req && project)
        AIChangeStatButton(State().req, kGadgetDMode, 1 - project->mDisplayMode);
}

void RedrawLayerChanged()
{
    nLayerPanel::cState& s = State();
    // Lowered before the panel check, so a direct call also settles a pending request when the
    // panel is closed.
    s.needRedrawInterface = 0;
    ImageChange();
    cMultiProject* project = cMultiProject::Current();
    if (!s.req || !project)
        return;
    SetKeysPresent();
    TraceVSlider(s.req);
    TraceHSlider(s.req, 0);
    LPRefreshLayerNameLine();
    ImageChange();
    AIChangeStatButton(s.req, kGadgetDMode, 1 - project->mDisplayMode);
    LPRedrawBGColorChanged();
    // This redraws every row as well, which is why no separate call for the rows follows.
    LPRedrawBGChanged();
    LPRedrawTimeBar();
    LPShowFrame(project->mCurrentImage);
    LPRedrawSoundButton();
    AIChangeButtonName(s.req, kGadgetFrameMode, GetLocalString(project->mTimeCodeMode == 1 ? 25080 : 25081));
}

void LPShowFrame(int frame)
{
    HReq* req = State().req;
    if (!req)
        return;
    char text[kTimeCodeSize];
    DrawTCText(frame, text, sizeof text);
    AISetTextButton(req, kGadgetFrame, cWString(text, cWString::eDefault));
}

void PannelCB()
{
    nLayerPanel::cState& s = State();
    // The flags stay raised here, so nothing asked for during the work is lost.
    if (IsWorkOn())
        return;
    if (s.needRedrawDisplay) {
        // Once Final is set the display is no longer generated, yet the request is still dropped.
        if (!Final) {
            if (cMultiProject* project = cMultiProject::Current()) {
                DUGenerateDisplay();
                project->RefreshDisplay();
            }
        }
        s.needRedrawDisplay = 0;
    }
    if (s.needRedrawInterface) {
        RedrawLayerChanged();
        s.needRedrawInterface = 0;
        // The full refresh has already updated the keys mark, the vertical slider and every row,
        // so the two smaller requests have nothing left to do.
        s.needRedrawKeys = 0;
        s.needRedrawStrip = 0;
    } else if (s.needRedrawKeys) {
        s.needRedrawKeys = 0;
        SetKeysPresent();
        if (s.req) {
            TraceVSlider(s.req);
            LPRedrawRows();
        }
    }
    // The thumbnails of what was drawn, once the stroke is over rather than at each dab.
    if (s.needRedrawStrip && PointerButtons() == 0) {
        // Reached only with the pointer buttons up; until then the flag stays raised for a later
        // call. If the panel is closed the request is dropped.
        s.needRedrawStrip = 0;
        cMultiProject* project = cMultiProject::Current();
        if (s.req && project && project->mCurrentLayer)
            TraceLayerTimeLine(s.req, project->mCurrentLayer);
    }
}
