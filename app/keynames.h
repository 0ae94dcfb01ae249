// Key names: the name of a key message, the fixed list of keys that can be
// bound, the name the user reads and the name the configuration stores.
//
// Names of the list are 8-bit text; one-character names are bytes of ISO 8859-15
// (Latin 9). Names compare without regard to case (A to Z).
#pragma once

#include "core/wstring.h"

#include <string>

constexpr int kKeyCount = 294;
// Added to a key code for a key release.
constexpr int kKeyReleaseFlag = 0x80000;

// The key of the list at index (0 to kKeyCount - 1); null outside it. The text
// lives as long as the program.
char const* KeyListName(int index);
// The index of the key so named, -1 when the list has none.
int FindKeyListName(char const* name);

// The name of a key message: code (with kKeyReleaseFlag for a release), the
// text it typed and the qualifiers (1 shift, 2 ctrl, 4 alt, 8 cmd). A name made
// from an escape character raises the main loop's escape flag.
cWString FaitKeyName(int code, cWString const& text, int qualifiers);
// The 8-bit form of a name or text: Latin 9 bytes; characters it lacks become
// '?'.
std::string KeyText8(cWString const& text);
// The characters of an 8-bit name (Latin 9 bytes).
cWString KeyTextWide(char const* name);
// The name as the user reads it: qualifier and key words in the interface
// language.
cWString LocalizeKeyName(cWString const& key);
cWString LocalizeKeyName(char const* key);
// The key a binding is stored under: "equal" for a name starting with "=",
// "braquet" for one starting with "[", else the name.
char const* KeyPrefName(char const* key);
// The configuration key of that name: its Latin 9 bytes as the characters the
// interface shows.
cWString KeyPrefKey(char const* key);
// The key older files stored it under (each byte the Latin 1 character of its
// value); it differs from KeyPrefKey for the eight bytes where Latin 9 differs.
cWString KeyPrefKeyLatin1(char const* key);
