#include "pluginhost/hudredraw.h"

// Stand-in: plug-ins draw overlays only as meta plug-ins, which the host does
// not serve yet: there is no overlay to ask for.
void PluginsRedrawHud() {}
