// Keys of the current configuration's preference file.
#pragma once

class cWString;

// Copies the key's text of section into buffer as 8-bit text of at most size - 1
// bytes and a 0 (the default when the key is absent) and answers its length.
// Until the preference files are read, every key is absent.
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size);
