/*
 * Builds the table of actions from the static records, the filter entries and the custom panel
 * buttons, then finds, runs, labels and lists actions from it. FoncName designates either the
 * static table or one allocated block, and the other functions read through it. A list of names
 * goes through SplitFoncList, which hands each name to RunOne to execute it or to JoinOne to
 * collect its label. Rebuilding frees the block, so record pointers and indexes hold only until
 * the next build or sort.
 */
#include "app/keytable.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "custompanels/panellists.h"
#include "pluginhost/filtertable.h"
#include "requester/poptool.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>
#include <string>
#include <vector>

// Starting on the static table lets names be found before the first build. Equality with
// FoncNameBase also means that there is no block to free.
FoncNameRec* FoncName = FoncNameBase;

namespace {

// The cast matters for bytes above 127: as a negative char they would be outside what isspace
// accepts.
bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A malloc copy, to be released with std::free; null without memory, which callers must test.
char* Own(std::string const& text)
{
    return strdup(text.c_str());
}

bool HasText(char const* text)
{
    return text && *text;
}

} // namespace

char const* FoncLabel(FoncNameRec const& record)
{
    return HasText(record.label) ? record.label : record.name;
}

int FoncNameCount()
{
    int n = 0;
    if (FoncName)
        while (FoncName[n].name)
            ++n;
    return n;
}

void FreeFoncName()
{
    // The labels are fetched again at the next build: the text table may have
    // been read again meanwhile.
    for (FoncNameRec* r = FoncNameBase; r->name; ++r)
        r->label = nullptr;
    if (!FoncName || FoncName == FoncNameBase)
        return;
    for (FoncNameRec* r = FoncName; r->name; ++r) {
        // Static records in the block are copies whose texts are not owned, so only filter and
        // button texts are freed.
        if (r->kind != kFoncKindStatic) {
            std::free(const_cast<char*>(r->name));
            std::free(const_cast<char*>(r->label));
        }
    }
    // The block goes last, as it holds the pointers just freed and the end record that stops the
    // loop.
    delete[] FoncName;
    FoncName = FoncNameBase;
}

void FaitFoncName()
{
    // A table built before is replaced, not lost.
    FreeFoncName();
    // Labels are set in FoncNameBase itself, so they are there even if the block cannot be
    // allocated.
    int statics = 0;
    for (FoncNameRec* r = FoncNameBase; r->name; ++r, ++statics)
        r->label = GetLocalString(r->labelId);

    int const filters = GetNumFilter();
    cArray<cWString> const buttons = MenuAnimatorButtonList();
    cArray<cWString> const buttonNames = MenuAnimatorButtonLocalizedNames(buttons);
    // An upper bound, since entries may be skipped below: 370 static actions, 10 filters and 3
    // buttons give 384 with the end record. A negative filter count adds nothing.
    long const total = long(statics) + (filters > 0 ? filters : 0) + buttons.Count() + 1;

    FoncNameRec* block = new (std::nothrow) FoncNameRec[std::size_t(total)]();
    if (!block) {
        FoncName = FoncNameBase;
        return;
    }
    int n = 0;
    for (; n < statics; ++n)
        block[n] = FoncNameBase[n];

    std::string const filterWord = GetLocalString(20485);
    // The low 16 bits of the kind carry the entry's number.
    for (int i = 0; i < filters && i < kFoncKindFilter; ++i) {
        cWString const entry = GetFilterName(i);
        // A skipped entry leaves no gap in the block, yet later ones keep their own number i in
        // kind.
        if (entry.IsEmpty())
            continue;
        std::string const text = filterWord + " " + cMBString(entry).Chars();
        // Name and label hold the same text in two copies, because each is freed separately.
        FoncNameRec r{Own(text), nullptr, 0, Own(text), kFoncKindFilter + i};
        // Either copy may have failed; freeing the null one does nothing.
        if (!r.name || !r.label) {
            std::free(const_cast<char*>(r.name));
            std::free(const_cast<char*>(r.label));
            continue;
        }
        block[n++] = r;
    }
    for (int i = 0; i < buttons.Count(); ++i) {
        FoncNameRec r{Own(cMBString(buttons[i]).Chars()), nullptr, 0,
                      Own(cMBString(buttonNames[i]).Chars()), kFoncKindButton};
        if (!r.name || !r.label) {
            std::free(const_cast<char*>(r.name));
            std::free(const_cast<char*>(r.label));
            continue;
        }
        block[n++] = r;
    }
    // FoncName is switched only after the end record is in place, so it never designates an
    // unfinished table.
    block[n] = FoncNameRec{};
    FoncName = block;
}

int cmpFoncNameDef(void const* a, void const* b)
{
    auto const* ra = static_cast<FoncNameRec const*>(a);
    auto const* rb = static_cast<FoncNameRec const*>(b);
    return strcasecmp(FoncLabel(*ra), FoncLabel(*rb));
}

