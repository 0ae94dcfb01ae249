// The header line near the top of a script that names the canvas input it takes.
#pragma once

#include <string>

// The input mode named by the word after the header's keyword ("rect…" 4,
// "circle…" 5, "line…" 3, …; otherwise its leading number, else 0).
int ScriptHeaderWordMode(char const* word);
// Reads the header of the script a text names (the text is cut after its first
// ".qrv"): true with the mode when one of the first nLimits::kScriptHeaderLines is "#param",
// "param" or "//param" followed by the word; false when the file cannot be read
// (unreadable set, when given) or has no header. Texts without ".qrv" are no
// scripts: true with mode 0.
[[nodiscard]] bool ReadScriptHeader(char const* text, int* mode, bool* unreadable = nullptr);
// Adds the text to a list (editing 0) or changes the edited entry (editing 1)
// with the mode of its header; a script without a header changes nothing.
void AddQuorvelScript(char const* text, int list, int editing);
// The same for a script the user chose (a button, the panel's Add): one that
// is not added is said, with why and its name. True when added.
bool AddChosenQuorvelScript(char const* text, int list, int editing);
