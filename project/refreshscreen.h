// The screen-refresh hook: while it is set, a full redraw of the current
// project (cMultiProject::RefreshDisplay) calls it with (0, 0, width, height)
// instead of redrawing the project from its layers, so that a temporary shape
// mode (the stack preview) keeps showing its own image. Interface thread only.
#pragma once

extern void (*RefreshScreenFonc)(int x, int y, int w, int h);
