// The custom panels in the configuration: read at start-up after the other
// panels' preferences, written and ended at shut-down when the configuration
// is saved.
#pragma once

void LoadMenuAnimator();
void SaveMenuAnimator();
// Ends every panel unsaved, with the loaded icon images and the panel file
// browser (the end of SaveMenuAnimator; a shut-down that saves nothing).
void EndMenuAnimators();
