// Installs what display/ needs of the folders above it: the tools' stencil,
// the shell's stencil colour and the page's undo report.
#pragma once

void InstallDisplayHooks();
