/*
 * Turns the locks, the current shape mode and MousePatch into pointer codes; both style setters
 * refresh the display through ShowStyle.
 */
#include "app/cursorshape.h"

#include "app/mainprefs.h"
#include "platform/mousechange.h"
#include "project/himage.h"
#include "tools/newfoncdraw.h"

namespace {

// Shows the style at once: the drawing pointer and back, or away and back.
void ShowStyle()
{
    const int current = VLGetMouse();
    MouseChange(current == 0 ? 1 : 0);
    MouseChange(current);
}

} // namespace

int PointerGate()
{
    // The user lock wins: 2 is returned even when the display is locked too.
    if (HImage.userLock)
        return 2;
    return HImage.displayLock || HImage.mouseLockCount > 0 ? 1 : 0;
}

int DrawingPointerShape()
{
    if (HImage.CurrentShape && HImage.CurrentShape->CursorMode != 0)
        return HImage.CurrentShape->CursorMode;
    // Style 2 gives 6; a value out of range counts as style 0 and gives 1.
    static constexpr int kStyles[3] = {1, 0, 6};
    return kStyles[MousePatch >= 0 && MousePatch <= 2 ? MousePatch : 0];
}

void ChangeCursorShape(int style)
{
    MousePatch = style >= 0 && style <= 2 ? style : 0;
    ShowStyle();
}

void Key_NextCursorShape()
{
    MousePatch = MousePatch + 1 > 2 || MousePatch < 0 ? 0 : MousePatch + 1;
    ShowStyle();
}
