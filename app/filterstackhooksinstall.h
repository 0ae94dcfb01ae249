// Installs what the filter parameters need of the project files.
#pragma once

void InstallFilterStackHooks();
