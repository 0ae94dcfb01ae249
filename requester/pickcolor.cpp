/*
 * Blocks in a loop that hands the screen pixel under the pointer to a callback until a button has
 * been pressed and let go, the callback answers 0 or the program quits. AIPickColor wraps the loop
 * in a change of pointer shape, and FPickSwatch is a ready callback that paints a swatch.
 */
#include "requester/pickcolor.h"

#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "requester/aibuttoncalls.h"
#include "requester/hgetpixel.h"
#include "requester/keyboardstring.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"

namespace {

bool HasStopKey(const cWString& keys)
{
    for (int i = 0; i < keys.Length(); ++i)
        if (keys[i] == 27 || keys[i] == 32)
            return true;
    return false;
}

int Pick(int (*callback)(void*, Pixel, int), void* data)
{
    // A button still down from the click that started the pick must come up first, or it would
    // count as the choice.
    while ((BoutonG || BoutonD) && !Final)
        WaitMove(1);
    while (!BoutonG && !BoutonD) {
        if (Final || !callback(data, HGetPixel(ReelX, ReelY), 0))
            return 0;
        if (HasStopKey(GetKeyboardString()))
            return 0;
        // Without a display nobody will press a button: no input left ends the pick.
        if (PlatformHeadless() && !HeadlessInputPending())
            return 0;
        WaitMove(1);
    }
    for (;;) {
        if (!callback(data, HGetPixel(ReelX, ReelY), BoutonG ? 1 : 2))
            return 0;
        if (Final)
            return 0;
        // A negative reply is a button release, which accepts the colour last reported.
        if (WaitMove(1) < 0)
            return 1;
    }
}

} // namespace

int AIPickColor(int (*callback)(void* data, Pixel colour, int state), void* data)
{
    bool change = cPushMouse::sgLockChange <= 0;
    int old = change ? MouseChange(4) : 0;
    int result = Pick(callback, data);
    if (change)
        MouseChange(old);
    return result;
}

int FPickSwatch(void* data, Pixel colour, int)
{
    auto* swatch = static_cast<cPickSwatch*>(data);
    AISetButtonColor(swatch->req, swatch->id, colour, swatch->mode);
    swatch->colour = colour;
    return 1;
}
