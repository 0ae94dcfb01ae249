// Whether the current project's selection is taken from its stencil layers: the
// stencil is on and its outline shown.
#pragma once

// Sets the current project's stencil-selection state (not 0: on).
void ChangeStencilFlag(int on);
// Not 0 while the stencil is on.
int IsStencilShown();
