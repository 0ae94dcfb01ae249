// What the display windows show over the page: safe area, stencil, selection,
// paper and the animator's charts and disk.
#pragma once

#include "display/displayflags.h"
#include "display/grid.h"

inline void ToggleSafeArea()
{
    ShowSafeArea = ShowSafeArea ? 0 : 1;
    TellGridChange();
}
inline void ToggleAnimatorCharts()
{
    ShowAnimatorCharts = ShowAnimatorCharts ? 0 : 1;
    TellGridChange();
}
// The user's option (bit 0); the disk shows while a rotation is under way.
inline void ToggleAnimatorDisk()
{
    ShowAnimatorDisk ^= 1;
    TellGridChange();
}
inline void ToggleDisplaySelection()
{
    ShowSelection = ShowSelection ? 0 : 1;
    TellGridChange();
}
// Stand-in: until the display options panel exists the stencil and paper stay as the project shows them.
inline void ToggleDisplayStencil() {}
inline void ToggleDisplayPaper() {}
