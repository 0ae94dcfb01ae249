// The current project's name.
#pragma once

// Copies the name (null counts as empty; cut to the name field) into the current
// project and tells its displays (command 0x10).
void SetProjectName(char const* name);
