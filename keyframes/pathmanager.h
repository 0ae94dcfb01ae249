// The path manager panel.
//
// Stand-in: until the panel exists it cannot be opened, and making a path
// current only records it as the current path.
#pragma once

#include "keyframes/motionpaths.h"

// Opens the path manager (with its menu bar when menuBar is set).
inline void OpenFilter_PathManager(bool menuBar)
{
    (void)menuBar;
}

// Makes a path current and shows it in the path manager.
inline void PMPathChangeCurrent(KeyFrame* path)
{
    kfSetCurrentPath(path);
}
