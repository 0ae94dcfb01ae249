// Installs what the custom panels reach of the shell.
#pragma once

void InstallCustomPanelHooks();
