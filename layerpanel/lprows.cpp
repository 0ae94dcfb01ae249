/*
 * Passes each redraw request on to the drawing routine for that part of the panel, provided the
 * panel is open. State() turns a panel that is no longer valid into null, so the same check covers
 * one that has gone away.
 */
#include "layerpanel/lprows.h"

#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "project/layer.h"
#include "project/multiproject.h"

using nLayerPanel::State;

void LPRedrawRows()
{
    if (State().req)
        TraceLayers(State().req, 3);
}

void LPRedrawCurrentTimeLine()
{
    cMultiProject* project = cMultiProject::Current();
    if (State().req && project && project->mCurrentLayer)
        TraceLayerTimeLine(State().req, project->mCurrentLayer);
}

void LPRedrawLayerName(cLayer* layer)
{
    if (State().req && layer)
        TraceLayerLine(State().req, layer, 4, nullptr);
}

void LPRedrawAllNames()
{
    // Bit 0 alone, so the time lines stay untouched; LPRedrawRows passes 3 = 1 + 2 for both parts.
    if (State().req)
        TraceLayers(State().req, 1);
}

void LPRefreshLayerNameLine()
{
    if (State().req)
        SetPannelName(nullptr);
}

void LPRedrawTimeBar()
{
    if (State().req)
        TraceTimeButton(State().req);
}

void LPRedrawSoundButton()
{
    if (State().req)
        TraceSoundButton(State().req);
}

void LPRedrawSoundLine()
{
    if (State().req)
        TraceSoundLine(State().req);
}
