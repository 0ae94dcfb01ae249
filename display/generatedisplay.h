// The current project's displayed composite.
//
// Stand-in: until the composite buffers exist there is nothing to rebuild: rebuilding succeeds at
// once, the selection is never shown in the stencil and no stencil buffer is
// needed.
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
// Whether the display needs a stencil buffer for the current frame.
inline bool DUNeedStencilBuffer()
{
    return false;
}
// Builds the stencil of the current frame (the page block serves as work block).
inline void DUGenerateStencil() {}
