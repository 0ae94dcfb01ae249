// The tool types, their tools and the current tool and shape mode.
//
// Stand-in: until the tool framework exists there are no tools: nothing is loaded, made current or
// freed.
#pragma once

// Start-up: every tool preset of the brush folder and the current tool.
inline void LoadAllTools() {}
// Exit: every tool type and its tools.
inline void FreeAllToolType() {}
// Makes a tool type current (mode 0 before its parameters are set, 2 after).
inline void ChangeToolType(int type, int mode)
{
    (void)type, (void)mode;
}
// The freehand shape mode again, unless the current tool already is the tool
// type's own.
inline void SetDefaultCurrentTools() {}
// The freehand dot shape mode of the current tool type.
inline void Shape_Activate_Dot() {}
