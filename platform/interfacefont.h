// The interface font's characters: each is rendered once into a small grey image
// and kept with its advance for the life of the program.
#pragma once

struct ByteBlock;

// One character of the interface font.
struct cCharactersCache {
    cCharactersCache() = default;
    cCharactersCache(cCharactersCache const&) = delete;
    cCharactersCache& operator=(cCharactersCache const&) = delete;
    ~cCharactersCache();

    // W x 25 bytes, 0 full ink to 255 paper; the character's origin lies at
    // column -xOffset of row FontBaseline().
    ByteBlock* image = nullptr;
    // Whole pixels the pen moves on after the character.
    int advance = 0;
    int xOffset = -4;
};

constexpr int kGlyphSurfaceWidth = 50;
constexpr int kGlyphSurfaceHeight = 25;

// Sets up the font state once, from the settings of TextDrawingConfig at that
// moment; later calls return at once. A font that cannot be found by its full
// name is reported and the default interface font (the bundled DejaVu Sans)
// is used instead.
void InitFontStuff();
// The row of the glyph images on which characters stand (the default interface
// font's ascent at 10 points); sets up the font state when needed.
int FontBaseline();
// The record of a character (never null), made on first use and never replaced.
cCharactersCache* MakeCharacterCache(wchar_t c);
