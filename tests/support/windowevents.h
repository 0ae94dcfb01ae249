// The window system's own event queue, for fixtures that empty or poll it without
// parsing its headers in every test file.
#pragma once

// Discards every queued window-system event.
void FlushWindowSystemEvents();
// True while window-system events wait in the queue.
bool WindowSystemHasEvents();
// Queue events as the window system would deliver them; safe from any thread.
// A press and release of Escape.
void PushWindowEscape();
// A left button press and release at the window point.
void PushWindowLeftClick(int x, int y);
