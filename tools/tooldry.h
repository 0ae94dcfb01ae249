// The one change notice to the current tool: code n after a change, 65536 + n
// before it where the caller can. 0 finishes pending work; 1, 2 A and B pens; 3
// gradient or tool parameters; 4 image or layer; 5 spare; 6 paper; 7 page
// replaced; 8 tool change done; 9 tool about to change; 10 draw mode; 11
// stencil; 12 preserve mode; 13 paint undo; 65551 field about to change;
// 65536 a custom brush preset about to load.
#pragma once

// Refills the context, updates the interface, dries the selection and tells
// the tool. Returns 0.
int ToolDry(int code);
