// Start-up of the localised string tables (core/localstring.h): finding the
// files, the language choice and what the program's table sets.
//
// The program's table is "velmora.loc" of the resource folder's "data" folder,
// with the chosen language's file laid over it.
#pragma once

#include "core/localstring.h"
#include "core/wstring.h"

// Start-up: loads the program's table, sets the interface font and the 8-bit
// encoding from it (one the program does not know is said, and text is read as
// UTF-8). False (after a warning) when no file was found.
bool InitSysLocal();

// Finds a ".loc" file by name (as given, then in the resource folder's "data",
// then in the plug-ins folder), reads it into a new table and lists it.
[[nodiscard]] Table32* LoadLocalString(char const* name);
// A plug-in's table: "<language>.<name>" beside the given file, else the file itself.
Table32* PluginsLoadLocalString(cWString const& name);

// The language name: [Startup] "language" of the system configuration, by default
// the computer's language.
cWString GetCurrentLanguage();
// The language file's name: [Startup] "locfile", by default the computer's
// language + ".velmora.loc".
cWString GetCurrentLocal();
// Records the choice of a language file for the next start.
void WriteLocal(cWString const& name);
// Interface font (50, else 30, else "Arial"), size (51, else 31, else 11) and the
// process-wide 8-bit encoding (52, 53, 54; by default 527, 0, 0) from the table;
// false when the encoding is not known (text is then read as UTF-8).
bool SetupWStringAndTextDrawing();
