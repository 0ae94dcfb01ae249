// One key at a time of the current configuration's "system.ini" ([Startup]
// "temp", "language", "locfile"), read and written on disk at once.
#pragma once

#include "core/wstring.h"

// Copies the key's text (the default when the key is missing or empty) as 8-bit
// text into buffer: at most size - 1 bytes and a 0. Returns the number of bytes
// copied; a null buffer or a size below 1 gives 0.
int ReadSystemConfigString(cWString const& section, cWString const& key, cWString const& def,
                           char* buffer, int size);
// Sets the key and writes the file at once when it changed (creating missing
// folders). 1, or 0 when the file could not be written (said; the file there
// is kept).
[[nodiscard]] int WriteSystemConfigString(cWString const& section, cWString const& key, cWString const& value);
