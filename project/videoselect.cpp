/*
 * Switches the video device, input and mode inside a pause and unpause pair. The pause tells the
 * displays, then the device key, then the hooks; the unpause goes through them in reverse and
 * reports the selection current by then.
 */
#include "project/videoselect.h"

#include "platform/mousechange.h"
#include "platform/videoinputs.h"
#include "project/displaydevices.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"

namespace {

// The busy pointer for the life of the object.
class cBusy {
public:
    cBusy() : mPrevious(MouseChange(2)) {}
    ~cBusy() { MouseChange(mPrevious); }
    cBusy(cBusy const&) = delete;
    cBusy& operator=(cBusy const&) = delete;

private:
    int mPrevious;
};

// Calls tell for the current project first, then for the others, skipping the current one so it
// isn't told twice.
template <class F>
void ForDisplays(F tell)
{
    cMultiProject* current = cMultiProject::Current();
    if (current)
        tell(current);
    for (int i = 0; i < cMultiProject::ProjectCount(); ++i)
        if (cMultiProject* p = cMultiProject::Project(i); p != current)
            tell(p);
}

} // namespace

void PauseCurrentVideoDevice()
{
    ForDisplays(MultiProject_MultiDisplayPreVideoChange);
    DevDisplayPauseKey();
    nProjectHooks::AIVideoChange(65535, 0, 0);
}

void UnPauseCurrentVideoDevice()
{
    nProjectHooks::AIVideoChange(GetCurrentVideoDeviceNum(), GetCurrentVideoDeviceInput(),
                                 GetCurrentVideoDeviceMode());
    DevDisplayUnpauseKey();
    ForDisplays(MultiProject_MultiDisplayVideoChange);
}

int SetCurrentVideoDevice(int device, int input, int mode)
{
    // An unchanged selection returns before any pause, so displays aren't disturbed.
    if (device == GetCurrentVideoDeviceNum() && input == GetCurrentVideoDeviceInput() &&
        mode == GetCurrentVideoDeviceMode())
        return device;
    cBusy busy;
    PauseCurrentVideoDevice();
    // All three values are set before the unpause, which reads them back to announce them.
    SetCurrentVideoDeviceMode(mode);
    SetCurrentVideoDeviceInput(input);
    SetCurrentVideoDeviceNum(device);
    UnPauseCurrentVideoDevice();
    return GetCurrentVideoDeviceNum();
}

// Runs the same pair with the selection untouched, so displays and hooks go through a full stop
// and start.
void RestartCurrentVideoDevice()
{
    cBusy busy;
    PauseCurrentVideoDevice();
    UnPauseCurrentVideoDevice();
}

void VideoDevice_ProjectChange()
{
    nProjectHooks::VideoDevice_ProjectChange();
}
