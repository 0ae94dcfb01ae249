// Removing the current draw function's preview.
#pragma once

// Calls the current shape mode's preview eraser, then the drawing context's
// clear-preview callback; nothing without a current shape mode.
void EffaceCurrentFonction();
