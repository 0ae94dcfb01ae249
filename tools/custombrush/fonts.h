// The installed fonts of the text tool.
//
// The text tool's list is the installed fonts (platform/fontlist.h).
// Stand-in: until the text tool exists it keeps no list of its own to free.
#pragma once

#include "platform/fontlist.h"

// Exit: frees the font list.
inline void FreeAllFont() {}

// The id of the first installed font of that full name; 0 when there is none.
inline int FindFontIDFromFontName(char const* name)
{
    cInstalledFont const* font = FindInstalledFontByFullName(name);
    return font ? font->id : 0;
}
