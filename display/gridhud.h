// Grid, guides, animator charts and disk, and safe-area frames drawn on an overlay.
#pragma once

class cMultiProject;
class cHudContext;

// Draws the overlays that are on into an overlay context, in project coordinates.
void RefreshGridHud(cMultiProject* project, cHudContext* hud);
// Tells the current project's displays, when any of these overlays is on.
void RedrawGrid();
