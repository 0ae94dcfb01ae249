// Connects the plug-in host to the shell: warnings, the configuration files,
// the folders, the page and the quit flag.
#pragma once

void InstallPlugInHooks();
