/*
 * Finds a system font for a character the interface font cannot draw. The first request runs one
 * fontconfig search and keeps the sorted candidates; later requests walk that list in order and
 * open a face when a candidate's character set claims the character. The shared state has no lock,
 * so calls must not overlap.
 */
#include "platform/fontfallback.h"

#include "platform/fontengine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

namespace {

struct cCandidate {
    std::string file;
    int index = 0;
    FcCharSet* characters = nullptr; // a copy of the font's, kept with it
    FT_Face face = nullptr;
    bool opened = false; // tried to open (the face stays null when it failed)
};

struct cFallbacks {
    bool searched = false;
    int searches = 0;
    std::vector<cCandidate> candidates;
};

cFallbacks& Fallbacks()
{
    static cFallbacks fallbacks;
    return fallbacks;
}

// fontconfig's list for the family: every installed outline font that adds
// characters to those before it, best first.
void Search(cFallbacks& f, char const* family)
{
    // Set before anything can fail, so a failed search is not repeated and the list then stays
    // empty.
    f.searched = true;
    if (!FcInit())
        return;
    ++f.searches;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return;
    if (family && *family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<FcChar8 const*>(family));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcBool outline = FcFalse;
            FcChar8* file = nullptr;
            FcCharSet* characters = nullptr;
            int index = 0;
            if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
                FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
                FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch)
                continue;
            if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            cCandidate c;
            c.file = reinterpret_cast<char const*>(file);
            c.index = index;
            // The pattern owns its set and goes with the font set below; the copy holds a
            // reference of its own.
            c.characters = FcCharSetCopy(characters);
            f.candidates.push_back(std::move(c));
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
}

} // namespace

FT_FaceRec_* FallbackFace(char const* family, unsigned long character, double points)
{
    cFallbacks& f = Fallbacks();
    if (!f.searched)
        Search(f, family);
    for (cCandidate& c : f.candidates) {
        if (!FcCharSetHasChar(c.characters, FcChar32(character)))
            continue;
        if (!c.opened) {
            // Marked before the attempt, so a file that fails to open is skipped next time instead
            // of being read again.
            c.opened = true;
            c.face = OpenFontFace(c.file.c_str(), c.index);
        }
        if (!c.face)
            continue;
        // The face is shared between calls, so its size is set on each one, in 1/64 point: 12.5
        // points give 800.
        if (points > 0.0)
            FT_Set_Char_Size(c.face, 0, static_cast<FT_F26Dot6>(std::lround(points * 64.0)), 72, 72);
        // The face's own character map has the last word: glyph 0 means missing, and the next
        // candidate is tried.
        if (FT_Get_Char_Index(c.face, FT_ULong(character)) != 0)
            return c.face;
    }
    return nullptr;
}

int FallbackFontSearches()
{
    return Fallbacks().searches;
}
