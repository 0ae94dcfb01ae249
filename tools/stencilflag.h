// Whether the stencil selection is shown on the canvas.
#pragma once

// Not 0 while the selection's outline is shown.
int IsStencilShown();
// Shows (not 0) or hides the outline.
void ChangeStencilFlag(int on);
