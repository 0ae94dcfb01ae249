// Display windows told that the screen changed.
//
// Until display windows exist there is nothing to tell.
#pragma once

class cMultiProject;

// Every display of the project rebuilds what depends on the screen.
inline void MultiProject_MultiDisplayHardwareChange(cMultiProject* project)
{
    (void)project;
}
