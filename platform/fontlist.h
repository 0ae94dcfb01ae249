// The outline fonts installed on the machine, as fontconfig knows them.
//
// The list is made once, on first use, and kept until the program ends. It holds
// every scalable font that has a full name, ordered by unique name; a font's id
// is its position + 1. Names are UTF-8, as the system gives them.
#pragma once

#include <string>
#include <vector>

struct cInstalledFont {
    int id = 0;
    std::string fullName;   // English full name where the font has one
    std::string uniqueName; // file + ":" + face index
    std::string file;
    long index = 0;         // face in the file; named instance in bits 16 and up
};

std::vector<cInstalledFont> const& InstalledFonts();
// Null when nothing matches.
cInstalledFont const* FindInstalledFont(int id);
cInstalledFont const* FindInstalledFontByUniqueName(char const* uniqueName);
// The first font in the list with that full name (case-sensitive).
cInstalledFont const* FindInstalledFontByFullName(char const* fullName);

// The installed font fontconfig finds best for a family name (it always
// offers one when any font is installed); null when none is listed.
cInstalledFont const* BestInstalledFontForFamily(char const* family);

// The English full name of a face of a font file; empty when it has none or the
// file is no font.
std::string FontFileFullName(char const* file, long index);

// The font service, one name record at a time.
enum eFontNameCode { kFontNameUnique = 3, kFontNameFull = 4 };

int VLFontCount();
// Writes up to count font ids; answers how many were written.
int VLGetFontIDs(int* ids, int count);
// Name records of a font: 0 for an unknown id, else 2 (unique name, full name).
int VLCountFontNames(int id);
// Record n of a font: its text into buffer (at most size - 1 bytes and a 0), its
// whole length, its name code and its language code (0, English). False for an
// unknown id or record, or a buffer of no room.
bool VLGetIndFontName(int id, int n, char* buffer, int size, int* length, int* code,
                      int* language);
