// The user's palettes: named lists of up to nLimits::kPaletteColours colour
// cases, one of them current, kept in memory while the program runs.
#pragma once

#include "core/limits.h"
#include "core/pixel.h"
#include "core/vllist.h"

// The cases a palette uses: read as a number, changed only through Set.
class cPaletteCount {
public:
    operator int() const { return mCount; }
    // False, the count as it was, for one below 0 or past nLimits::kPaletteColours.
    [[nodiscard]] bool Set(long long count);

private:
    int mCount; // a palette is made zero-filled
};

struct ColorPalette {
    VLListEntry links;
    char Name[512];         // zero-terminated, at most 511 characters
    cPaletteCount NumColor; // cases in use
    Pixel Col[nLimits::kPaletteColours];
    int CurrentCase;        // -1 when the A colour is in no case
};

// Every palette in order of creation.
extern VLListHeader PalList;
// The current palette; the operations below work on it.
extern ColorPalette* Current;
// The colours of the default palettes: four blocks of 16 x 16 cases, then opaque red.
extern Pixel RefPalette[1025];
// 1 while a case walk, a press on the cases or the picker's opening is under way.
extern int UpdatePalette;

// A new zero-filled palette appended to PalList (not made current); null when out of memory.
ColorPalette* NewColorPalette(char const* name);
// Unlinks and frees a palette; the current one becomes null when it was the current one.
void FreeColorPalette(ColorPalette* palette);
// Unlinks and frees every palette.
void FreeAllPalettes();
// Appends the five default palettes and makes the first of PalList current.
void FillDefaultPaletteGlobal();
// Copies text into the palette's name, cut at 511 bytes.
void SetPaletteName(ColorPalette* palette, char const* text);

// The current palette's 1024 slots; null when there is none.
Pixel* GetCurrentPalettePtr();
// The lowest case holding the A colour (all four bytes) becomes current, -1 when none.
void SearchAColorInPalette();
// Case n's colour; the edited colour when n is past the cases; case 0's colour
// when n is negative, which also makes case 0 current.
Pixel ReturnColorCP(int n);
// Stores colour in case n (0 <= n < NumColor) and makes n current; the previous
// colour, or 0 (nothing changed) when there is no case n.
Pixel SetColorCase(int n, Pixel colour);
// Sets case n, or appends a case when n is past the cases (refused with a warning
// when the palette holds 1023 or more), with the A colour (pen 0) or the B colour.
void SetPaletteColorPicker(int n, int pen);
// The same with a given colour (low 8 bits of each channel); answers ReturnColorCP(n) as it was.
Pixel SetPaletteColorPickerWithColor(int n, int red, int green, int blue);

// Loads a palette file as a new current palette named after the file; an empty
// path asks for one. 1 when loaded, 0 when cancelled or the file gave no colour.
[[nodiscard]] int LoadColorPalette(char const* path);
// The same, then the first colour of the new palette chosen; 0 (nothing changed)
// when no palette was loaded.
[[nodiscard]] int LoadPaletteColorPicker(char const* path);
// Writes the current palette to path with the extension ".pal" (an empty path
// asks for one). 1 when written, 0 when cancelled or the write failed.
[[nodiscard]] int SaveColorPalette(char const* path);
[[nodiscard]] int SavePaletteColorPicker(char const* path);
