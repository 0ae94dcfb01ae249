/*
 * Keeps the palettes in the list PalList and searches, sets, appends, walks, loads and saves the
 * cases of Current. Cases 0 to NumColor - 1 are in use, and the count changes only through
 * cPaletteCount::Set, which refuses values out of range. Edits from scripts pass through PutCase,
 * which announces the change, stores the colour, then recomputes HSL and redraws if the picker is
 * open. Functions that draw test ColorReq or rely on RedrawPaletteTab, so the palettes can also be
 * used with the picker closed.
 */
#include "colour/palette.h"

#include "colour/colourhsl.h"
#include "colour/colourkeys.h"
#include "colour/colourreaders.h"
#include "colour/palettefile.h"
#include "colour/colourpicker.h"
#include "colour/palettetab.h"
#include "colour/pickerhooks.h"
#include "core/localstring.h"
#include "core/safesave.h"
#include "core/savefailure.h"
#include "core/warn.h"
#include "formats/imagefilename.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

VLListHeader PalList = {nullptr, nullptr};
ColorPalette* Current = nullptr;
int UpdatePalette = 0;

namespace {

constexpr std::size_t kPathBytes = 4096;
// "There is no palette: nothing was written."
constexpr int kNoPaletteText = 70671;

ColorPalette* First()
{
    // Valid because links is the first member of ColorPalette; an empty list gives null.
    return reinterpret_cast<ColorPalette*>(PalList.mFirst);
}

void AnnounceChange()
{
    // LockColor is a counter, so raising and lowering it around the call restores whatever level
    // an outer caller had set.
    ++LockColor;
    nPickerHooks::ToolDry(1);
    --LockColor;
}

Pixel Opaque(Pixel colour)
{
    // The low byte is the alpha: 0x12345600 becomes 0x123456ff.
    return (colour & ~Pixel(0xff)) | Pixel(0xff);
}

// A case set or appended from a script.
void PutCase(int n, Pixel colour)
{
    AnnounceChange();
    if (!Current)
        return;
    // A negative n also lands in this branch and stores nothing, though the display is still
    // refreshed.
    if (n < Current->NumColor) {
        if (n >= 0)
            SetColorCase(n, colour);
    } else if (Current->NumColor <= nLimits::kPaletteColours - 2) {
        // The colour goes to the first free case, not to case n: with 20 cases in use, n = 50
        // fills case 20 and the count becomes 21. CurrentCase is left alone.
        Current->Col[Current->NumColor] = colour;
        (void)Current->NumColor.Set(Current->NumColor + 1); // below the bound, as checked
    } else {
        HWarn(GetLocalString(21503));
    }
    CalcHSL();
    if (ColorReq) {
        DrawPaletteCP();
        PaletteSliderRange(ColorReq);
        DisplayColorValue(ColorReq, kPaletteValue);
    }
}

} // namespace

bool cPaletteCount::Set(long long count)
{
    if (count < 0 || count > nLimits::kPaletteColours)
        return false;
    mCount = int(count);
    return true;
}

ColorPalette* NewColorPalette(char const* name)
{
    // The zero fill is what gives the new palette a count of 0, since cPaletteCount has no initial
    // value of its own.
    auto* palette = static_cast<ColorPalette*>(std::calloc(1, sizeof(ColorPalette)));
    if (!palette)
        return nullptr;
    SetPaletteName(palette, name);
    VLListInsertFin(&PalList, &palette->links);
    return palette;
}

void FreeColorPalette(ColorPalette* palette)
{
    if (!palette)
        return;
    // The entry must leave the list before its memory is freed, because the links live inside the
    // palette.
    VLListRemoveEntry(&PalList, &palette->links);
    if (Current == palette)
        Current = nullptr;
    std::free(palette);
}

void FreeAllPalettes()
{
    // Ends because each pass unlinks the head it was given.
    while (ColorPalette* p = First())
        FreeColorPalette(p);
}

