// Localised string tables: every text the user sees is fetched by number.
//
// A table is filled from ".loc" files: 8-bit text whose definition lines read
//   $<number> "<text>"
// (escapes \n \t \0 \" \' \\; a backslash ending the line continues the text on
// the next line). Every other line is ignored. A later definition of a number
// replaces the earlier one, in one file and across files read into one table.
// A file that starts with the UTF-8 signature keeps its texts as UTF-8 bytes;
// such a file names UTF-8 as its encoding (numbers 52 to 54).
//
// The program's table is "velmora.loc" of the resource folder's "data" folder,
// with the chosen language's file laid over it.
#pragma once

#include "core/wstring.h"

struct Table32;

// Start-up: loads the program's table, sets the interface font and the 8-bit
// encoding from it. False (after a warning) when no file was found.
bool InitSysLocal();
// The text of a number in the program's table; "" when there is none.
char const* GetLocalString(int number);
// The same in a given table (null: the program's table).
char const* GetLocalString(void* table, int number);

// Finds a ".loc" file by name (as given, then in the resource folder's "data",
// then in the plug-ins folder), reads it into a new table and lists it.
Table32* LoadLocalString(char const* name);
// Reads a file into table (a new one when null); null when the file cannot be
// opened (a given table is then unchanged) or memory runs out. Not listed.
Table32* LoadLocalTable(char const* path, Table32* table);
// Stores a copy of text under number: len 0 copies up to the first 0, a positive
// len that many bytes and a 0. Null when memory runs out.
char const* PutLocalString(Table32* table, unsigned long number, char const* text, int len);
// A plug-in's table: "<language>.<name>" beside the given file, else the file itself.
Table32* PluginsLoadLocalString(cWString const& name);
// Unlists and frees a table; nothing for null.
void FreeLocalTable(void* table);
// Frees the program's table and every table still listed.
void FreeSysLocalTable();

// The language name: [Startup] "language" of the system configuration, by default
// the computer's language.
cWString GetCurrentLanguage();
// The language file's name: [Startup] "locfile", by default the computer's
// language + ".velmora.loc".
cWString GetCurrentLocal();
// Records the choice of a language file for the next start.
void WriteLocal(cWString const& name);
// Interface font (50, else 30, else "Arial"), size (51, else 31, else 11) and the
// process-wide 8-bit encoding (52, 53, 54; by default 527, 0, 0) from the table.
void SetupWStringAndTextDrawing();
