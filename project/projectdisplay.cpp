#include "project/projectdisplay.h"

#include "display/multidisplay.h"
#include "project/multiproject.h"

namespace {

MultiDisplay* LastContactDisplay = nullptr;

void SendCommand(MultiDisplay* d, int command)
{
    if (d && (d->mFlags & static_cast<unsigned long>(command)) && d->mCommand)
        d->mCommand(d, nullptr, command);
}

} // namespace

int MultiProject_AddDisplay(MultiDisplay* display)
{
    cMultiProject* project = display->mProject;
    display->mNext = project->mDisplays;
    project->mDisplays = display;
    if (display->mRefresh)
        display->mRefresh(display, 0, 0, project->mWidth, project->mHeight, 0);
    return 1;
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
