// The progress gauge of long operations.
//
// Until the requester toolkit's gauge exists the gauge shows nothing and is never
// stopped by the user.
#pragma once

// Whether a gauge is open.
bool IsWorkOn();
void WorkOn(char const* title);
// Shows progress n of total; non-zero when the user asked to stop.
int TraceWork(int n, int total);
void WorkOff();
// Puts the gauge behind the other panels and back in front.
void WorkToBack();
void WorkToFront();
