#include "app/confirmquit.h"

#include "app/quitflag.h"
#include "app/quitpanel.h"

namespace {

int sgNeedConfirmQuit = 0;

} // namespace

int NeedConfirmQuit()
{
    return sgNeedConfirmQuit ? 1 : 0;
}

void NeedConfirmQuit(bool need)
{
    sgNeedConfirmQuit = need ? 1 : 0;
}

void InitQUIT()
{
    if (!Final)
        OpenQuitPanel();
}
