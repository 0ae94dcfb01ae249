/*
 * One flag decides how FastQuit leaves: by a throw that unwinds the stack, or by std::exit, which
 * does not.
 */
#include "app/quickexit.h"

#include "app/closeall.h"
#include "platform/quitflag.h"

#include <cstdlib>

namespace {

bool sgMainLoopArmed = false;

} // namespace

int InitQuickExit()
{
    sgMainLoopArmed = false;
    return 0;
}

void SetMainLoopRecovery(bool armed)
{
    sgMainLoopArmed = armed;
}

void FastQuit()
{
    if (sgMainLoopArmed)
        throw cFastQuitJump();
    Final = 1;
    CloseAll();
    std::exit(0);
}
