// The file-format modules.
//
// Stand-in: until format modules exist the built-in readers are the only ones: there is nothing to
// register.
#pragma once

inline void Disk_InitializePlugIns() {}
