#include "project/projectdisplay.h"
#include "project/displayhardware.h"
#include "project/displaypriority.h"

#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "project/workgauge.h"

namespace {

MultiDisplay* LastContactDisplay = nullptr;
MultiDisplay* LockDrawDisplay = nullptr;

void SendCommand(MultiDisplay* d, int command)
{
    if (d && (d->mFlags & static_cast<unsigned long>(command)) && d->mCommand)
        d->mCommand(d, nullptr, command);
}

// Sends a command to the displays whose flags have the flag bit.
void SendByFlag(cMultiProject* project, unsigned long flag, int command)
{
    if (!project)
        return;
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
        if ((d->mFlags & flag) && d->mCommand)
            d->mCommand(d, nullptr, command);
}

// The master display before (step -1) or after (step 1) the contact display.
void StepMaster(cMultiProject* project, int step)
{
    MultiDisplay* contact = LastContactDisplay;
    if (!project || !contact || contact->mProject != project || !contact->IsMaster() ||
        MultiProject_CompteMasterDisplay(project) < 2)
        return;
    MultiDisplay *first = nullptr, *last = nullptr, *before = nullptr, *after = nullptr;
    bool seen = false;
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext) {
        if (!d->IsMaster())
            continue;
        if (!first)
            first = d;
        last = d;
        if (d == contact)
            seen = true;
        else if (!seen)
            before = d;
        else if (!after)
            after = d;
    }
    if (!seen)
        return; // the contact display is not in the project's list
    MultiDisplay* chosen = step < 0 ? (before ? before : last) : (after ? after : first);
    if (chosen->mCommand)
        chosen->mCommand(chosen, nullptr, 0x100);
    MultiProject_SetContactDisplay(chosen);
}

// The first master display of the project other than skip, or null.
MultiDisplay* FirstMaster(cMultiProject* project, MultiDisplay* skip = nullptr)
{
    if (project)
        for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
            if (d->IsMaster() && d != skip)
                return d;
    return nullptr;
}

// Unlinks the display from its project's list; false when it is not in it.
bool Unlink(MultiDisplay* display)
{
    for (MultiDisplay** link = &display->mProject->mDisplays; *link; link = &(*link)->mNext)
        if (*link == display) {
            *link = display->mNext;
            display->mNext = nullptr;
            return true;
        }
    return false;
}

} // namespace

int MultiProject_AddDisplay(MultiDisplay* display)
{
    cMultiProject* project = display ? display->mProject : nullptr;
    if (!project)
        return 0;
    display->mNext = project->mDisplays;
    project->mDisplays = display;
    display->mHostPointerWrap = nProjectHooks::HostPointerWrap();
    display->mHostDraw = nProjectHooks::HostDraw();
    if (display->mRefresh)
        display->mRefresh(display, 0, 0, project->mWidth, project->mHeight, 0);
    return 1;
}

int MultiProject_RemoveDisplay(MultiDisplay* d, int flags)
{
    cMultiProject* project = d ? d->mProject : nullptr;
    if (!project)
        return 0;
    nProjectHooks::RemoteStopAll(project);
    MultiDisplay* const oldContact = LastContactDisplay;
    if (d == LockDrawDisplay || d == LastContactDisplay) {
        LockDrawDisplay = nullptr;
        // The first master display, or the second when the first is the one removed.
        MultiDisplay* first = FirstMaster(project);
        MultiProject_SetContactDisplay(first != d ? first : FirstMaster(project, d));
    }
    const bool contactChanged = LastContactDisplay != oldContact;
    if (Unlink(d) && d->mClose)
        d->mClose(d, flags | Final);
    if ((flags & 0x2) || FirstMaster(project))
        return 1;
    // The project's last main window closed: so does the project.
    const int pointer = nWorkGauge::PushBusy();
    if (!project->mDying)
        MultiProject_Change_And_Delete(project);
    if (contactChanged)
        MultiProject_SetContactDisplay(FirstMaster(cMultiProject::Current()));
    nWorkGauge::PopBusy(pointer);
    return 1;
}

