/*
 * Holds back project redraws behind a message and lets them go again, and switches the full
 * display. HImage.displayLock is the shared state: the two release functions do nothing while it
 * is 0.
 */
#include "requester/displaylock.h"

#include "core/localstring.h"
#include "platform/mousechange.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/toolkithooks.h"
#include "requester/workgauge.h"

namespace {

void ReleaseRefreshLocks()
{
    while (MultiProject_RefreshLockCount() > 0)
        MultiProject_UnlockRefresh();
}

void RefreshAll()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
    HReq::RedrawAll();
}

} // namespace

void LockDisplayOn(char const* message)
{
    // The flag stays 0 while the message requester is put up and is set only afterwards.
    HImage.displayLock = 0;
    DisplayWorkOn(message && *message ? message : GetLocalString(7400));
    HImage.displayLock = 1;
    MultiProject_LockRefresh();
}

void LockDisplayOffFast()
{
    if (!HImage.displayLock)
        return;
    int const shape = MouseChange(0);
    MouseChange(1);
    MouseChange(shape);
    HImage.displayLock = 0;
    DisplayWorkOff();
    ReleaseRefreshLocks();
}

void LockDisplayOff()
{
    if (!HImage.displayLock)
        return;
    LockDisplayOffFast();
    RefreshAll();
}

int ToggleFullDisplay()
{
    int const shape = MouseChange(2);
    if (!nToolkit::CanvasDocked()) {
        HImage.displayLock = 1;
        MultiProject_LockRefresh();
        nToolkit::ToggleCanvasDocking();
        // Tested again because the flag may have been cleared while the docking was switched.
        if (HImage.displayLock) {
            LockDisplayOffFast();
            ReleaseRefreshLocks();
            RefreshAll();
        }
    } else if (ReqHidePriority(0) == 0) {
        AllReqOn();
    }
    MouseChange(shape);
    return 1;
}
