#include "colour/pickerprefs.h"

#include "colour/colourhsl.h"
#include "colour/colourpicker.h"
#include "colour/mixer.h"
#include "colour/palette.h"
#include "colour/pickerhooks.h"
#include "colour/pickerpanelhooks.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

int ReqX = 1, ReqY = 213, Height = 184;
int ColorTabs = 0, CurrentColorMode = 0, CurrentColorPicker = 0;

namespace {

char const kSection[] = "ColorPicker";
// Whether the picker shows at start; kept as read while the panel cannot open.

// The leading decimal number of a value (0 when it has none), within int.
long Number(char const*& text)
{
    return TextInt(text, &text);
}

int GetInt(char const* key, int def)
{
    char value[256];
    char defText[16];
    std::snprintf(defText, sizeof defText, "%d", def);
    nPickerHooks::LoadPrefString(kSection, key, value, defText, sizeof value);
    char const* at = value;
    return int(Number(at));
}

void PutInt(char const* key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    nPickerHooks::SavePrefString(kSection, key, text);
}

int Position(VLListHeader const& list, void const* wanted)
{
    int i = 0;
    for (VLListEntry* e = list.mFirst; e; e = e->mNext, ++i)
        if (static_cast<void const*>(e) == wanted)
            return i;
    return 0;
}

// The mixers on disk (one named mixer when there are none) and the stored current one.
void LoadMixers()
{
    FreeAllMixers();
    ScanMixerFile();
    if (!MixList.mFirst)
        SetMixerName(AllocMixer(), GetLocalString(21512));
    int const pos = GetInt("PosMixer", 0);
    VLListEntry* e = MixList.mFirst;
    for (int i = 0; e && i < pos; ++i)
        e = e->mNext;
    CurrentMixer = reinterpret_cast<sMixer*>(pos >= 0 && e ? e : MixList.mFirst);
}

// The palettes whose keys are there ("P<n> Name", "P<n> Col<c>"), by number, each
// with the colours present, by number: the counts the file states ("NumPalette",
// "P<n> NumColor") are written for older readers and never followed.
void ReadPalettes(cFileConfig& file)
{
    cWString const section(kSection, cWString::eUTF8);
    std::vector<cFileConfig::cKeyNumber> const keys = file.KeyNumbers(section, L"p");
    char key[64], value[256];
    for (std::size_t at = 0, end = 0; at < keys.size(); at = end) {
        int const number = keys[at].number;
        bool palette = false;
        for (end = at; end < keys.size() && keys[end].number == number; ++end)
            palette = palette || keys[end].rest.substr(0, 1) == L" ";
        if (!palette)
            continue;
        ColorPalette* p = NewColorPalette(nullptr);
        if (!p)
            break;
        std::snprintf(key, sizeof key, "P%d Name", number);
        nPickerHooks::LoadPrefString(kSection, key, value, "", sizeof value);
        SetPaletteName(p, value);
        int count = 0;
        std::snprintf(key, sizeof key, "p%d col", number);
        for (int c : file.NumbersPresent(section, cWString(key, cWString::eUTF8).Chars())) {
            if (count == nLimits::kPaletteColours)
                break;
            std::snprintf(key, sizeof key, "P%d Col%d", number, c);
            nPickerHooks::LoadPrefString(kSection, key, value, "0 0 0", sizeof value);
            // Channels that are missing read as 0.
            char const* at = value;
            unsigned rgb[3];
            for (unsigned& channel : rgb)
                channel = unsigned(Number(at)) & 255u;
            p->Col[count++] = nPixel::Make(255, rgb[0], rgb[1], rgb[2]);
        }
        (void)p->NumColor.Set(count); // at most the bound, as counted
    }
}

} // namespace

void LoadColorPickerPrefs()
{
    char display[256];
    nPickerHooks::LoadPrefString(kSection, "Display", display, "ON", sizeof display);
    ReqX = GetInt("WIN_X", 1);
    ReqY = GetInt("WIN_Y", 213);
    Height = GetInt("Height", Height);
    // The panel is 185 wide; the palette tab's height (at least 184) is stored.
    int width = 185;
    AIFitStoredPlace(&ReqX, &ReqY, &width, &Height, 185, 184, 0);
    ColorTabs = GetInt("ColorTabs", 0);
    CurrentColorSel = GetInt("CurrentColorSel", 0) ? 1 : 0;
    CurrentColorMode = GetInt("CurrentColorMode", 0);
    CurrentColorPicker = GetInt("CurrentColorPicker", 0);
    int const pos = GetInt("PosPalette", 0);
    FreeAllPalettes();
    if (cFileConfig* file = nPickerHooks::ConfigFile())
        ReadPalettes(*file);
    if (!PalList.mFirst) {
        FillDefaultPaletteGlobal();
    } else {
        VLListEntry* e = PalList.mFirst;
        for (int i = 0; e && i < pos; ++i)
            e = e->mNext;
        Current = reinterpret_cast<ColorPalette*>(pos >= 0 && e ? e : PalList.mFirst);
    }
    SearchAColorInPalette();
    CalcHSL();
    LoadMixers();
    if (strcasecmp(display, "ON") == 0) {
        OpenMenuColorPickerEx(ColorTabs);
        nPickerPanelHooks::PaletteToggle(1);
    } else {
        nPickerPanelHooks::PaletteToggle(0);
    }
}

void SaveColorPickerPrefs()
{
    nPickerHooks::SavePrefString(kSection, "Display", ColorReq ? "ON" : "OFF");
    CloseMenuColorPicker(); // its close keeps the position in ReqX, ReqY
    PutInt("WIN_X", ReqX);
    PutInt("WIN_Y", ReqY);
    PutInt("Height", Height);
    PutInt("ColorTabs", ColorTabs);
    PutInt("CurrentColorSel", CurrentColorSel);
    PutInt("CurrentColorMode", CurrentColorMode);
    PutInt("CurrentColorPicker", CurrentColorPicker);
    PutInt("NumPalette", VLListCompteEntry(&PalList));
    PutInt("PosPalette", Position(PalList, Current));
    PutInt("PosMixer", Position(MixList, CurrentMixer));
    SaveModifiedMixers();
    // The palettes replace those that were read: none of those keys stays behind.
    if (cFileConfig* file = nPickerHooks::ConfigFile())
        file->DeleteNumberedKeys(cWString(kSection, cWString::eUTF8), L"p", L" ");
    char key[64], value[64];
    int i = 0;
    for (VLListEntry* e = PalList.mFirst; e; e = e->mNext, ++i) {
        auto const* p = reinterpret_cast<ColorPalette const*>(e);
        std::snprintf(key, sizeof key, "P%d Name", i);
        nPickerHooks::SavePrefString(kSection, key, p->Name);
        std::snprintf(key, sizeof key, "P%d NumColor", i);
        PutInt(key, p->NumColor);
        for (int c = 0; c < p->NumColor; ++c) {
            std::snprintf(key, sizeof key, "P%d Col%d", i, c);
            std::snprintf(value, sizeof value, "%u %u %u", nPixel::Red(p->Col[c]), nPixel::Green(p->Col[c]),
                          nPixel::Blue(p->Col[c]));
            nPickerHooks::SavePrefString(kSection, key, value);
        }
    }
    FreeAllMixers();
    FreeAllPalettes();
}
