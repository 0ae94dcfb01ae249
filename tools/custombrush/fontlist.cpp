/*
 * Builds the sorted list of installed fonts on first use and switches a text tool to one of its
 * entries. Lookups go through SortFontList, which calls ScanFonts while the list is empty; the
 * scan keeps just the fonts that have both a full and a unique name. sgFontList points at the
 * first records of sgFontName, so the two share their records and FreeAllFont has to release each
 * one once. SetCurrentFont opens the glyph font through the entry's unique name and updates the
 * tool and its panel button.
 */
#include "tools/custombrush/fontlist.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "platform/fontlist.h"
#include "platform/outlinefont.h"
#include "platform/stopflags.h"
#include "tools/custombrush/texttool.h"
#include "blend/toolcontext.h"
#include "requester/aibuttoncalls.h"
#include "requester/textfilters.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

std::vector<cFontName*> sgFontList;  // the list; an entry's index is its font index
std::vector<cFontName*> sgFontName;  // every record the scan made; the first sgNumFont listed
int sgNumFont = 0;

// A list still held at exit (the shell frees it first) goes with the program.
struct cFontListAtExit {
    // Declared after the two vectors, so it is destroyed before them and FreeAllFont still finds
    // them alive. After an earlier call both are empty and nothing is freed twice.
    ~cFontListAtExit() { FreeAllFont(); }
} sgFontListAtExit;

// Uses malloc because the names are released with free. A null result counts as a missing name, so
// the scan drops that font.
char* FontCopyText(char const* text)
{
    std::size_t const n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

void FreeFontItems(cFontItem* item)
{
    while (item) {
        cFontItem* next = item->Next;
        std::free(item->Name);
        delete item;
        item = next;
    }
}

cFontName* FontEntryAt(int index)
{
    SortFontList();
    if (index < 0 || index >= static_cast<int>(sgFontList.size()))
        return nullptr;
    return sgFontList[index];
}

cFontItem const* FontNthItem(cFontItem const* item, int n)
{
    // Without this test a negative n would skip the loop and return the first item.
    if (n < 0)
        return nullptr;
    for (; item && n > 0; --n)
        item = item->Next;
    return item;
}

} // namespace

// Allocates a record for each reported font up front, then fills them from the front. The write
// position moves on only when a font is kept, so a rejected font's record is used again for the
// next one.
int ScanFonts()
{
    if (sgNumFont != 0)
        return 1;
    int const count = VLFontCount();
    sgNumFont = count;
    if (count <= 0) {
        sgNumFont = 0;
        return 0;
    }
    std::vector<int> ids;
    try {
        ids.assign(count, 0);
        sgFontName.assign(count, nullptr);
        for (int i = 0; i < count; ++i)
            sgFontName[i] = new cFontName;
    } catch (std::bad_alloc const&) {
        // The vector was filled with nulls first, so deleting the records not yet made does
        // nothing.
        for (cFontName* entry : sgFontName)
            delete entry;
        sgFontName.clear();
        sgNumFont = 0;
        HWarn(GetLocalString(1000));
        return 0;
    }
    int const got = VLGetFontIDs(ids.data(), count);

    int kept = 0;
    char buffer[1000];
    for (int f = 0; f < got; ++f) {
        cFontName* entry = sgFontName[kept];
        // A record left by a font that was not kept is reused: its names go.
        std::free(entry->Name);
        std::free(entry->UniqueName);
        entry->Name = nullptr;
        entry->UniqueName = nullptr;
        int const records = VLCountFontNames(ids[f]);
        for (int r = 0; r < records; ++r) {
            int length = 0, code = 0, language = -1;
            if (!VLGetIndFontName(ids[f], r, buffer, sizeof buffer, &length, &code, &language))
                continue;
            // Ends the text at the reported length, or at the last byte when the length is
            // negative or too large: 4 ends it at index 4, 1200 at index 999.
            buffer[length >= 0 && length <= 998 ? length : 999] = 0;
            if (buffer[0] == 0 || language != 0)
                continue;
            if (code == kFontNameFull) {
                // A font may list several full names before its unique one; the later name
                // replaces the earlier, which must be freed.
                std::free(entry->Name);
                entry->Name = FontCopyText(buffer);
            } else if (code == kFontNameUnique) {
                std::free(entry->UniqueName);
                entry->UniqueName = FontCopyText(buffer);
            }
            if (entry->Name && entry->UniqueName)
                break;
            if (stop == 1)
                break;
        }
        // Both names are required: the full name is compared without a null test by the sort and
        // the searches, and the unique name opens the font.
        if (entry->Name && entry->UniqueName) {
            entry->FontID = ids[f];
            ++kept;
        }
    }
    // The record after the last kept one may hold a dropped font's names.
    if (kept < count) {
        cFontName* spare = sgFontName[kept];
        std::free(spare->Name);
        std::free(spare->UniqueName);
        spare->Name = spare->UniqueName = nullptr;
    }
    sgNumFont = kept;
    for (int i = 0; i < kept; ++i)
        sgFontList.push_back(sgFontName[i]);
    return 1;
}

