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
// The program's table is loaded at start-up by the shell (app/localstring.h).
#pragma once

struct Table32;

// The text of a number in the program's table; "" when there is none.
char const* GetLocalString(int number);
// The same in a given table (null: the program's table).
char const* GetLocalString(void* table, int number);

// Reads a file into table (a new one when null); null when the file cannot be
// opened (a given table is then unchanged) or memory runs out. Not listed.
[[nodiscard]] Table32* LoadLocalTable(char const* path, Table32* table);
// Stores a copy of text under number: len 0 copies up to the first 0, a positive
// len that many bytes and a 0. Null when memory runs out.
[[nodiscard]] char const* PutLocalString(Table32* table, unsigned long number, char const* text, int len);
// Unlists and frees a table; nothing for null.
void FreeLocalTable(void* table);
// Frees the program's table and every table still listed.
void FreeSysLocalTable();
