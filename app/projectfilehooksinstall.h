// Installs what projectfile/ needs of the shell.
#pragma once

void InstallProjectFileHooks();
