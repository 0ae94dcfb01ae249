// The plug-ins folder and the brush preset folder of the running program.
#pragma once

// 8-bit paths (UTF-8, as the system takes them), at most 4095 bytes.
// The plug-ins folder: the configuration manager's until LoadPluginsDir.
char const* PluginsDir();
// The brush preset folder: empty until LoadBrushDir.
char const* BrushDir();

// [Main] "PluginsDir" of the configuration file, by default the folder in use.
void LoadPluginsDir();
// The current configuration's "brushes" folder.
void LoadBrushDir();
