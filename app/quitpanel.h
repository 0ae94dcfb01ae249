// The quit panel.
//
// Stand-in: until the panel exists a request to quit takes the answer a person gives by default
// without a display: quit.
#pragma once

#include "platform/quitflag.h"

// 1 when the user chose to quit (the quit flag is then set), -1 otherwise.
inline int OpenQuitPanel()
{
    NeedConfirmQuit(false);
    Final = 1;
    return 1;
}
