// Overlays drawn by plug-ins.
#pragma once

// Asks every mounted plug-in to redraw its overlay.
void PluginsRedrawHud();
