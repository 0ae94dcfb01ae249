// Whether the current project's selection is taken from its stencil layers.
//
// Until the stencil selection exists there is nothing to set or refresh.
#pragma once

// Sets the current project's stencil-selection state and refreshes.
inline void ChangeStencilFlag(int on)
{
    (void)on;
}
