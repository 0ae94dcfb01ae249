// The canvas docked into the main window.
//
// Stand-in: until the canvas can be docked only the state is kept; nothing moves.
#pragma once

namespace nCanvasDocking {
inline int& Docked()
{
    static int docked = 0;
    return docked;
}
} // namespace nCanvasDocking

// Whether the canvas is docked.
inline int StateCanvasDocking()
{
    return nCanvasDocking::Docked();
}
inline void EnableCanvasDocking()
{
    nCanvasDocking::Docked() = 1;
}
inline void DisableCanvasDocking()
{
    nCanvasDocking::Docked() = 0;
}