void SortFoncName()
{
    // The end record is not counted and therefore stays last.
    std::qsort(FoncName, std::size_t(FoncNameCount()), sizeof(FoncNameRec), cmpFoncNameDef);
}

void NewConfKeyRebuildTable()
{
    FreeFoncName();
    FaitFoncName();
    SortFoncName();
}

FoncNameRec const* FindFoncName(char const* name)
{
    if (!name || !FoncName)
        return nullptr;
    for (FoncNameRec const* r = FoncName; r->name; ++r)
        if (strcasecmp(r->name, name) == 0)
            return r;
    return nullptr;
}

// For "A, B" the calls are A with last false, then B with last true. For "A," the name A is
// dropped and the only call is an empty name with last true.
void SplitFoncList(char const* names, void (*each)(std::string const& name, bool last, void* data), void* data)
{
    if (!names)
        return;
    // The list is copied first: an action may replace the text it came from.
    std::string const list = names;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != ',')
            continue;
        if (i + 1 < list.size())
            each(list.substr(start, i - start), false, data);
        std::size_t next = i + 1;
        while (next < list.size() && IsBlank(list[next]))
            ++next;
        start = next;
        // The loop's own increment then lands on next, the first character of the following name.
        i = next - 1;
    }
    each(start < list.size() ? list.substr(start) : std::string(), true, data);
}

namespace {

void RunOne(std::string const& name, bool last, void*)
{
    // Each name is looked up when its turn comes, so an earlier action of the list may have
    // rebuilt the table.
    FoncNameRec const* r = FindFoncName(name.c_str());
    if (!r) {
        if (last)
            std::printf("function %s not found\n", name.c_str());
        return;
    }
    // Only static actions have a function; buttons run by name and filters by number. A static
    // record without a function does nothing.
    if (r->function) {
        r->function();
    } else if (r->kind == kFoncKindButton) {
        MenuAnimatorButtonExecute(cWString(r->name, cWString::eDefault));
    } else if (r->kind != kFoncKindStatic) {
        // Takes the entry number back out of kind: entry 5 was stored as 65541, and the mask gives
        // 5.
        ActivePluginsNum(r->kind & 0xFFFF);
    }
}

void JoinOne(std::string const& name, bool last, void* data)
{
    auto& out = *static_cast<cWString*>(data);
    if (FoncNameRec const* r = FindFoncName(name.c_str()))
        if (HasText(r->label))
            out += cWString(r->label, cWString::eDefault);
    // The separator depends only on the position, so an unknown first name still leaves " + "
    // before the next label.
    if (!last)
        out += L" + ";
}

} // namespace

void CallFoncName(char const* names)
{
    SplitFoncList(names, RunOne, nullptr);
}

cWString FaitLocalName(char const* names)
{
    // Joined as wide text: each label is converted by itself, however long the list.
    cWString out;
    SplitFoncList(names, JoinOne, &out);
    return out;
}

cWString GetFoncKeyName(cWString const& name)
{
    cMBString const name8(name);
    if (FoncNameRec const* r = FindFoncName(name8.Chars()))
        return cWString(FoncLabel(*r), cWString::eDefault);
    return name;
}

cWString GetFuncKey(int index)
{
    if (index < 0 || index >= FoncNameCount())
        return cWString();
    return cWString(FoncName[index].name, cWString::eDefault);
}

void GetKeyPopTool(PopTool* builder, int firstId, bool skipButtons)
{
    if (!builder)
        return;
    int const count = FoncNameCount();
    // Ids keep the table index even when buttons are skipped, so a chosen id less firstId is an
    // index for GetFuncKey until the next rebuild.
    for (int i = 0; i < count; ++i) {
        FoncNameRec const& r = FoncName[i];
        if (skipButtons && r.kind == kFoncKindButton)
            continue;
        // A colon opens a sub-menu named by what stands before it; the
        // label's slashes stay text.
        std::vector<std::string> sections;
        std::string text;
        bool afterColon = false;
        for (char const* p = FoncLabel(r); *p; ++p) {
            // Blanks after a colon are dropped: "Edit: Copy" gives the sub-menu "Edit" with the
            // line "Copy".
            if (afterColon && IsBlank(*p))
                continue;
            afterColon = false;
            if (*p == ':') {
                sections.push_back(text);
                text.clear();
                afterColon = true;
            } else {
                text += *p;
            }
        }
        for (std::string const& section : sections)
            builder->PushPath(section.c_str());
        builder->AddLine(text.c_str(), firstId + i, kPopNotPath, nullptr);
        // As many pops as pushes, so the next record starts at the level this one started from.
        for (std::size_t n = 0; n < sections.size(); ++n)
            builder->PopPath();
    }
}
