// The display lock: while it is on, project displays are not redrawn, a
// message requester says why, and keys other than the space bar are
// swallowed. The full display switch.
#pragma once

// Shows the message (text 7400 when null or empty), then locks the display
// and takes one project refresh lock.
void LockDisplayOn(char const* message);
// Nothing when not locked; otherwise refreshes the pointer shape, clears the
// lock, frees the message requester and releases every project refresh
// lock, drawing nothing.
void LockDisplayOffFast();
// LockDisplayOffFast, then the current project's display is refreshed and
// every requester redrawn.
void LockDisplayOff();
// With the canvas floating: docks or undocks it with the display locked
// meanwhile. With the canvas docked: hides the ordinary panels (priority
// below 1) when one is shown, else shows every hidden requester. Returns 1.
int ToggleFullDisplay();
