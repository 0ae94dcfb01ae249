#include "tools/stencilflag.h"

namespace {

int sgStencilShown = 0;

} // namespace

int IsStencilShown()
{
    return sgStencilShown;
}

// The stencil tools do not exist yet: the flag is only kept, nothing is redrawn.
void ChangeStencilFlag(int on)
{
    sgStencilShown = on ? 1 : 0;
}
