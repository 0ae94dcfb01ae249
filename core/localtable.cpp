/*
 * Stores texts under 32-bit numbers in a tree of 256-entry pages, one byte of the number choosing
 * the entry at each of four levels. LoadLocalTable parses a file line by line and hands each text
 * to PutLocalString, which creates missing pages and keeps its own copy; GetLocalString walks the
 * same path and ends in "" wherever a page or text is absent. A returned pointer stays good until
 * its number is defined again or its table is freed. The program's table and the list of tables
 * are shared state, used here without a lock.
 */
#include "core/localstring.h"
#include "core/limits.h"
#include "core/localtable.h"
#include "core/openregular.h"
#include "core/textnumber.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The table used when a lookup names none. While it is null such lookups give "".
Table32* sgGlobalLocal = nullptr;
VLListHeader sgLocalList = {};

namespace {

// A fixed set, tab to carriage return and the blank, which unlike isspace does not depend on the
// locale.
bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Drops the line feeds and carriage returns at the end of a line.
size_t TrimEnd(char const* line, size_t len)
{
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        --len;
    return len;
}

// Returns the page in a slot, creating it on first use. calloc leaves its entries null, which the
// walks read as nothing stored. When memory runs out the slot stays null.
void** Page(void** slot)
{
    if (!*slot)
        *slot = std::calloc(256, sizeof(void*));
    return static_cast<void**>(*slot);
}

// Lines of any length from a file.
class cLines {
public:
    explicit cLines(FILE* file) : mFile(file) {}
    ~cLines() { std::free(mLine); }
    cLines(cLines const&) = delete;
    cLines& operator=(cLines const&) = delete;

    // False at the end of the file.
    bool Next()
    {
        // getline reuses the buffer and may move it, so pointers taken from Text() are dead after
        // the next call.
        ssize_t n = ::getline(&mLine, &mCapacity, mFile);
        if (n < 0)
            return false;
        mLength = static_cast<size_t>(n);
        return true;
    }
    char* Text() const { return mLine; }
    size_t Length() const { return mLength; }

private:
    FILE* mFile;
    char* mLine = nullptr;
    size_t mCapacity = 0;
    size_t mLength = 0;
};

void Append(std::string& text, char c)
{
    // Bytes past the limit are dropped, but the caller reads on, so the closing quote is still
    // found.
    if (text.size() < nLimits::kTextTableText)
        text += c;
}

// Reads the text of a definition from after its opening quote up to the closing
// quote or the end of the line; a backslash at the end of a line goes on with the
// next line of the file, leading blanks included.
void ReadText(cLines& lines, char const* p, char const* end, std::string& text)
{
    text.clear();
    for (;;) {
        if (p == end)
            return;
        char c = *p++;
        if (c == '"')
            return;
        if (c != '\\') {
            Append(text, c);
            continue;
        }
        if (p == end) {
            if (!lines.Next())
                return;
            // Both pointers must be taken anew, as Next() may have moved the buffer they pointed
            // into.
            p = lines.Text();
            end = p + TrimEnd(p, lines.Length());
            continue;
        }
        c = *p++;
        // Other escaped characters stand for themselves, which covers quotes and the backslash.
        // The zero byte of \0 becomes part of the text and survives because the length is passed
        // on.
        Append(text, c == 'n' ? '\n' : c == 't' ? '\t' : c == '0' ? '\0' : c);
    }
}

void FreeTablePages(Table32* table)
{
    for (void*& p1 : table->pages) {
        if (!p1)
            continue;
        // Frees from the leaves upwards, since a page holds the only pointers to what lies below
        // it.
        void** level2 = static_cast<void**>(p1);
        for (int i = 0; i < 256; ++i) {
            void** level3 = static_cast<void**>(level2[i]);
            if (!level3)
                continue;
            for (int j = 0; j < 256; ++j) {
                void** leaf = static_cast<void**>(level3[j]);
                if (!leaf)
                    continue;
                for (int k = 0; k < 256; ++k)
                    std::free(leaf[k]);
                std::free(leaf);
            }
            std::free(level3);
        }
        std::free(level2);
        p1 = nullptr;
    }
}

} // namespace

