// The quit flag and the request to confirm quitting.
#pragma once

// The quit flag: 0 while the program runs; the main loop ends once it is above 0.
extern int Final;

// The request to confirm quitting, raised by the platform's quit and window
// close events; the main loop asks the user (or ends) when it is set.
// 1 when a confirmation of quitting is requested, else 0.
int NeedConfirmQuit();
void NeedConfirmQuit(bool need);

// A quit the user is not asked about (SIGTERM, SIGINT): the program leaves as
// Quit does, without the quit panel. 1 once such a quit was requested.
int QuitWithoutAsking();
void QuitWithoutAsking(bool on);

// A SIGTERM or SIGINT that the event pump has not taken yet: raised by the
// signal handler, taken (and cleared) by the pump.
void RaiseQuitSignal();
bool TakeQuitSignalFlag();

// A quit is pending (a quit signal not taken yet, or a request to confirm
// quitting): long work takes it as a user break. Any thread may ask; it is a
// relaxed load or two, cheap enough for a loop over rows.
bool QuitPending();

// The program is sure to leave: a quit confirmed (Final), one the user is not
// asked about (a signal, taken by the pump or not yet), or the shut-down under
// way. Work that would only show something (a display window's picture, a
// playback proxy) is not begun then. Asked on the interface's thread (Final is
// its own).
bool QuitCertain();
// Marks the shut-down under way: from the end of the main loop on.
void ShutDownBegun();
