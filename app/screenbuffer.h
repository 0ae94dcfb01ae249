// The main screen's buffers after the window changed size.
#pragma once

// Rebuilds what is sized by the main screen once the window was resized or
// recreated; answers 1.
int RefaitVelmoraScreenBuffer();