char const* PutLocalString(Table32* table, unsigned long number, char const* text, int len)
{
    if (!table || !text)
        return nullptr;
    const uint32_t n = static_cast<uint32_t>(number);
    // For 70300, hexadecimal 0001129C, the path is entry 0, entry 1, entry 18, then slot 156.
    // Pages made before a failure stay in the tree and are freed with the table.
    void** level2 = Page(&table->pages[n >> 24]);
    if (!level2)
        return nullptr;
    void** level3 = Page(&level2[(n >> 16) & 0xff]);
    if (!level3)
        return nullptr;
    void** leaf = Page(&level3[(n >> 8) & 0xff]);
    if (!leaf)
        return nullptr;
    size_t size = len > 0 ? static_cast<size_t>(len) : std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(size + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, size);
    copy[size] = 0;
    void*& slot = leaf[n & 0xff];
    // The old text goes only after the new copy is complete, so it survives a failed malloc and
    // may itself be the source of the copy.
    std::free(slot);
    slot = copy;
    return copy;
}

char const* GetLocalString(void* table, int number)
{
    const Table32* t = table ? static_cast<const Table32*>(table) : sgGlobalLocal;
    if (!t)
        return "";
    const uint32_t n = static_cast<uint32_t>(number);
    void* const* level2 = static_cast<void* const*>(t->pages[n >> 24]);
    if (!level2)
        return "";
    void* const* level3 = static_cast<void* const*>(level2[(n >> 16) & 0xff]);
    if (!level3)
        return "";
    void* const* leaf = static_cast<void* const*>(level3[(n >> 8) & 0xff]);
    if (!leaf)
        return "";
    const char* text = static_cast<const char*>(leaf[n & 0xff]);
    return text ? text : "";
}

char const* GetLocalString(int number)
{
    return GetLocalString(nullptr, number);
}

Table32* LoadLocalTable(char const* path, Table32* table)
{
    FILE* file = FOpenRegularFile(path, "rb");
    if (!file)
        return nullptr;
    // Remembers who owns the table: on failure only one made here is freed, while a given one
    // keeps the definitions read so far.
    bool const made = !table;
    if (made) {
        table = static_cast<Table32*>(std::calloc(1, sizeof(Table32)));
        if (!table) {
            std::fclose(file);
            return nullptr;
        }
    }
    cLines lines(file);
    std::string text;
    bool first = true;
    while (lines.Next()) {
        char* p = lines.Text();
        size_t len = lines.Length();
        if (first) {
            first = false;
            // The UTF-8 signature: the texts stay UTF-8 bytes.
            if (len >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
                p += 3;
                len -= 3;
            }
        }
        len = TrimEnd(p, len);
        char* end = p + len;
        while (p < end && IsSpace(static_cast<unsigned char>(*p)))
            ++p;
        if (p == end || *p != '$')
            continue;
        ++p;
        if (p == end)
            continue;
        *end = 0; // the number ends there at the latest
        char* quote = static_cast<char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote)
            continue;
        // The number must be read before ReadText, which may fetch further lines and so invalidate
        // p, quote and end.
        const unsigned long number = static_cast<uint32_t>(TextLong(p));
        ReadText(lines, quote + 1, end, text);
        // Out of memory: no table that lacks texts in silence.
        if (!PutLocalString(table, number, text.data(), static_cast<int>(text.size()))) {
            std::fclose(file);
            if (made)
                FreeLocalTable(table);
            return nullptr;
        }
    }
    std::fclose(file);
    return table;
}

void FreeLocalTable(void* table)
{
    if (!table)
        return;
    Table32* t = static_cast<Table32*>(table);
    // A table from LoadLocalTable is not listed, hence the search first. A listed one must be
    // unlinked before it is freed, because the link lies inside it.
    if (VLListFindEntry(&sgLocalList, &t->link))
        VLListRemoveEntry(&sgLocalList, &t->link);
    if (t == sgGlobalLocal)
        sgGlobalLocal = nullptr;
    FreeTablePages(t);
    std::free(t);
}

void FreeSysLocalTable()
{
    FreeLocalTable(sgGlobalLocal);
    sgGlobalLocal = nullptr;
    // Ends because FreeLocalTable unlinks each entry it is given. The entry's address is passed as
    // the table's, so link has to stay at the start of Table32.
    while (sgLocalList.mFirst)
        FreeLocalTable(sgLocalList.mFirst);
}
