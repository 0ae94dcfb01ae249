/*
 * Carries program-wide settings between the configuration text and global variables at start-up
 * and shut-down. Small readers hand the current value, or a fixed word, to the preference lookup
 * as its fallback and turn the answer into a number, flag or colour. Loading has two stages: an
 * early one for the display mode and the start-up values, then a long one that also runs the
 * panels' own loaders and finally adjusts whichever panels those opened. Saving writes numbers,
 * switches and colours in the same text forms the readers accept, so a change to a format has to
 * be made on both sides.
 */
#include "app/mainprefs.h"

#include "app/acquiremode.h"
#include "app/binprefs.h"
#include "app/devicesetprefs.h"
#include "app/myfilereq.h"
#include "app/keymap.h"
#include "app/mainbar.h"
#include "app/panelprefs.h"
#include "app/lastseenpanels.h"
#include "app/prefs.h"
#include "app/startfiles.h"
#include "app/systemprefs.h"
#include "app/tempdirprefs.h"
#include "app/undoprefs.h"
#include "colour/panelprefs.h"
#include "colour/pickerprefs.h"
#include "core/clocale.h"
#include "core/configtext.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "custompanels/panelprefs.h"
#include "display/panelprefs.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "filterstack/gui/panelprefs.h"
#include "formats/alphamode.h"
#include "formats/panelprefs.h"
#include "keyframes/panelprefs.h"
#include "layerpanel/panelprefs.h"
#include "layerpanel/template.h"
#include "platform/fastsavedir.h"
#include "platform/screen.h"
#include "playback/panelprefs.h"
#include "pluginhost/agcconfig.h"
#include "pluginhost/panelprefs.h"
#include "project/displaypriority.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/panelprefs.h"
#include "requester/hreq.h"
#include "requester/magnetreq.h"
#include "requester/maxireqprefs.h"
#include "requester/reqlist.h"
#include "requester/reqinsight.h"
#include "requester/reqplace.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/panelprefs.h"
#include "tools/custombrush/panelprefs.h"
#include "tools/panelprefs.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <strings.h>
#include <vector>

// Zero holds only until the early load, which falls back to "on" when the key is absent.
int PanelToFront = 0;
int ShowLayerIcon = 0;
int MousePatch = 0;
int DisplayScreenMode = 0;
int Gauge = 1;
int NoZorro = 0;
// Alpha comes first in Make: this is red at opacity 128, the same colour as the "255 0 0 128"
// fallback used when loading.
Pixel StencilColor = nPixel::Make(128, 255, 0, 0);

namespace {

constexpr int kText = 255;

// 8-bit text of the program's own format ("%d" and the like) as a wide text.
cWString Wide(char const* text)
{
    // The bytes are taken as UTF-8, so callers must not pass text in another encoding.
    return cWString(text, cWString::eUTF8);
}

cWString OnOff(int value, char const* on, char const* off)
{
    return Wide(value ? on : off);
}

// The current value, written as text, is the fallback, so a variable's initialiser doubles as the
// default for its key.
int ReadInt(wchar_t const* key, int current)
{
    char text[kText];
    LoadPrefString(L"Main", key, text, ConfigNumber(current), kText);
    return TextInt(text);
}

// Unlike ReadInt, the fallback is the caller's word and not the variable's present value.
int ReadOnOff(wchar_t const* key, wchar_t const* def)
{
    char text[kText];
    LoadPrefString(L"Main", key, text, def, kText);
    return PrefIsOn(text) ? 1 : 0;
}

// Opacity is left out; ReadPen expects this same red, green, blue order.
cWString RGBText(Pixel p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%u %u %u", nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p));
    return Wide(text);
}

// An opaque colour of "red green blue"; the numbers the text lacks are the
// current colour's.
Pixel ReadPen(wchar_t const* key, Pixel current)
{
    char text[kText];
    LoadPrefString(L"Main", key, text, RGBText(current), kText);
    // Seeding with the current colour is what lets a short text change only its leading
    // components: "10 20" over 1, 2, 3 gives 10, 20, 3.
    int rgb[3] = {int(nPixel::Red(current)), int(nPixel::Green(current)), int(nPixel::Blue(current))};
    PrefReadBytes(text, rgb, 3);
    return nPixel::Make(255, unsigned(rgb[0]), unsigned(rgb[1]), unsigned(rgb[2]));
}

} // namespace

// Only two characters are compared, so "On" and "only" both count as on, while "o", "1" and null
// do not.
bool PrefIsOn(char const* text)
{
    return text && strncasecmp(text, "on", 2) == 0;
}

void PrefReadBytes(char const* text, int* values, int count)
{
    char const* p = text;
    for (int i = 0; i < count; ++i) {
        char const* end = nullptr;
        int const v = TextInt(p, &end);
        // An unmoved end pointer means no number was found; stopping here keeps the remaining
        // values and prevents rereading the same spot. With count 3, "300 40" over 10, 20, 30
        // leaves 255, 40, 30.
        if (end == p)
            return;
        values[i] = std::clamp(v, 0, 255);
        p = end;
    }
}

