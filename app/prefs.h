// Keys of the current configuration file ("config.ini" of the current
// configuration). Writes change the file in memory; it reaches the disk at
// shut-down through SaveConfigPrefs. Other files: app/configprefs.h.
// Interface thread only.
#pragma once

class cWString;

// Copies the key's text of section into buffer as 8-bit text of at most size - 1
// bytes and a 0 (the default when the key is missing or empty) and answers its
// length. A null buffer reads nothing and answers 0.
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size);
// The key's text (the default when the key is missing or empty).
[[nodiscard]] cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def);
// Sets the key (section and key made when missing); answers 1.
int SavePrefString(cWString const& section, cWString const& key, cWString const& value);
// Removes the section and its keys.
void DeletePrefsSection(cWString const& section);
// Writes the current configuration file; 1 on success, 0 when it cannot be
// written (the changes stay in memory).
[[nodiscard]] int SaveConfigPrefs();
// SaveConfigPrefs at shut-down: a file that cannot be written is reported with
// its name (FastWarn: the panels are closed by then). 1 or 0.
[[nodiscard]] int SaveConfigPrefsAtQuit();
// Drops every change made to the current configuration file since it was read
// or saved: the file is read again from the disk.
void ForgetConfigPrefs();
