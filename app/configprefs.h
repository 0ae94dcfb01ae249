// Preferences of any configuration file, one key at a time.
//
// A null handle always means the current configuration file (held in memory by
// the configuration manager, written at shut-down). A handle owns a file of its
// own, written when it is closed. Keys are compared and stored in lower case.
// Interface thread only.
#pragma once

#include "core/wstring.h"

class cFileConfig;

// An open configuration file.
class cConfigPrefs {
public:
    // Reads the file at once; a missing file gives an empty configuration.
    explicit cConfigPrefs(cWString const& path);
    // Writes the file when it changed.
    ~cConfigPrefs();
    cConfigPrefs(cConfigPrefs const&) = delete;
    cConfigPrefs& operator=(cConfigPrefs const&) = delete;

    cFileConfig* File() const { return mFile; }

private:
    cFileConfig* mFile;
};

cConfigPrefs* OpenConfigPrefs(cWString const& path);
// Writes the file when it changed and frees the handle; 1 (also for null).
int CloseConfigPrefs(cConfigPrefs* prefs);

// The handle's file, or the current configuration file for a null handle.
cFileConfig* FileConfig(cConfigPrefs* prefs);

// The value as 8-bit text (characters above 255 become blanks) in buffer: at most
// size - 1 bytes and a 0; the default when the key is missing or empty. Returns the
// number of bytes copied; a null buffer or a size below 1 reads nothing and gives 0.
int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size);
// The value; the default when the key is missing or empty.
[[nodiscard]] cWString LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                             cWString const& def);
// Sets the value (section and key made when missing); 1. A value never breaks
// its line: line feeds and carriage returns are written as blanks.
int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                          cWString const& value);
// Adds an entry even when the key exists. With a handle the entry is always
// added; on the current file an empty value is not added and gives 0. Else 1.
int AddConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                         cWString const& value);
void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section);
// Calls fn(section, key, value, data) for each entry of the section: a result
// above 0 stops and is returned, -1 deletes the entry, 0 goes on.
int EnumConfigPrefsString(cConfigPrefs* prefs, cWString const& section,
                          int (*fn)(cWString const&, cWString const&, cWString const&, void*), void* data);
// Brings every section's entries into key order.
void SortConfigPrefs(cConfigPrefs* prefs);

// The same on the file at path, opened and closed within the call; the write
// reaches the disk at once when the value changed (0 when it could not, said,
// the file there kept).
int LoadNameConfigString(cWString const& path, cWString const& section, cWString const& key, char* buffer,
                         cWString const& def, int size);
[[nodiscard]] cWString LoadNameConfigString(cWString const& path, cWString const& section, cWString const& key,
                                            cWString const& def);
[[nodiscard]] int SaveNameConfigString(cWString const& path, cWString const& section, cWString const& key,
                                       cWString const& value);
