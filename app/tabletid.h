// The tool each tablet pen used last.
#pragma once

// The tablet pen last seen: -1 before any.
extern int CurrentTabletID;
extern int CurrentTabletType;

// Stores the current tool, its parameters and the A pen for the current pen in
// the section "[ToolID <type> <id>]" of the configuration file.
void SaveTabletID();
