/*
 * Ignores SIGXFSZ for the whole process; programs started by exec inherit the setting.
 */
#include "platform/filesizesignal.h"

#include <csignal>
#include <cstring>

void IgnoreFileSizeSignal()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}
