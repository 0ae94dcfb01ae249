// The keyboard shortcut table.
//
// Stand-in: until keyboard actions exist there is no table to build.
#pragma once

// Builds the table of keys bound to actions from the key map.
inline void NewConfKeyRebuildTable() {}
