// Grid and guides drawn on an overlay.
#pragma once

class cMultiProject;
class cHudContext;

// Draws the project's grid, guides and their labels into an overlay.
void RefreshGridHud(cMultiProject* project, cHudContext* hud);
