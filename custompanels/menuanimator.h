// The custom panels: the chooser, the panels and the keyboard actions of their
// buttons.
//
// Stand-in: until custom panels exist there are none: no panel or button is listed, opened or run.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

// The chooser of stored panels.
inline void OpenMenuAnimator() {}
inline void CloseMenuAnimator() {}
// The names of the user's panels, in panel order.
inline cArray<cWString> MenuAnimatorList()
{
    return {};
}
inline int MenuAnimatorIsOpen(int index)
{
    (void)index;
    return 0;
}
inline void MenuAnimatorOpen(int index)
{
    (void)index;
}
inline void NewMenuAnimator() {}
inline void ImportMenuAnimator() {}
// Every button as a keyboard action name, its label, and running it.
inline cArray<cWString> MenuAnimatorButtonList()
{
    return {};
}
inline cWString MenuAnimatorButtonLocalizedName(cWString const& action)
{
    return action;
}
inline void MenuAnimatorButtonExecute(cWString const& action)
{
    (void)action;
}
