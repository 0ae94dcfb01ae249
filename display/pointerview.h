// What the current display does to a pointer sample and its preview lines.
//
// Stand-in: until display windows exist no display is rotated and no preview line moves.
#pragma once

struct cPointDevice;

// Subtracts the current display's rotation from the device's angle channels.
inline void NavFixAzimuth(cPointDevice* device)
{
    (void)device;
}
// Clears the request to redraw the coordinates.
inline void ClearRedrawCoordFlag() {}
// Advances the phase of the animated preview lines.
inline void GereGhostLinePosition() {}
