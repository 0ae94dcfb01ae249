#include "app/gerekeyboard.h"

#include "app/messagemouse.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"

void GereKeyboard(int code, const cWString&, int, int)
{
    if (unsigned(code) & kKeyReleased)
        ClearInvertMouseClick();
}
