// The pixel tracker panel.
//
// Stand-in: until the panel exists it cannot be opened.
#pragma once

// Opens the pixel tracker (with its menu bar when menuBar is set).
inline void OpenFilter_PixelTrack(bool menuBar)
{
    (void)menuBar;
}
