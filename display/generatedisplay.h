// The current project's displayed composite.
//
// Stand-in: until the composite buffers exist there is nothing to rebuild: rebuilding succeeds at
// once, and the selection is never shown in the stencil.
#pragma once

// Rebuilds the current project's composite buffers; non-zero on success.
inline int DUGenerateDisplay()
{
    return 1;
}
// Whether the selection must be shown in the stencil.
inline bool DUNeedStencilSelection()
{
    return false;
}
