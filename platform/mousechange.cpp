#include "platform/mousechange.h"

#include "platform/cursors.h"
#include "platform/platformhooks.h"

namespace {

int sgMouseShape = 0;
// The shape last handed to the cursors; -1 so that the first change shows.
int sgShown = -1;

} // namespace

int MouseChange(int shape)
{
    const int old = sgMouseShape;
    const int gate = nPlatformHooks::PointerGate();
    if (gate >= 2)
        return old;
    sgMouseShape = shape;
    if (gate == 1)
        return old;
    const int shown = shape == 1 ? nPlatformHooks::DrawingPointer() : shape;
    // Cursors changed behind this call are shown again.
    if (shown != sgShown || shown != XCurrentCursor()) {
        sgShown = shown;
        XChangeCursor(shown);
    }
    return old;
}

int VLGetMouse()
{
    return sgMouseShape;
}
