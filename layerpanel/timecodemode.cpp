/*
 * Reads and switches the current project's way of showing frame numbers, and refreshes the
 * displays after a switch. ChangeModeTimeCode stores the mode before it notifies anything, so code
 * that reads it during a refresh finds the new value. Without a project, or when the mode is
 * already set, it does nothing.
 */
#include "layerpanel/timecodemode.h"

#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/timecodegui.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/previewset.h"
#include "playback/remotecontrol.h"
#include "project/multiproject.h"

int ReturnModeTimeCode()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mTimeCodeMode : 0;
}

void ChangeModeTimeCode(int mode)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || mode == project->mTimeCodeMode)
        return;
    if (mode == 0 || mode == 1)
        project->mTimeCodeMode = mode;
    else
        project->mTimeCodeMode = project->mTimeCodeMode == 1 ? 0 : 1;
    nFilterStack::cParameterTimeCodeDefaultGUI::DisplayTimeCode(project->mTimeCodeMode == 1);
    if (project->mRemote)
        project->mRemote->AllChanged();
    if (GetShowTCMode())
        ReInitProxies();
    nFilterStack::RedrawEffectStackPanel();
}

void ToggleTimeLineImageTimeCode()
{
    // -1 is neither mode 0 nor 1, so it takes the toggling branch.
    ChangeModeTimeCode(-1);
    LPRedrawLayerChanged(false);
}
