// The text tool's list of installed outline fonts, from the platform's font
// service, and the choice of a text tool's current font. The list is read
// and sorted when first asked for, by any of the calls below.
#pragma once

struct ToolContext;
struct Textbrush16Tool;

// One item of a font's style or script list.
struct cFontItem {
    cFontItem* Next = nullptr;
    char* Name = nullptr;
    unsigned Code = 0;
};

struct cFontName {
    char* Name = nullptr;        // full name: shown, saved, matched
    char* UniqueName = nullptr;  // opens the glyph font
    unsigned Script = 0;
    unsigned Style = 0;
    cFontItem* Styles = nullptr;
    cFontItem* Scripts = nullptr;
    unsigned DefaultScript = 0;
    int FontID = 0;
};

// Builds the list once; 1 when it ran or had run, 0 with no font or no memory.
int ScanFonts();
// qsort comparator of two cFontName* items: full names ignoring case.
int sortfont(void const* a, void const* b);
// Scans when needed, then sorts the list by full name (the text tool's order).
void SortFontList();
int FontListCount();
cFontName* FontListEntry(int index);

// The first entry of that name ignoring case; null when none.
cFontName* FindFontEntryNoCase(char const* name);
// The id of the first entry of exactly that full name; -1 when none.
int FindFontIDFromFontName(char const* name);
// Null out of range or past the item lists.
char const* TextTool_EnumFontList(int index);
char const* TextTool_EnumScript(int index, int n);
char const* TextTool_EnumStyle(int index, int n);
unsigned TextTool_DefaultScript(int index);
unsigned TextTool_DefaultStyle(int index);
// Makes the first entry of that name (any letter case) the font of the
// context's tool when that is a text tool; 1 when found.
int TextTool_SetFontName(ToolContext* ctx, char const* name);
// Makes the entry the tool's font, opening its glyph font; on failure falls
// back once to the first entry. A null entry does nothing.
void SetCurrentFont(cFontName* entry, Textbrush16Tool* tool);
// Empties the list.
void FreeAllFont();
