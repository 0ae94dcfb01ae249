// The window system and its event pump, and the quit requests of the system
// (SIGTERM, SIGINT, the session ending). The program's entry is app/velmoramain.h.
#pragma once

// Starts the window system once: with a display when one can be opened, else
// headless (see platform/headless.h). Answers false when not even the event
// queue can be had.
bool PlatformInit();
// True on the thread that started the window system (the one that may pump its events).
bool IsEventThread();
// Stops it (after the screen is closed).
void PlatformShutdown();

// Takes one window-system event and turns it into input messages: waits at
// most timeoutMs (0 not at all, negative without limit). Answers whether an
// event (or a quit request) was handled; a tick (PostTick) is none, it only
// ends the wait as a wake time that came (platform/waketime.h). Shows the
// changed parts of the window first.
bool PumpOneEvent(int timeoutMs);
// The system asks the program to quit: raises the confirm-quit request and
// queues a wake message, so that a waiting main loop returns.
void RequestQuit();
// Wakes a waiting main loop with a wake message; safe from any thread.
void PostWakeEvent();
// Ends the main thread's wait for events without input, as its wake time
// would: its loop runs the work that is due (work another thread finished is
// ready). Safe from any thread.
void PostTick();
// SIGTERM and SIGINT become quit requests at the next event pump, quits the
// user is not asked about (QuitWithoutAsking); they end a wait for events.
void InstallQuitSignals();
// A pending SIGTERM or SIGINT becomes a quit request now, as at the next event
// pump: for long work that pumps no events.
void TakeQuitSignal();

// The folder that holds the running executable ("" when unknown); argv0 is
// used when the system cannot tell (cut at its last "/", whole without one).
// No trailing "/".
void ExecutableFolder(char const* argv0, char* out, int size);