void SetPaletteName(ColorPalette* palette, char const* text)
{
    if (!palette)
        return;
    // One byte is kept back for the closing zero; a null text gives an empty name.
    std::size_t const n = text ? std::min(std::strlen(text), sizeof palette->Name - 1) : 0;
    if (n)
        std::memcpy(palette->Name, text, n);
    palette->Name[n] = 0;
}

void FillDefaultPaletteGlobal()
{
    for (int k = 0; k < 5; ++k) {
        ColorPalette* p = NewColorPalette(GetLocalString(21496 + k));
        if (!p)
            break;
        (void)p->NumColor.Set(256); // within the bound
        // The first four palettes take consecutive blocks of RefPalette, so case 3 of the third
        // one is entry 2 * 256 + 3 = 515. The fifth is a grey ramp from black to white.
        for (int i = 0; i < 256; ++i)
            p->Col[i] = k < 4 ? RefPalette[k * 256 + i] : nPixel::Make(255, unsigned(i), unsigned(i), unsigned(i));
    }
    // This is the head of the whole list, so palettes that were there before the call come ahead
    // of the defaults.
    Current = First();
}

Pixel* GetCurrentPalettePtr()
{
    return Current ? Current->Col : nullptr;
}

void SearchAColorInPalette()
{
    if (!Current)
        return;
    Pixel const a = nPickerHooks::APen();
    // Cleared first, so a search without a match leaves -1 and not the former case.
    Current->CurrentCase = -1;
    for (int i = 0; i < Current->NumColor; ++i)
        if (Current->Col[i] == a) {
            Current->CurrentCase = i;
            break;
        }
}

Pixel ReturnColorCP(int n)
{
    if (!Current)
        return EditedColor();
    if (n < 0) {
        Current->CurrentCase = 0;
        return Current->Col[0];
    }
    return n < Current->NumColor ? Current->Col[n] : EditedColor();
}

Pixel SetColorCase(int n, Pixel colour)
{
    if (!Current || n < 0 || n >= Current->NumColor)
        return 0;
    // Read before the store so that the caller can put the old colour back.
    Pixel const previous = Current->Col[n];
    Current->Col[n] = colour;
    Current->CurrentCase = n;
    RedrawPaletteTab();
    return previous;
}

void SetPaletteColorPicker(int n, int pen)
{
    PutCase(n, pen ? nPickerHooks::BPen() : nPickerHooks::APen());
}

Pixel SetPaletteColorPickerWithColor(int n, int red, int green, int blue)
{
    // Taken before PutCase overwrites it. For an n past the cases this is the edited colour, not
    // that of the case about to be appended.
    Pixel const previous = ReturnColorCP(n);
    PutCase(n, nPixel::Make(255, unsigned(red) & 255u, unsigned(green) & 255u, unsigned(blue) & 255u));
    return previous;
}

void BaladeColorCase(int d)
{
    // Stays 1 for the whole walk; each way out has to set it back to 0.
    UpdatePalette = 1;
    AnnounceChange();
    int const k = Current ? Current->CurrentCase : -1;
    int const n = Current ? Current->NumColor : 0;
    if (k < 0 || k >= n || (d != -1 && d != 1 && d != -2 && d != 2)) {
        UpdatePalette = 0;
        return;
    }
    // The cases are laid out 16 to a row, and the last row may be short. The examples below take
    // 40 cases: rows of 16, 16 and 8.
    int const col = k % 16, row = k / 16;
    int target = k;
    switch (d) {
    case -1:
        // Left wraps within the row, and the minimum stops at the last case of a short row: from
        // case 32 it gives min(47, 39) = 39.
        target = std::min(16 * row + (col == 0 ? 15 : col - 1), n - 1);
        break;
    case 1:
        // Right wraps to the start of the same row, at column 15 or at the last case: 39 goes to
        // 32.
        target = col + 1 <= 15 && 16 * row + col + 1 < n ? 16 * row + col + 1 : 16 * row;
        break;
    case -2:
        // Up from the top row jumps to the last row in the same column. If that row is too short,
        // one row is taken off: case 10 gives 42, which is past 39, hence 26.
        target = 16 * (row == 0 ? n / 16 : row - 1) + col;
        if (target >= n)
            target -= 16;
        break;
    default:
        // Down past the last case returns to the top row of the column: 30 would give 46, so it
        // goes to 14.
        target = 16 * row + col + 16 < n ? 16 * row + col + 16 : col;
        break;
    }
    Pixel const colour = Current->Col[target];
    nPickerHooks::StoreAPen(colour);
    CalcHSL();
    nPickerHooks::SetAPen(colour);
    // Set after the pen calls, so the walk ends on target whatever they did to the current case.
    Current->CurrentCase = target;
    RedrawPaletteTab();
    UpdatePalette = 0;
}

