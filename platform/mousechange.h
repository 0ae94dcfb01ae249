// The pointer shape of the main window.
#pragma once

// Shows a pointer shape (0 arrow, 2 busy, 5 hidden, others those of the tools
// and gadgets) and returns the one it replaced.
int MouseChange(int shape);
