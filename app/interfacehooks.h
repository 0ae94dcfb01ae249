// Connects the lower layers' progress reports to the interface's gauge and pointer.
#pragma once

void InstallInterfaceHooks();
