// The selection of the open text field.
#pragma once

// Index of the selection's anchor in the open text field's text; -1 when nothing is selected.
extern int TextSelectionStart;
