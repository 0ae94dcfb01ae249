// Redraws after a project edit.
#pragma once

// Redraws the panels that show the current project (the layer panel among them).
void PURedrawInterface(bool full);
// Rebuilds the current project's displayed composite; non-zero on success.
int PUGenerateDisplay(int refresh);
