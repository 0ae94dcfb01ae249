// The view of the current display window: zoom, rotation, scrolling and its
// aspect and video switches.
//
// Stand-in: until display windows exist there is no view to change.
#pragma once

inline void NavZoomAspectOnOff() {}
inline void ToggleZoomVideo() {}
inline void NavZoomCenter() {}
inline void NavZoomIn() {}
inline void NavZoomOut() {}
inline void NavZoomFit() {}
inline void NavZoomFitPanel() {}
inline void NavZoomOneOne() {}
inline void NavZoomRotationReset() {}
// Adds degrees to the rotation, rounded down to a multiple of the step.
inline void NavZoomRotationAdd(int degrees)
{
    (void)degrees;
}
inline void WindowScrollUp() {}
inline void WindowScrollUpLeft() {}
inline void WindowScrollLeft() {}
inline void WindowScrollDownLeft() {}
inline void WindowScrollDown() {}
inline void WindowScrollDownRight() {}
inline void WindowScrollRight() {}
inline void WindowScrollUpRight() {}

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
