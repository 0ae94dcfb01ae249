// Connects the requester toolkit's upward calls to the shell and the display.
#pragma once

void InstallToolkitHooks();