int LoadColorPalette(char const* path)
{
    char name[kPathBytes] = {};
    if (path && *path) {
        if (std::strlen(path) >= sizeof name)
            return 0;
        std::strcpy(name, path);
    } else if (!nPickerHooks::ChoosePaletteFile(name, GetLocalString(21501), 0)) {
        return 0;
    }
    ColorPalette* palette = NewColorPalette(nullptr);
    if (!palette)
        return 0;
    // 16 x 64 gives 1024 pixels, one for each slot a palette can hold.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> block(AllocBlock(16, 64), rgbablock_free);
    int const count = block ? std::min(LoadPalette16(name, block.get()), nLimits::kPaletteColours) : 0;
    if (count <= 0) {
        // The new palette is already in PalList, so a failed load has to take it out again.
        // Current has not been moved yet and stays as it was.
        FreeColorPalette(palette);
        return 0;
    }
    (void)palette->NumColor.Set(count); // 1 to the bound, as taken above
    for (int i = 0; i < count; ++i)
        palette->Col[i] = Opaque(block->pixels[i]);
    char base[kPathBytes];
    std::strcpy(base, FileNameRemovePath(name));
    FileNameRemoveExt(base);
    SetPaletteName(palette, base);
    // Made current last, once count, colours and name are complete.
    Current = palette;
    return 1;
}

int LoadPaletteColorPicker(char const* path)
{
    // A file that gives no palette leaves the palette and its chosen colour.
    if (!LoadColorPalette(path))
        return 0;
    sgCurrentPalColor = 0;
    SearchAColorInPalette();
    if (ColorReq) {
        PaletteSliderRange(ColorReq);
        RedrawPaletteTab();
        DisplayColorValue(ColorReq, kPaletteValue);
    }
    return 1;
}

int SaveColorPalette(char const* path)
{
    if (!Current) {
        HWarn(GetLocalString(kNoPaletteText));
        return 0;
    }
    char name[kPathBytes] = {};
    if (path && *path) {
        if (std::strlen(path) >= sizeof name) {
            WarnSaveFailed(path, ENAMETOOLONG);
            return 0;
        }
        std::strcpy(name, path);
    } else if (!nPickerHooks::ChoosePaletteFile(name, GetLocalString(21502), 1)) {
        return 0;
    }
    // A name that holds no regular file is no stem for the palette's file.
    if (!SaveStemAllowed(name)) {
        // errno must be read directly after the refusal, before another call can change it.
        WarnSaveFailed(name, errno);
        return 0;
    }
    // A name with no room for the extension is refused, never cut.
    if (!FaitExtension(name, sizeof name, ".pal")) {
        WarnSaveFailed(name, ENAMETOOLONG);
        return 0;
    }
    return SavePaletteFile(name, Current->Col, Current->NumColor);
}

int SavePaletteColorPicker(char const* path)
{
    return SaveColorPalette(path);
}

// The palette tab's load.
cPanelLoad PaletteLoad()
{
    return cPanelLoad{"palette", LoadPaletteColorPicker};
}
