// One key at a time of the current configuration's "system.ini".
#pragma once

#include "core/wstring.h"

// Copies the key's text (the default when the section or key is missing) as 8-bit
// text, one byte per character, into buffer: at most max bytes and always a 0 after
// them, so the buffer holds max + 1 bytes. Returns the number of bytes copied.
int ReadSystemConfigString(cWString const& section, cWString const& key, cWString const& def,
                           char* buffer, int max);
// Sets the key and writes the file at once when it changed (creating missing
// folders). Returns 1.
int WriteSystemConfigString(cWString const& section, cWString const& key, cWString const& value);
