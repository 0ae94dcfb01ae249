#include "pluginhost/hudredraw.h"

// Stand-in: no plug-in is mounted yet.
void PluginsRedrawHud() {}
