#include "pluginhost/hudredraw.h"

// No plug-in is mounted yet.
void PluginsRedrawHud() {}
