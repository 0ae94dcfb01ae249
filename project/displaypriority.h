// The depth priority of the projects' display windows.
#pragma once

class cMultiProject;

// Command 0x1000 to the displays of the project that have that flag; for a null
// project, to those of every open project that is not current, then the current one.
void MultiProject_MultiDisplayPriority(cMultiProject* project);
