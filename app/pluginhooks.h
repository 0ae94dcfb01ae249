// Connects the plug-in host to the shell: the configuration files, the
// configuration manager's folders, the version and start-up screen texts, the
// localised tables of plug-ins and the changed-area report.
#pragma once

void InstallPlugInHooks();
