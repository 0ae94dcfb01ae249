/*
 * Lists the installed outline fonts through fontconfig and looks them up by id, unique name, full
 * name or family. InstalledFonts builds the list on first use and it does not change afterwards,
 * so ids stay fixed and the pointers the Find functions return stay valid while the program runs.
 * The VL functions present the same list as numbered fonts with two name records each. A font
 * installed later appears after a restart.
 */
#include "platform/fontlist.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// The full name of a pattern: the English one, else the first.
std::string FullName(FcPattern* pattern)
{
    // Both point into the pattern, so the text is copied into the returned string before the
    // caller destroys the pattern.
    FcChar8* first = nullptr;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FULLNAME, i, &name) == FcResultMatch; ++i) {
        if (!first)
            first = name;
        FcChar8* lang = nullptr;
        // Languages run parallel to the names: with names tagged "de" and "en" the second is
        // returned, with "de" and "fr" the first.
        if (FcPatternGetString(pattern, FC_FULLNAMELANG, i, &lang) == FcResultMatch &&
            std::strncmp(reinterpret_cast<char const*>(lang), "en", 2) == 0)
            return reinterpret_cast<char const*>(name);
    }
    return first ? reinterpret_cast<char const*>(first) : "";
}

std::vector<cInstalledFont> ListFonts()
{
    std::vector<cInstalledFont> fonts;
    if (!FcInit())
        return fonts;
    FcPattern* all = FcPatternCreate();
    // FcFontList fills in just the properties named here, so a property read in the loop must be
    // in this list.
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FULLNAME, FC_FULLNAMELANG, FC_OUTLINE, nullptr);
    FcFontSet* set = (all && objects) ? FcFontList(nullptr, all, objects) : nullptr;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcBool outline = FcFalse;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
                continue;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            cInstalledFont entry;
            entry.fullName = FullName(font);
            if (entry.fullName.empty())
                continue;
            entry.file = reinterpret_cast<char const*>(file);
            entry.index = index;
            // Face 2 of /f/a.ttc becomes "/f/a.ttc:2". BestInstalledFontForFamily builds the same
            // form, so the two must change together.
            entry.uniqueName = entry.file + ":" + std::to_string(index);
            fonts.push_back(std::move(entry));
        }
        FcFontSetDestroy(set);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (all)
        FcPatternDestroy(all);

    // The index is compared as a number, so face 10 follows face 9. Sorting also puts equal
    // entries side by side, which std::unique needs.
    std::sort(fonts.begin(), fonts.end(), [](cInstalledFont const& a, cInstalledFont const& b) {
        return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    });
    fonts.erase(std::unique(fonts.begin(), fonts.end(),
                            [](cInstalledFont const& a, cInstalledFont const& b) {
                                return a.file == b.file && a.index == b.index;
                            }),
                fonts.end());
    // Numbered after the duplicates are gone, so id 1 is fonts[0] and FindInstalledFont can index
    // directly.
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i].id = static_cast<int>(i) + 1;
    return fonts;
}

} // namespace

cInstalledFont const* BestInstalledFontForFamily(char const* family)
{
    if (!family || !FcInit())
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(family));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions must come before FcFontMatch: they apply the configured aliases and fill
    // in the defaults it matches against.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    cInstalledFont const* found = nullptr;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // The match is looked up again in the list, so the caller gets a lasting entry rather than
        // data of the pattern destroyed below. A match the list left out, for want of a full name,
        // gives null.
        std::string const unique = std::string(reinterpret_cast<char const*>(file)) + ":" + std::to_string(index);
        found = FindInstalledFontByUniqueName(unique.c_str());
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

std::vector<cInstalledFont> const& InstalledFonts()
{
    static std::vector<cInstalledFont> const fonts = ListFonts();
    return fonts;
}

cInstalledFont const* FindInstalledFont(int id)
{
    std::vector<cInstalledFont> const& fonts = InstalledFonts();
    if (id < 1 || id > static_cast<int>(fonts.size()))
        return nullptr;
    return &fonts[id - 1];
}

cInstalledFont const* FindInstalledFontByUniqueName(char const* uniqueName)
{
    if (!uniqueName)
        return nullptr;
    for (cInstalledFont const& font : InstalledFonts())
        if (font.uniqueName == uniqueName)
            return &font;
    return nullptr;
}

cInstalledFont const* FindInstalledFontByFullName(char const* fullName)
{
    if (!fullName)
        return nullptr;
    for (cInstalledFont const& font : InstalledFonts())
        if (font.fullName == fullName)
            return &font;
    return nullptr;
}

std::string FontFileFullName(char const* file, long index)
{
    if (!file || !*file)
        return {};
    int count = 0;
    // Reads the file itself rather than fontconfig's list, so it also names fonts that are not
    // installed.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<FcChar8 const*>(file),
                                         static_cast<unsigned>(index), nullptr, &count);
    if (!pattern)
        return {};
    std::string name = FullName(pattern);
    FcPatternDestroy(pattern);
    return name;
}

int VLFontCount()
{
    return static_cast<int>(InstalledFonts().size());
}

int VLGetFontIDs(int* ids, int count)
{
    if (!ids)
        return 0;
    // A negative count makes n negative: the loop writes nothing and the answer is raised to 0.
    int n = std::min(count, VLFontCount());
    for (int i = 0; i < n; ++i)
        ids[i] = i + 1;
    return std::max(n, 0);
}

int VLCountFontNames(int id)
{
    return FindInstalledFont(id) ? 2 : 0;
}

bool VLGetIndFontName(int id, int n, char* buffer, int size, int* length, int* code,
                      int* language)
{
    cInstalledFont const* font = FindInstalledFont(id);
    if (!font || n < 0 || n > 1 || !buffer || size < 1)
        return false;
    std::string const& text = n == 0 ? font->uniqueName : font->fullName;
    // Cut by bytes, while length below still tells the whole size: "DejaVu Sans" in a buffer of 5
    // gives "Deja" and length 11, so a caller can notice the cut.
    size_t put = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), put);
    buffer[put] = 0;
    if (length)
        *length = static_cast<int>(text.size());
    if (code)
        *code = n == 0 ? kFontNameUnique : kFontNameFull;
    if (language)
        *language = 0;
    return true;
}
