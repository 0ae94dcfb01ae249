// The request to confirm quitting, raised by the platform's quit and window
// close events; the main loop asks the user (or ends) when it is set.
#pragma once

// 1 when a confirmation of quitting is requested, else 0.
int NeedConfirmQuit();
void NeedConfirmQuit(bool need);

// Opens the quit panel unless the program is already quitting.
void InitQUIT();
