// The user's custom panels as the shell's menus see them.
//
// Stand-in: until custom panels exist the user has none.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

// The names of the custom panels in panel order; the caller deletes the array.
inline cArray<cWString>* MenuAnimatorList()
{
    return new cArray<cWString>();
}
// Whether custom panel n is open.
inline int MenuAnimatorIsOpen(int n)
{
    (void)n;
    return 0;
}
// Opens custom panel n.
inline void MenuAnimatorOpen(int n)
{
    (void)n;
}
