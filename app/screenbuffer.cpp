#include "app/screenbuffer.h"

// Nothing is sized by the screen yet: no requesters, no display buffers.
int RefaitVelmoraScreenBuffer()
{
    return 1;
}