void LoadAvantMainPrefs()
{
    PanelToFront = ReadOnOff(L"PanelToFront", L"on");
    MultiProject_MultiDisplayPriority(nullptr);
    ShowLayerIcon = ReadOnOff(L"ShowLayerIcon", L"off");
    LoadDisplayPrefs();
    MousePatch = ReadInt(L"Mouse", MousePatch);

    char text[kText];
    LoadPrefString(L"Main", L"DisplayMode", text, L"Best", kText);
    // Four characters are matched in any case. A word that is neither "Test" nor "Best" selects
    // the fast mode, and the test mode calls neither display function.
    if (strncasecmp(text, "Test", 4) == 0) {
        DisplayScreenMode = -1;
    } else if (strncasecmp(text, "Best", 4) == 0) {
        DisplayScreenMode = 0;
        DisplayBest(HImage.screen);
    } else {
        DisplayScreenMode = 1;
        DisplayFast(HImage.screen);
    }

    LoadPrefString(L"Main", L"Quorvel", text, Wide(GetAGCConfigName()), kText);
    ChangeAGCConfigName(text);
    Gauge = ReadInt(L"Gauge", Gauge);
    NoZorro = ReadInt(L"Zorro", NoZorro);
    sgImageStartSwap = LoadPrefString(L"Main", L"Spare", sgImageStartSwap);
    cWString project = LoadPrefString(L"Main", L"Project", sgImageStart);
    if (sgUsePutImageStart)
        sgImageStart = project;

    // Static storage keeps this 65535-byte buffer off the stack.
    static char autoKey[65535];
    LoadPrefString(L"Main", L"AutoCreateKey", autoKey, L"On", sizeof autoKey);
    // Accepts a word or a number: "On" and "3" give 1, "Off" and "0" give 0.
    AutoCreateKey = PrefIsOn(autoKey) || TextInt(autoKey) != 0 ? 1 : 0;

    LoadGlobalFiltersPrefs();
}

namespace {

// The ids of the requesters that exist.
// The panels the preferences opened (a panel stored open in any place, the
// layer panel along the bottom opened after most of them): none stays with
// its lower part under a panel along the bottom, nor on a display window's
// controls.
void HoldRestoredPanelsInSight(std::set<int> const& before)
{
    // The id is stored beside the pointer because a requester may be gone by the time its turn
    // comes; IsValidReq then checks the pair without reading through the pointer. Working from
    // this copy also keeps the loops independent of changes to sgReqList.
    std::vector<std::pair<HReq*, int>> restored;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && !before.count(r->id))
            restored.emplace_back(r, r->id);
    for (auto const& [r, id] : restored)
        if (IsValidReq(r, id))
            AIHoldAboveBottomPanels(r);
    // A second pass, so every restored panel has had its turn at being held above the bottom
    // panels before any is moved off the rows.
    for (auto const& [r, id] : restored)
        if (IsValidReq(r, id))
            AIKeepPanelOffRowsInSight(r);
}

} // namespace

void LoadAllPrefs()
{
    // Must be taken before the loaders run: a panel opened earlier than this snapshot would not be
    // counted as restored.
    std::set<int> const before = OpenRequesterIds();
    FileBrowser_LoadPrefs(MyFileReqStruct, nullptr, L"FileBrowser");
    LoadAlphaModePrefs();
    LoadMainPanelPrefs();
    LoadMaxiReqPrefs();
    LoadKeyboardPrefs();
    LoadDisplayLut();
    LoadMainMenuPrefs();

    if (cMultiProject* project = cMultiProject::Current()) {
        char text[kText];
        LoadPrefString(L"Config", L"LightTableMode", text, ConfigNumber(project->mLightTableMode), kText);
        project->mLightTableMode = TextInt(text);
    }

    APen = ReadPen(L"APen", APen);
    BPen = ReadPen(L"BPen", BPen);
    // Passes on the pen just read, so it has to follow the assignment to APen.
    HSetAPen(APen);

    char text[kText];
    LoadPrefString(L"Main", L"StencilColor", text, L"255 0 0 128", kText);
    int rgba[4] = {255, 0, 0, 128};
    PrefReadBytes(text, rgba, 4);
    // The text stores opacity last but Make takes it first. A three-number text such as "0 255 0"
    // keeps the preset 128 and becomes Make(128, 0, 255, 0).
    StencilColor = nPixel::Make(unsigned(rgba[3]), unsigned(rgba[0]), unsigned(rgba[1]), unsigned(rgba[2]));

    sgGhostBrush = ReadOnOff(L"DisplayBrushDraw", L"off");
    Magnet = ReadOnOff(L"Magnet", L"on");
    sgAcquireMode = eAcquireMode(ReadInt(L"AcquireMode", sgAcquireMode));

    LoadMainMenuBarPrefs();
    nFilterStack::LoadStackPrefs();
    LoadProfEditPrefs();
    LoadPapierPrefs();
    LoadClockPrefs();
    LoadSystemPrefs();
    LoadColorPickerPrefs();
    (void)LoadUndoPrefs(); // the value it sets, the default for a missing key
    LoadConnectionSettingsPrefs();
    LoadBinPrefs();
    LoadBiggerTextPrefs();
    LoadNewPrinterPrefs();
    LoadFixMotionPrefs();
    LoadDiskPrefs();
    LoadQuorvelPrefs();
    LoadEditQuorvelPrefs();
    LoadConvolutionPrefs();
    LoadPathManagerPrefs();
    LoadStrokeRecorderPrefs();
    LoadPixelTrackerPrefs();
    LoadNewProjectPrefs();
    LoadGradPrefs();
    LoadGridPrefs();
    LoadGuidesPrefs();
    LoadCoordPrefs();
    LoadPreviewSetPrefs();
    LoadNavPrefs();
    LoadDeviceSetPrefs();
    LoadToolsPrefs();
    LoadDisplayOptionsPrefs();
    LoadOpacityEditPrefs();
    LoadShapeSettingsPrefs();
    LoadCustomBrushEditPrefs();
    LoadInternalPlayerPrefs();
    LoadLayerPrefs();
    cRemoteControl::LoadPrefs();
    LoadColorHisto();
    LoadLayerPanelPrefs();
    LoadLightTablePrefs();
    FileHistoInit();
    TextHistoInit();
    LoadMenuAnimator();
    // Stays last, since it handles only the panels already open when it runs; a loader placed
    // after it would have its panel skipped.
    HoldRestoredPanelsInSight(before);
}

