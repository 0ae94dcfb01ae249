/*
 * Defines the two request flags, both clear at start.
 */
#include "platform/stopflags.h"

int stop = 0;
int escape = 0;
