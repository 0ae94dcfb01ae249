// Pointer lock (a counted fixed pointer shape) and user lock (no press reaches
// requesters or tools until the next button press).
#pragma once

// Shows the shape when the count is 0, then raises the count; returns -1.
int LockMouse(int shape);
// Lowers the count; at 0 the shape from before is shown again. Returns the new count.
int UnlockMouse();
// Lowers the count to 0, restoring the shape.
void ForceUnlockMouse();
// Shows the refusal pointer and sets the user lock.
void LockUser();
// Clears the user lock and restores the pointer.
void UnlockUser();
