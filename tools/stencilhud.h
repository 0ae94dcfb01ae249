// The outline of the stencil selection drawn on an overlay.
#pragma once

class cHudContext;

// Draws the outline rows firstRow to lastRow - 1 with the given animation phase.
void RefreshStencilHud(cHudContext* hud, int firstRow, int lastRow, int phase);
