#include "tools/stencilflag.h"

namespace {

int sgStencilShown = 0;

} // namespace

int IsStencilShown()
{
    return sgStencilShown;
}

// Stand-in: the stencil selection does not exist yet: the state is only kept, nothing is rebuilt or
// refreshed.
void ChangeStencilFlag(int on)
{
    sgStencilShown = on ? 1 : 0;
}
