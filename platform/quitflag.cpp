#include "platform/quitflag.h"

int Final = 0;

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