// qsort passes pointers to the array's elements, which are themselves pointers, hence the double
// indirection. Both names must be non-null.
int sortfont(void const* a, void const* b)
{
    cFontName const* x = *static_cast<cFontName* const*>(a);
    cFontName const* y = *static_cast<cFontName* const*>(b);
    return strcasecmp(x->Name, y->Name);
}

// Sorts only right after a scan that filled the list, so indexes stay stable between calls.
// Pointers are moved, not records, so a cFontName* someone holds still points at the same font.
void SortFontList()
{
    if (sgFontList.empty() && ScanFonts() && !sgFontList.empty())
        std::qsort(sgFontList.data(), sgFontList.size(), sizeof(cFontName*), sortfont);
}

int FontListCount()
{
    SortFontList();
    return static_cast<int>(sgFontList.size());
}

cFontName* FontListEntry(int index)
{
    return FontEntryAt(index);
}

// Compares letter case too, unlike FindFontEntryNoCase.
int FindFontIDFromFontName(char const* name)
{
    SortFontList();
    if (!name)
        return -1;
    for (cFontName const* entry : sgFontList)
        if (std::strcmp(entry->Name, name) == 0)
            return entry->FontID;
    return -1;
}

char const* TextTool_EnumFontList(int index)
{
    cFontName const* entry = FontEntryAt(index);
    return entry ? entry->Name : nullptr;
}

char const* TextTool_EnumScript(int index, int n)
{
    cFontName const* entry = FontEntryAt(index);
    cFontItem const* item = entry ? FontNthItem(entry->Scripts, n) : nullptr;
    return item ? item->Name : nullptr;
}

char const* TextTool_EnumStyle(int index, int n)
{
    cFontName const* entry = FontEntryAt(index);
    cFontItem const* item = entry ? FontNthItem(entry->Styles, n) : nullptr;
    return item ? item->Name : nullptr;
}

unsigned TextTool_DefaultScript(int index)
{
    cFontName const* entry = FontEntryAt(index);
    return entry && entry->Scripts ? entry->Scripts->Code : 0;
}

unsigned TextTool_DefaultStyle(int index)
{
    cFontName const* entry = FontEntryAt(index);
    return entry && entry->Styles ? entry->Styles->Code : 0;
}

cFontName* FindFontEntryNoCase(char const* name)
{
    if (!name)
        return nullptr;
    SortFontList();
    for (cFontName* entry : sgFontList)
        if (strcasecmp(entry->Name, name) == 0)
            return entry;
    return nullptr;
}

// The result tells that the name and a ready text tool were found, not that the glyph font opened.
int TextTool_SetFontName(ToolContext* ctx, char const* name)
{
    Textbrush16Tool* tool = ctx ? ReadyTextTool(ctx->Tool) : nullptr;
    cFontName* entry = FindFontEntryNoCase(name);
    if (!entry || !tool)
        return 0;
    SetCurrentFont(entry, tool);
    return 1;
}

void SetCurrentFont(cFontName* entry, Textbrush16Tool* tool)
{
    if (!entry || !tool)
        return;
    SettleTextFont(tool);
    delete tool->GlyphFont;
    // Cleared before the next font is opened, so the tool never points at the deleted one, not
    // even when opening fails.
    tool->GlyphFont = nullptr;
    tool->GlyphFont = OpenCGFont(entry->UniqueName, entry->FontID, entry->Script, entry->Style);
    if (!tool->GlyphFont) {
        HWarnEx("%s \n%s", GetLocalString(24262), entry->Name);
        // The fallback can't recurse further: in the second call the entry is the front one. If
        // that fails as well, the tool is left with no glyph font.
        if (!sgFontList.empty() && sgFontList.front() != entry)
            SetCurrentFont(sgFontList.front(), tool);
        return;
    }
    tool->FontEntry = entry;
    if (tool->Panel) {
        char label[1000];
        // Shortens a copy, as the entry's full name is still needed for matching.
        std::snprintf(label, sizeof label, "%s", entry->Name);
        CutString(label, 110);
        AISetButtonName(tool->Panel, 10, 1, "%s", label);
    }
}

// Sorting reorders sgFontList but keeps the same set of records, the first ones of sgFontName. The
// second loop can therefore start at the list's size and meet only records the first loop didn't
// free.
void FreeAllFont()
{
    for (cFontName* entry : sgFontList) {
        FreeFontItems(entry->Styles);
        FreeFontItems(entry->Scripts);
        std::free(entry->UniqueName);
        std::free(entry->Name);
        delete entry;
    }
    // The records the scan made beyond the listed ones.
    for (std::size_t i = sgFontList.size(); i < sgFontName.size(); ++i) {
        std::free(sgFontName[i]->Name);
        std::free(sgFontName[i]->UniqueName);
        delete sgFontName[i];
    }
    sgFontName.clear();
    sgFontList.clear();
}
