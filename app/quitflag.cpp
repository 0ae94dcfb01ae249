/*
 * Defines the shared quit flag, which starts at 0.
 */
#include "app/quitflag.h"

int Final = 0;
