// The preset profile curves.
//
// Stand-in: until the curve editor exists there are no presets to free.
#pragma once

// Exit.
inline void CloseProfileList() {}