void RestoreLastSeenPanelsFromPrefs(std::set<int> const& before)
{
    // The converted text is a temporary that lives until the end of this statement, so its
    // character pointer should not be kept for later use.
    RestoreLastSeenPanels(cMBString(LoadPrefString(L"Panels", L"LastSeen", L""), cWString::eUTF8).Chars(), before);
}

void SaveMainPrefs()
{
    MacOSXSavePrefs();
    SavePrefString(L"Main", L"Mouse", ConfigNumber(MousePatch));
    {
        char text[64];
        // While this object lives, numbers are formatted in the C locale, giving a decimal point
        // even where the user's locale writes a comma. It must be declared before the snprintf.
        nOS::cCLocale c;
        std::snprintf(text, sizeof text, "%f", double(GetCacheMemSize()));
        SavePrefString(L"Main", L"CacheSize", Wide(text));
    }
    SavePrefString(L"Main", L"Magnet", OnOff(Magnet, "On", "Off"));
    SavePrefString(L"Main", L"PanelToFront", OnOff(PanelToFront, "On", "Off"));
    SavePrefString(L"Main", L"ShowLayerIcon", OnOff(ShowLayerIcon, "On", "Off"));
    SavePrefString(L"Main", L"AcquireMode", ConfigNumber(sgAcquireMode));
    SavePrefString(L"Main", L"DisplayMode", Wide(DisplayScreenMode == 0 ? "Best" : "Fast"));
    SavePrefString(L"Main", L"DisplayBrushDraw", OnOff(sgGhostBrush, "on", "off"));
    SavePrefString(L"Main", L"APen", RGBText(APen));
    SavePrefString(L"Main", L"BPen", RGBText(BPen));
    {
        char text[64];
        // Opacity goes last, matching the order LoadAllPrefs reads.
        std::snprintf(text, sizeof text, "%u %u %u %u", nPixel::Red(StencilColor), nPixel::Green(StencilColor),
                      nPixel::Blue(StencilColor), nPixel::Alpha(StencilColor));
        SavePrefString(L"Main", L"StencilColor", Wide(text));
    }
    SavePrefString(L"Main", L"AutoCreateKey", OnOff(AutoCreateKey, "On", "Off"));

    // The current project's settings as the defaults of new projects, on request.
    cMultiProject* project = cMultiProject::Current();
    // Without a current project, or with the key absent, the [Config] defaults stay untouched.
    if (project && ICompare(LoadPrefString(L"Main", L"LockPageSize", L"Off"), L"On") == 0) {
        char text[64];
        nOS::cCLocale c;
        SavePrefString(L"Config", L"PageWidth", ConfigNumber(project->mWidth));
        SavePrefString(L"Config", L"PageHeight", ConfigNumber(project->mHeight));
        // Three decimals are kept, so a rate of 24000/1001 is stored as "23.976".
        std::snprintf(text, sizeof text, "%.3f", project->mFrameRate.Value());
        SavePrefString(L"Config", L"FrameRate", Wide(text));
        // The reciprocal is stored: a pixel ratio of 0.5 is written as "2.000". Code reading this
        // key has to invert it again.
        std::snprintf(text, sizeof text, "%.3f", 1.0 / project->mPixelRatio);
        SavePrefString(L"Config", L"Ratio", Wide(text));
        SavePrefString(L"Config", L"StartFrame", ConfigNumber(project->FirstFrame()));
        SavePrefString(L"Config", L"Field", ConfigNumber(project->mFieldOrder));
        SavePrefString(L"Config", L"LightTableMode", ConfigNumber(project->mLightTableMode));
        SavePrefString(L"Config", L"Template", Template());
    }
    if (SaveTempDir)
        SavePrefString(L"Main", L"temp", Wide(FastSaveDir()));
}
