// Keys of the current configuration's preference file ("config.ini" in the
// current configuration's folder). Writes change the file in memory; it
// reaches the disk through SaveConfigPrefs. Interface thread only.
#pragma once

class cWString;

// Copies the key's text of section into buffer as 8-bit text of at most size - 1
// bytes and a 0 (the default when the key is absent or empty) and answers its
// length. A null buffer reads nothing and answers 0.
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size);
// The key's text (the default when the key is absent or empty).
cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def);
// Sets the key (section and key made when missing); answers 1.
int SavePrefString(cWString const& section, cWString const& key, cWString const& value);
// Writes the current configuration file; 1 on success, 0 when it cannot be written.
int SaveConfigPrefs();
// Drops the file held in memory, unsaved changes included; the next access reads
// the current configuration's file again.
void ForgetConfigPrefs();
