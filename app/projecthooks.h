// The project model's hooks (project/projecthooks.h) as the shell fills them:
// the interface's share of a project change and the later subsystems' calls.
#pragma once

void InstallProjectHooks();
