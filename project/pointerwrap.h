// Mapping a main-window point into the current project through its displays.
#pragma once

// Asks the displays of the current project, in list order, to map the window
// point (x, y) into project coordinates; the first that takes it writes them
// into *px, *py. 0 when there is no current project or no display takes it.
int MultiProject_PointerWrap(double x, double y, double* px, double* py);
