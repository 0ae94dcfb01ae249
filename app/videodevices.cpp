/*
 * Starts the video outputs, installing a display device for each, and the inputs; closes outputs
 * first, then inputs.
 */
#include "app/videodevices.h"

#include "platform/videograbber.h"
#include "platform/videoout.h"
#include "project/displaydevices.h"

void InitMacOSXVideoOut()
{
    InitVideoOut();
    for (cVideoOut* device : VideoOutDevices())
        InstallDisplayDevice(device->Record());
}

void InitMacOSXVideoIn()
{
    InitVideoIn();
}

void CloseMacOSXVideoOut()
{
    CloseVideoOut();
    CloseVideoIn();
}
