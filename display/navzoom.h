// The state of the current display window: pixel aspect, video view, docking.
//
// Stand-in: until display windows exist none corrects the aspect or shows the video view, and the
// canvas is not docked.
#pragma once

// Non-zero while display windows correct the pixel aspect.
inline int WhatAspectRatioOnOFF()
{
    return 0;
}
// Non-zero while the current display shows the video-safe view.
inline int NavZoomIsVideoOn()
{
    return 0;
}
// Whether the canvas is docked in the main window.
inline int StateCanvasDocking()
{
    return 0;
}
