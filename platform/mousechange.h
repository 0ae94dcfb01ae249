// The pointer shape of the main window.
#pragma once

// Requests a pointer shape (0 arrow, 1 the drawing pointer, 2 busy, 5 hidden,
// others those of the tools and gadgets) and returns the current shape number
// it replaced. Under the user lock nothing changes; under the display or
// pointer lock the number is recorded but not shown. The drawing pointer shows
// as the shell chooses (the shape mode's own or the user's style).
int MouseChange(int shape);
// The current shape number.
int VLGetMouse();
