// Connects the lower layers' hooks (their calls upward) to the shell, the
// interface and the later subsystems. Start-up, before anything else runs.
#pragma once

void InstallInterfaceHooks();
