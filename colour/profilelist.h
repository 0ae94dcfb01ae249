// The preset profile curves.
//
// Until the curve editor exists there are no presets to free.
#pragma once

// Exit.
inline void CloseProfileList() {}
