#include "platform/interfacefont.h"

#include "core/arraytree.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "platform/fontengine.h"
#include "platform/fontfallback.h"
#include "platform/fontlist.h"
#include "platform/platformhooks.h"
#include "platform/textdrawing.h"
#include "raster/byteblock.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int kPenColumn = 4;
// Base-line row when no font at all could be opened.
constexpr int kFallbackBaseline = 10;
constexpr char const* kDefaultFontFile = "DejaVuSans.ttf";

struct cFontState {
    bool ready = false;
    FT_Face face = nullptr;
    int baseline = kFallbackBaseline;
    unsigned char surface[kGlyphSurfaceHeight][kGlyphSurfaceWidth];
};

cFontState sgFont;
cArrayTree<cCharactersCache> sgCharacters;

std::string BundledFontFolder()
{
    return nPlatformHooks::ResourceDir() + "/fonts";
}

// A font file and face by full name: the bundled fonts first, then the installed ones.
bool FindFontByFullName(std::string const& name, std::string& file, long& index)
{
    cArray<cWString> names;
    cFileSystemPath folder(cWString(BundledFontFolder().c_str(), cWString::eUTF8));
    if (nOS::nFileUtils::Directory(folder, names)) {
        for (int i = 0; i < names.Count(); ++i) {
            std::string path = BundledFontFolder() + "/" + cMBString(names[i], cWString::eUTF8).Chars();
            if (FontFileFullName(path.c_str(), 0) == name) {
                file = path;
                index = 0;
                return true;
            }
        }
    }
    if (cInstalledFont const* font = FindInstalledFontByFullName(name.c_str())) {
        file = font->file;
        index = font->index;
        return true;
    }
    return false;
}

// The engine's default interface font: the bundled DejaVu Sans, else an installed one.
FT_Face OpenDefaultFont()
{
    std::string bundled = BundledFontFolder() + "/" + kDefaultFontFile;
    if (FT_Face face = OpenFontFace(bundled.c_str(), 0))
        return face;
    cInstalledFont const* font = FindInstalledFontByFullName("DejaVu Sans");
    if (!font && !InstalledFonts().empty())
        font = &InstalledFonts().front();
    return font ? OpenFontFace(font->file.c_str(), font->index) : nullptr;
}

int AscentAt(FT_Face face, double points)
{
    if (!face || face->units_per_EM == 0)
        return kFallbackBaseline;
    return static_cast<int>(std::ceil(face->ascender * points / face->units_per_EM));
}

void SetUp()
{
    cFontState& state = sgFont;
    state.ready = true;

    char const* configured = TextDrawingFontName();
    // The configured name is 8-bit text of the program; font names are UTF-8.
    std::string name = cMBString(cWString(configured, cWString::eDefault), cWString::eUTF8).Chars();
    double size = TextDrawingFontSize();

    FT_Face fallback = OpenDefaultFont();
    state.baseline = AscentAt(fallback, 10.0);

    std::string file;
    long index = 0;
    if (FindFontByFullName(name, file, index))
        state.face = OpenFontFace(file.c_str(), index);
    if (!state.face) {
        // On standard error alone: this runs inside a text's first measure,
        // where no panel may open (its own texts would be measured here again).
        std::string message = "Cannot locate font : " + std::string(configured);
        WarnToStderr(message.c_str());
        state.face = fallback;
        fallback = nullptr;
    }
    CloseFontFace(fallback);
    if (state.face && size > 0.0)
        FT_Set_Char_Size(state.face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0)), 72, 72);
}

// Renders a character at column 4 of row A of the surface; returns its ink
// columns [left, right) relative to the origin and its 16.16 advance.
void Render(wchar_t c, int& left, int& right, long& advance)
{
    cFontState& state = sgFont;
    std::memset(state.surface, 255, sizeof state.surface);
    left = right = 0;
    advance = 0;
    FT_Face face = state.face;
    if (!face)
        return;
    FT_ULong const code = static_cast<FT_ULong>(static_cast<uint32_t>(c));
    FT_UInt glyph = FT_Get_Char_Index(face, code);
    // A character the interface font lacks comes from a system font that has it.
    if (glyph == 0 && code >= 0x20)
        if (FT_Face other = FallbackFace(face->family_name, code, TextDrawingFontSize())) {
            face = other;
            glyph = FT_Get_Char_Index(face, code);
        }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    advance = slot->linearHoriAdvance;
    FT_Bitmap const& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return;
    left = slot->bitmap_left;
    right = slot->bitmap_left + static_cast<int>(bitmap.width);
    int const x0 = kPenColumn + slot->bitmap_left;
    int const y0 = state.baseline - slot->bitmap_top;
    for (int j = 0; j < static_cast<int>(bitmap.rows); ++j) {
        int y = y0 + j;
        if (y < 0 || y >= kGlyphSurfaceHeight)
            continue;
        unsigned char const* row = bitmap.buffer + static_cast<long>(j) * bitmap.pitch;
        for (int i = 0; i < static_cast<int>(bitmap.width); ++i) {
            int x = x0 + i;
            if (x >= 0 && x < kGlyphSurfaceWidth)
                state.surface[y][x] = static_cast<unsigned char>(255 - row[i]);
        }
    }
}

} // namespace

cCharactersCache::~cCharactersCache()
{
    FreeByteBlock(image);
}

void InitFontStuff()
{
    if (!sgFont.ready)
        SetUp();
}

int FontBaseline()
{
    InitFontStuff();
    return sgFont.baseline;
}

cCharactersCache* MakeCharacterCache(wchar_t c)
{
    int const key = static_cast<int>(c);
    if (cCharactersCache* kept = sgCharacters.Get(key))
        return kept;
    InitFontStuff();

    int left, right;
    long advance;
    Render(c, left, right, advance);
    // The image runs from column 0 to past the ink's right edge. (A width of
    // R - L + 5 alone would cut the right of every glyph by its left bearing.)
    int const width = std::min(right - std::min(left, 0) + 5, kGlyphSurfaceWidth);

    cCharactersCache* record = new cCharactersCache;
    record->image = AllocByteBlock(width, kGlyphSurfaceHeight);
    if (record->image && record->image->samples) {
        for (int y = 0; y < kGlyphSurfaceHeight; ++y)
            std::memcpy(record->image->samples + y * width, sgFont.surface[y], width);
    }
    record->advance = static_cast<int>((advance + 65535) >> 16);
    record->xOffset = -kPenColumn;
    sgCharacters.Set(key, record);
    return record;
}
