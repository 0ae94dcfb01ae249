// Connects the tool framework's calls upward to the shell.
#pragma once

void InstallToolHooks();
