// The user's stop and escape requests: cleared by the main loop at the start of
// every pass, tested by long operations.
#pragma once

extern int stop;
extern int escape;
