// The selection of the open text field and the text it had when it was opened.
#pragma once

#include "core/wstring.h"

// Index of the selection's anchor in the open text field's text; -1 when nothing is selected.
extern int TextSelectionStart;
// The open field's text when it was opened or last clicked into: Escape and
// undo go back to it.
extern cWString TextSavedString;
