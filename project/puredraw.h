// Redraws after a project edit.
#pragma once

// The current project's displays that take it get the image-change command, and
// the layer panel is redrawn (full: the whole panel).
void PURedrawInterface(bool full);
// Rebuilds the current project's composite; when that succeeded and refresh is
// non-zero, refreshes its displays. Answers the rebuild's result.
int PUGenerateDisplay(int refresh);
// The redraw that ends every user-level layer edit: image-change command, layer
// panel, rebuild and refresh.
void PULayerChangeRedraw();