void MultiProject_MultiDisplayChangeEx(cMultiProject* from, cMultiProject* to, int resize)
{
    if (!from || !to)
        return;
    // The displays that follow, in list order.
    MultiDisplay *moved = nullptr, **tail = &moved;
    for (MultiDisplay** link = &from->mDisplays; *link;) {
        MultiDisplay* d = *link;
        if (resize || (d->mFlags & 0x2)) {
            *link = d->mNext;
            d->mNext = nullptr;
            *tail = d;
            tail = &d->mNext;
        } else {
            link = &d->mNext;
        }
    }
    while (MultiDisplay* d = moved) {
        moved = d->mNext;
        d->mProject = to;
        d->mNext = to->mDisplays;
        to->mDisplays = d;
        SendCommand(d, resize ? 0x20 : 0x2);
        if (d->mRefresh)
            d->mRefresh(d, 0, 0, to->mWidth, to->mHeight, 0);
    }
}

MultiDisplay* MultiProject_ContactDisplay()
{
    return LastContactDisplay;
}

void MultiProject_SetContactDisplay(MultiDisplay* display)
{
    if (display == LastContactDisplay)
        return;
    MultiDisplay* old = LastContactDisplay;
    LastContactDisplay = display;
    SendCommand(old, 0x80);
    SendCommand(display, 0x40);
}

MultiDisplay* MultiProject_DrawDisplay()
{
    return LockDrawDisplay;
}

void MultiProject_SetDrawDisplay(MultiDisplay* display)
{
    LockDrawDisplay = display;
}

int MultiProject_CompteMasterDisplay(cMultiProject* project)
{
    int count = 0;
    if (project)
        for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
            count += d->IsMaster() ? 1 : 0;
    return count;
}

void MultiProject_SelectPrevDisplay(cMultiProject* project)
{
    StepMaster(project, -1);
}

void MultiProject_SelectNextDisplay(cMultiProject* project)
{
    StepMaster(project, 1);
}

void MultiProject_MultiDisplayCMD(cMultiProject* project, int command, void* data)
{
    if (!project)
        return;
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext)
        if ((d->mFlags & static_cast<unsigned long>(command)) && d->mCommand)
            d->mCommand(d, data, command);
}

void MultiProject_MultiDisplayFront(cMultiProject* project)
{
    SendByFlag(project, 0x100, 0x100);
}

void MultiProject_MultiDisplayRename(cMultiProject* project)
{
    SendByFlag(project, 0x10, 0x10);
}

void MultiProject_MultiDisplayResize(cMultiProject* project)
{
    SendByFlag(project, 0x20, 0x20);
}

void MultiProject_MultiDisplayGridChange(cMultiProject* project)
{
    SendByFlag(project, 0x10000, 0x10000);
}

void MultiProject_MultiDisplayHardwareChange(cMultiProject* project)
{
    SendByFlag(project, 0x800000, 0x800000);
}

void MultiProject_MultiDisplayVideoChange(cMultiProject* project)
{
    SendByFlag(project, 0x400000, 0x2000);
}

void MultiProject_MultiDisplayPreVideoChange(cMultiProject* project)
{
    SendByFlag(project, 0x400000, 0x4000);
}

void MultiProject_LayerChange(cMultiProject* project)
{
    SendByFlag(project, 0x100000, 0x100000);
}

void MultiProject_ImageChange(cMultiProject* project)
{
    SendByFlag(project, 0x200000, 0x200000);
}

void MultiProject_MultiDisplayPriority(cMultiProject* project)
{
    if (project) {
        SendByFlag(project, 0x1000, 0x1000);
        return;
    }
    cMultiProject* current = cMultiProject::Current();
    for (int i = 0; cMultiProject* p = cMultiProject::Project(i); ++i)
        if (p != current)
            SendByFlag(p, 0x1000, 0x1000);
    SendByFlag(current, 0x1000, 0x1000);
}
