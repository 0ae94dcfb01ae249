// The depth priority of the projects' display windows.
//
// Until display windows exist there is nothing to raise or lower.
#pragma once

class cMultiProject;

// Every display window of the project (of every open project for null) takes the
// priority that PanelToFront asks for.
inline void MultiProject_MultiDisplayPriority(cMultiProject* project)
{
    (void)project;
}
