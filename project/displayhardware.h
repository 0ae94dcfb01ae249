// Display windows told that the screen changed.
#pragma once

class cMultiProject;

// Command 0x800000 to the displays of the project that have that flag.
void MultiProject_MultiDisplayHardwareChange(cMultiProject* project);
