/*
 * Gives the effect stack, zoom, scroll and display commands the plain form without arguments that
 * a keyboard action needs. Each function passes straight on to the subsystem that does the work
 * and keeps no state of its own. Those that need a project or a filter stack look up the current
 * one at each call and do nothing when there is none.
 */
#include "app/keydisplay.h"

#include "app/frameflip.h"
#include "app/pageview.h"
#include "app/paneltoggles.h"
#include "display/maxizoom.h"
#include "display/navzoom.h"
#include "display/overlaytoggles.h"
#include "filterstack/gui/stackgui.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/displaylock.h"

// The stack is asked for anew each time and not kept, so the three stack commands follow whichever
// one is current at that moment.
void Key_FXStackApply()
{
    if (nFilterStack::cStackGUI* stack = nFilterStack::GetCurrentStackGUI())
        stack->DoApply();
}

void Key_FXStackResetAll()
{
    if (nFilterStack::cStackGUI* stack = nFilterStack::GetCurrentStackGUI())
        stack->ResetAllFilters();
}

void Key_FXStackDeleteAll()
{
    if (nFilterStack::cStackGUI* stack = nFilterStack::GetCurrentStackGUI())
        stack->DeleteAllFilters();
}

// Tests only that a project exists; the call itself takes no project.
void Key_OpenZoom()
{
    if (cMultiProject::Current())
        OpenMultiMaxiZoom();
}

void Key_ToggleAspect()
{
    NavZoomAspectOnOff();
}

void Key_ToggleVideo()
{
    ToggleZoomVideo();
}

void Key_ZoomCenter()
{
    NavZoomCenter();
}

void Key_ZoomIn()
{
    NavZoomIn();
}

void Key_ZoomOut()
{
    NavZoomOut();
}

void Key_ZoomFit()
{
    NavZoomFit();
}

void Key_ZoomFitPanel()
{
    NavZoomFitPanel();
}

void Key_ZoomOneOne()
{
    NavZoomOneOne();
}

void Key_ZoomRotationReset()
{
    NavZoomRotationReset();
}

void Key_ZoomRotationAdd15()
{
    NavZoomRotationAdd(15);
}

// The same call as for adding, with the opposite sign, so the step of 15 stands in both functions
// and must be changed in both.
void Key_ZoomRotationSub15()
{
    NavZoomRotationAdd(-15);
}

void Key_ZoomShake()
{
    if (cMultiProject::Current())
        ShakeBabyShake();
}

void Key_ShowPage()
{
    if (cMultiProject::Current())
        AfficheAll();
}

void Key_ToggleCanvasDocking()
{
    ToggleCanvasDocking();
}

void Key_ScrollUp()
{
    WindowScrollUp();
}

void Key_ScrollUpLeft()
{
    WindowScrollUpLeft();
}

void Key_ScrollLeft()
{
    WindowScrollLeft();
}

void Key_ScrollDownLeft()
{
    WindowScrollDownLeft();
}

void Key_ScrollDown()
{
    WindowScrollDown();
}

void Key_ScrollDownRight()
{
    WindowScrollDownRight();
}

void Key_ScrollRight()
{
    WindowScrollRight();
}

void Key_ScrollUpRight()
{
    WindowScrollUpRight();
}

void Key_HideShowWindows()
{
    ToggleFullDisplay();
}

// Unlike the zoom commands above, this hands the current project over, so the pointer must be
// tested first. The same holds for the previous display.
void Key_NextZoomWindows()
{
    if (cMultiProject* project = cMultiProject::Current())
        MultiProject_SelectNextDisplay(project);
}

void Key_PrevZoomWindows()
{
    if (cMultiProject* project = cMultiProject::Current())
        MultiProject_SelectPrevDisplay(project);
}

void Key_ToggleShowAnimCharts()
{
    ToggleAnimatorCharts();
}

void Key_ToggleShowAnimDisk()
{
    ToggleAnimatorDisk();
}
