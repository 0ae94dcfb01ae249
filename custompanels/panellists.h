// What the shell reaches of the custom panels: opening and closing them all,
// the panel list of its menus, and every command button as a keyboard action.
#pragma once

#include "core/array.h"
#include "core/wstring.h"

// Opens the panels the user did not close (all when every one was closed);
// with none, makes the first one from the configuration or the panel bin.
void OpenMenuAnimator();
// Closes every open panel; they open again with OpenMenuAnimator.
void CloseMenuAnimator();
void NewMenuAnimator();
// Panel index, opened or brought to the front; nothing for an invalid index.
void MenuAnimatorOpen(int index);
int MenuAnimatorIsOpen(int index);
// The names of the panels, in panel order.
cArray<cWString> MenuAnimatorList();
// The keyboard identifiers of the command buttons that have a text.
cArray<cWString> MenuAnimatorButtonList();
// "panel : text" of the first item of that keyboard identifier; empty when none.
cWString MenuAnimatorButtonLocalizedName(cWString const& action);
// The same for each identifier of a list, found through an index built once, so
// that naming every button costs about their number.
cArray<cWString> MenuAnimatorButtonLocalizedNames(cArray<cWString> const& actions);
// Runs the commands of the first item of that keyboard identifier.
void MenuAnimatorButtonExecute(cWString const& action);
