// The active selection of the panels.
//
// Until the panels keep selections there is none to end.
#pragma once

// Type 0 ends the current selection.
inline void ASelectNew(int type)
{
    (void)type;
}
