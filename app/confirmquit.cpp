/*
 * Ignores quit requests once CloseAll, which sets Final, has begun.
 */
#include "app/confirmquit.h"

#include "app/quitpanel.h"
#include "platform/quitflag.h"

void InitQUIT()
{
    if (!Final)
        OpenQuitPanel();
}
