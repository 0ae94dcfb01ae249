// Installs what layerpanel/ needs of the shell.
#pragma once

void InstallLayerPanelHooks();
