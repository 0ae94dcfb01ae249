#include "requester/displaylock.h"

#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/hreq.h"

void LockDisplayOff()
{
    if (!HImage.displayLock)
        return;
    HImage.displayLock = 0;
    while (MultiProject_RefreshLockCount() > 0)
        MultiProject_UnlockRefresh();
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
    HReq::RedrawAll();
}
