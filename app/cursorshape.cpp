#include "app/cursorshape.h"

#include "app/mainprefs.h"

void ChangeCursorShape(int kind)
{
    // Stand-in: display windows do not exist yet, so no pointer shows the painting pointer: only
    // the kind is kept.
    MousePatch = kind >= 0 && kind <= 2 ? kind : 0;
}
