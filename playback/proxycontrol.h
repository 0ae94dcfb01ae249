// The preview object of the current project, for the main loop's idle calls.
#pragma once

#include "playback/proxy.h"

// The current project's preview object, or null.
cPPreview* CurrentProjectPreview();
