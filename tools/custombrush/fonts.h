// The installed fonts of the text tool.
//
// Stand-in: until the text tool exists no font list is kept.
#pragma once

// Exit: frees the font list.
inline void FreeAllFont() {}
