// The canvas docked into the main window: the toolkit's maximize mode, in
// which one display window at a time fills the docked area.
#pragma once

// 1 while the display windows are docked, 0 while they float.
int StateCanvasDocking();
void EnableCanvasDocking();
void DisableCanvasDocking();
