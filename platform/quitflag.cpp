#include "platform/quitflag.h"

int Final = 0;

namespace {

int sgNeedConfirmQuit = 0;
int sgQuitWithoutAsking = 0;

} // namespace

int NeedConfirmQuit()
{
    return sgNeedConfirmQuit ? 1 : 0;
}

void NeedConfirmQuit(bool need)
{
    sgNeedConfirmQuit = need ? 1 : 0;
}

int QuitWithoutAsking()
{
    return sgQuitWithoutAsking ? 1 : 0;
}

void QuitWithoutAsking(bool on)
{
    sgQuitWithoutAsking = on ? 1 : 0;
}
