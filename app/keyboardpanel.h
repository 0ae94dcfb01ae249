// The keyboard panel: the key list with each key's actions beside the list of
// every action; Assign, Unassign, Load, Save, Default and Clear act on a
// working copy of the key map, which OK (or Return) writes back and Cancel (or
// Escape) drops. The panel runs modally.
#pragma once

#include "app/keymap.h"

#include <vector>

struct HReq;

namespace nKeyboardPanel {
extern HReq* KeyReq;              // the open panel
extern std::vector<KeyFoncRec> Keylist; // the working copy, then a record without key
extern int NumKey, NumFonc;
extern int KeySelected, FoncSelected; // -1 for none
extern int PosKeySlider, PosFoncSlider;
extern int GAssign, GUnAssign;    // 1 while Assign (Unassign) is greyed
extern int AbortKey;              // 1 when the panel was cancelled
} // namespace nKeyboardPanel

// Opens the panel, runs it and applies or drops the working copy.
void ShowKeyList();
// Its two halves: the open panel (null when it could not open or closed at
// once), and the end: a panel still open is cancelled, the working copy applied
// unless cancelled, then dropped.
HReq* OpenKeyPanel();
void EndKeyPanel();
int KeyMessageFonc(HReq* req, int message, void* data);

// The name a saved shortcut file gets: its own when it ends with ".cfg" (any
// case), else with its extension replaced by ".cfg".
cWString ShortcutFileName(cWString const& chosen);
// Frees the file browser of Load and Save (shut-down).
void FreeKeyboardFileBrowser();
