// The key map: the actions bound to each key of the key list, the default map,
// the "Keyboard" preference section and shortcut files (".cfg").
// Interface thread only.
#pragma once

#include "core/wstring.h"

#include <string>

class cConfigPrefs;

// One binding: a key of the list and its comma-separated action names (empty:
// unbound).
struct KeyFoncRec {
    char const* key;
    std::string actions;
};

// The key map: kKeyCount bindings in key-list order, then one whose key is null.
KeyFoncRec* KeyFonc();

// A default binding: key text and action name.
struct KeyDefault {
    char const* key;
    char const* action;
};
extern KeyDefault const VelmoraKeyDefault[];
extern int const VelmoraKeyDefaultCount;

// The binding of the key so named (without case), or null.
KeyFoncRec* FindKeyFonc(KeyFoncRec* keys, char const* name);
// Unbinds every key of a map of kKeyCount bindings.
void ClearKeyMap(KeyFoncRec* keys);
// Binds each key of the default map to its action, over what is bound.
void ApplyDefaultKeyMap(KeyFoncRec* keys);

// Start-up: builds and sorts the action table, applies the default map, then
// the "Keyboard" section ("none" unbinds; empty keeps the default).
void LoadKeyboardPrefs();
// Shut-down: writes every binding ("none" when unbound), unbinds every key and
// frees the action table and the keyboard panel's file browser.
void SaveKeyboardPrefs();
// The key of the first binding (in key-list order) whose actions are exactly
// action (without case); null when none.
char const* GetFoncShortCut(char const* action);
// That key's name as interface text (the process-wide 8-bit encoding), for
// the toolkit's shortcuts; null when none. The text lives as long as the program.
char const* GetFoncShortCutText(char const* action);

// The text of a shortcut file: "[Keyboard]", then one "key=actions" line per
// key of the list.
std::string ShortcutFileText(KeyFoncRec const* keys);
// Writes it beside path and renames it over path; a failure warns (the file
// there before is kept) and answers false.
[[nodiscard]] bool WriteShortcutFile(cWString const& path, KeyFoncRec const* keys);
// Reads the "Keyboard" section of an open file into the map: "none" unbinds,
// another value binds, an empty or missing one leaves the key as it was.
void ReadShortcutFile(cConfigPrefs* prefs, KeyFoncRec* keys);
