// Connects the script commands to the custom brush: stamp mode, handle, flips,
// outline, size, image count, loading and saving.
#pragma once

// Sets the custom brush slots of the script tool hooks, leaving the others.
void InstallCustomBrushScriptHooks();
