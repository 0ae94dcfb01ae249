/*
 * These tests put text into sections of a configuration tree, run a loader, check the program
 * globals it sets, then run the matching saver and read the text back. The fixture gives every
 * test the same pens, folder settings and shut panels, while the tests themselves put back other
 * globals they disturb. Most checks first set a global to something other than the expected
 * result, so a loader that did nothing would fail. Where a project or display device is
 * registered, the test detaches it before the object goes away, because the program holds it by
 * pointer.
 */
#include "app/acquiremode.h"
#include "app/binprefs.h"
#include "app/devicesetprefs.h"
#include "app/mainprefs.h"
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "app/startfiles.h"
#include "app/systemprefs.h"
#include "app/tempdirprefs.h"
#include "core/fileconfig.h"
#include "keyframes/motionpaths.h"
#include "platform/fastsavedir.h"
#include "platform/videoinputs.h"
#include "project/displaydevices.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "raster/pivideo.h"
#include "requester/helpbubble.h"
#include "requester/magnetreq.h"
#include "requester/maxireqprefs.h"

#include "configfixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holds the unpacked channels, so a failed comparison prints four readable numbers. The order here
// is red, green, blue, alpha, while nPixel::Make takes alpha first: Make(255, 1, 2, 3) compares
// equal to Rgba{1, 2, 3, 255}.
struct Rgba {
    unsigned r, g, b, a;
    bool operator==(Rgba const&) const = default;
};

Rgba Of(Pixel p)
{
    return {nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p), nPixel::Alpha(p)};
}

// The test framework finds this by argument lookup when it prints a mismatch, so it has to stay in
// the same namespace as Rgba.
std::ostream& operator<<(std::ostream& os, Rgba const& c)
{
    return os << c.r << " " << c.g << " " << c.b << " " << c.a;
}

class MainPrefs : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        // The model's keys are of no interest here.
        DeletePrefsSection(L"Main");
        // The panels stay shut: each reload would bring them to the front again,
        // with a flash.
        for (wchar_t const* panel : {L"MainPanel", L"ToolsReq", L"ColorPicker", L"MainMenuBar", L"LayerPanel"})
            SavePrefString(panel, L"Display", L"OFF");
        // The six colour numbers all differ, so a swapped pen or channel shows up. The tests of
        // defaults and of short colour values rely on these exact numbers.
        APen = nPixel::Make(255, 1, 2, 3);
        BPen = nPixel::Make(255, 4, 5, 6);
        StencilColor = nPixel::Make(0, 0, 0, 0);
        SaveTempDir = 0;
        SetFastSaveDir(nullptr);
    }
    // These globals outlive the fixture and would leak into the next test. The base class is torn
    // down last, in the reverse of the order used by SetUp.
    void TearDown() override
    {
        SaveTempDir = 0;
        SetFastSaveDir(nullptr);
        sgUsePutImageStart = 1;
        sgImageStart = cWString();
        sgImageStartSwap = cWString();
        FreeKeyFrameList(); // the motion path the preferences load made
        ConfigTreeTest::TearDown();
    }
    // Runs both loading stages, the early one first. Tests that concern just one stage call that
    // loader directly.
    void Load()
    {
        LoadAvantMainPrefs();
        LoadAllPrefs();
    }
    static std::string Saved(wchar_t const* section, wchar_t const* key)
    {
        return cMBString(LoadPrefString(section, key, L"<none>"), cWString::eUTF8).Chars();
    }
};

} // namespace

TEST_F(MainPrefs, DefaultsOfAnEmptySection)
{
    // 7 is no valid result for these switches, and the next two start opposite to their defaults,
    // so every expectation below needs the load to have written the global.
    PanelToFront = ShowLayerIcon = Magnet = sgGhostBrush = 7;
    AutoCreateKey = 0;
    DisplayScreenMode = 1;
    Load();
    EXPECT_EQ(PanelToFront, 1);
    EXPECT_EQ(ShowLayerIcon, 0);
    EXPECT_EQ(Magnet, 1);
    EXPECT_EQ(sgGhostBrush, 0);
    EXPECT_EQ(AutoCreateKey, 1);
    EXPECT_EQ(DisplayScreenMode, 0);
    // Pens keep their colour; the stencil takes its own default.
    EXPECT_EQ(Of(APen), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(Of(BPen), (Rgba{4, 5, 6, 255}));
    EXPECT_EQ(Of(StencilColor), (Rgba{255, 0, 0, 128}));

    // Written back as read.
    SaveMainPrefs();
    // The stencil is saved with its alpha as a fourth number; a pen is saved as three numbers,
    // without its alpha of 255.
    EXPECT_EQ(Saved(L"Main", L"StencilColor"), "255 0 0 128");
    EXPECT_EQ(Saved(L"Main", L"APen"), "1 2 3");
    EXPECT_EQ(Saved(L"Main", L"PanelToFront"), "On");
    EXPECT_EQ(Saved(L"Main", L"ShowLayerIcon"), "Off");
    EXPECT_EQ(Saved(L"Main", L"DisplayBrushDraw"), "off");
    EXPECT_EQ(Saved(L"Main", L"DisplayMode"), "Best");
    EXPECT_EQ(Saved(L"Main", L"AutoCreateKey"), "On");
    // SetUp cleared SaveTempDir, so the save leaves the folder out.
    EXPECT_EQ(Saved(L"Main", L"temp"), "<none>");
}

// The rows show how loosely text is matched. The On/Off switches look for a leading "on" in either
// case, so "onward" is 1 while "o" and "1" are 0. AutoCreateKey also takes numbers, where "2"
// counts as on. DisplayMode knows "test" and "best" and turns other words into 1.
TEST_F(MainPrefs, ValuesAreReadByTheirRules)
{
    struct Case {
        wchar_t const* key;
        wchar_t const* value;
        // A function rather than a value, because the global has to be read after the load. It
        // also brings settings of different types to one int.
        std::function<int()> read;
        int expected;
    };
    const std::vector<Case> cases = {
        {L"PanelToFront", L"ON", [] { return PanelToFront; }, 1},
        {L"PanelToFront", L"onward", [] { return PanelToFront; }, 1},
        {L"PanelToFront", L"o", [] { return PanelToFront; }, 0},
        {L"PanelToFront", L"1", [] { return PanelToFront; }, 0},
        {L"ShowLayerIcon", L"On", [] { return ShowLayerIcon; }, 1},
        {L"Magnet", L"off", [] { return Magnet; }, 0},
        {L"DisplayBrushDraw", L"oN", [] { return sgGhostBrush; }, 1},
        {L"AutoCreateKey", L"0", [] { return AutoCreateKey; }, 0},
        {L"AutoCreateKey", L"2", [] { return AutoCreateKey; }, 1},
        {L"AutoCreateKey", L"ON", [] { return AutoCreateKey; }, 1},
        {L"AutoCreateKey", L"Off", [] { return AutoCreateKey; }, 0},
        {L"DisplayMode", L"test", [] { return DisplayScreenMode; }, -1},
        {L"DisplayMode", L"BEST", [] { return DisplayScreenMode; }, 0},
        {L"DisplayMode", L"Fast", [] { return DisplayScreenMode; }, 1},
        {L"DisplayMode", L"anything", [] { return DisplayScreenMode; }, 1},
        {L"Mouse", L"2", [] { return MousePatch; }, 2},
        {L"Mouse", L"x", [] { return MousePatch; }, 0},
        {L"Gauge", L"0", [] { return Gauge; }, 0},
        {L"Zorro", L"1", [] { return NoZorro; }, 1},
        {L"AcquireMode", L"2", [] { return int(sgAcquireMode); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(cMBString(cWString(c.key) + L"=" + c.value, cWString::eUTF8).Chars());
        SavePrefString(L"Main", c.key, c.value);
        Load();
        EXPECT_EQ(c.read(), c.expected);
        // Clearing the section keeps one case's key from being read again in the next, where it
        // could hide a wrong default.
        DeletePrefsSection(L"Main");
    }
    // The fixture does not reset these four, so the values from the cases would otherwise reach
    // later tests.
    Gauge = 1;
    NoZorro = 0;
    MousePatch = 0;
    sgAcquireMode = kAcquireNewProject;
}

// Numbers outside 0..255 are clamped, not wrapped: 300 becomes 255 and -5 becomes 0. Wrapping to a
// byte would have given 44 and 251.
TEST_F(MainPrefs, ColoursAreHeldToBytes)
{
    SavePrefString(L"Main", L"APen", L"300 -5 12");
    SavePrefString(L"Main", L"BPen", L"10");
    SavePrefString(L"Main", L"StencilColor", L"0 128 999 64");
    Load();
    EXPECT_EQ(Of(APen), (Rgba{255, 0, 12, 255}));
    EXPECT_EQ(Of(BPen), (Rgba{10, 5, 6, 255})); // the numbers it lacks stay
    EXPECT_EQ(Of(StencilColor), (Rgba{0, 128, 255, 64}));

    // A stencil text with no number at all falls back to the whole default, not to the colour
    // loaded just before (0 128 255 64). This differs from a pen, which keeps its current
    // channels.
    SavePrefString(L"Main", L"StencilColor", L"junk");
    Load();
    EXPECT_EQ(Of(StencilColor), (Rgba{255, 0, 0, 128}));
}

// The test mode is -1 in memory and has no word of its own on saving. After a save and a reload
// the mode is therefore 1, not -1.
TEST_F(MainPrefs, TestDisplayModeIsSavedAsFast)
{
    SavePrefString(L"Main", L"DisplayMode", L"test");
    Load();
    SaveMainPrefs();
    EXPECT_EQ(Saved(L"Main", L"DisplayMode"), "Fast");
}

TEST_F(MainPrefs, StartFilesAndSpare)
{
    SavePrefString(L"Main", L"Project", L"/pictures/a.png");
    SavePrefString(L"Main", L"Spare", L"/pictures/spare.png");
    // The value keeps its surrounding quotes, so the check below also shows that the early load
    // does not strip or rewrite them.
    sgImageStart = L"\"/given file.png\"";

    // Start-up clears the flag first: the preference is read and dropped.
    sgUsePutImageStart = 0;
    LoadAvantMainPrefs();
    EXPECT_EQ(sgImageStart, cWString(L"\"/given file.png\""));
    EXPECT_EQ(sgImageStartSwap, cWString(L"/pictures/spare.png"));

    // With the flag set, the same preference replaces the start file. The flag governs Project
    // alone: Spare was taken above while it was 0.
    sgUsePutImageStart = 1;
    LoadAvantMainPrefs();
    EXPECT_EQ(sgImageStart, cWString(L"/pictures/a.png"));
}

// Three sources are tried in rising priority: the TMPDIR variable, the system file, then [Main]
// "temp". The folder gets a closing slash if it lacks one, so "/fast/disk" becomes "/fast/disk/"
// while "/big/disk/" is left alone.
TEST_F(MainPrefs, TemporaryFolderIsSavedOnlyWhenChosen)
{
    ScopedEnv tmp("TMPDIR", "/var/scratch");
    SetFastSaveDir(nullptr);
    InitTempDir();
    EXPECT_STREQ(FastSaveDir(), "/var/scratch/");

    // The configuration's system file, then [Main] "temp" over it.
    Write(Root() + "/default/system.ini", "[Startup]\ntemp=/fast/disk\n");
    InitTempDir();
    EXPECT_STREQ(FastSaveDir(), "/fast/disk/");
    SavePrefString(L"Main", L"temp", L"/big/disk/");
    InitTempDir();
    EXPECT_STREQ(FastSaveDir(), "/big/disk/");

    SaveMainPrefs();
    // Removes the key the test stored itself, so that the second save would have to create it for
    // the check to fail.
    DeletePrefsSection(L"Main");
    SaveMainPrefs();
    EXPECT_EQ(Saved(L"Main", L"temp"), "<none>");
    // With the flag set, the save writes the folder now in use, although the section no longer
    // holds it.
    SaveTempDir = 1;
    SaveMainPrefs();
    EXPECT_EQ(Saved(L"Main", L"temp"), "/big/disk/");
}

// BrushMode accepts a shortened word, as "Alway" gives 1, but Browser needs the full "system" at
// the start: "Sys" gives 1 (custom), while "SYSTEMS" and "SYSTEM dialog" give 0. Case is ignored
// in both.
TEST_F(MainPrefs, SystemSection)
{
    struct Case {
        wchar_t const* brushMode;
        int fastBrush;
        wchar_t const* browser;
        int browserMode;
    };
    const Case cases[] = {
        {L"ALWAYS", 1, L"system", 0},
        {L"never", 2, L"Custom", 1},
        {L"Custom", 0, L"SYSTEMS", 0},
        {L"Alway", 1, L"Sys", 1},
        {L"always", 1, L"SYSTEM dialog", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(cMBString(cWString(c.brushMode), cWString::eUTF8).Chars());
        SavePrefString(L"System", L"BrushMode", c.brushMode);
        SavePrefString(L"System", L"Browser", c.browser);
        LoadSystemPrefs();
        EXPECT_EQ(FastBrush, c.fastBrush);
        EXPECT_EQ(FileBrowser_GetMode(), c.browserMode);
    }

    DeletePrefsSection(L"System");
    // The last case left FastBrush at 1, and this makes MaxSurface differ from its default too, so
    // both must be set again by the load.
    MaxSurface = 1;
    LoadSystemPrefs();
    EXPECT_EQ(MaxSurface, 200000);
    EXPECT_EQ(FastBrush, 0);
    EXPECT_EQ(FileBrowser_GetMode(), 0);

    // The bubble mode is limited to 0..2; without the key it stays as it is.
    struct BubbleCase {
        wchar_t const* value;
        int mode;
    };
    // The case that yields 1 comes last on purpose: the check without the key, and the saved file
    // further down, both expect the mode to be still 1.
    for (BubbleCase const& c : {BubbleCase{L"7", 2}, BubbleCase{L"-3", 0}, BubbleCase{L"1", 1}}) {
        SavePrefString(L"System", L"Bulle", c.value);
        LoadSystemPrefs();
        EXPECT_EQ(GetBulleMode(), c.mode);
    }
    DeletePrefsSection(L"System");
    LoadSystemPrefs();
    EXPECT_EQ(GetBulleMode(), 1);

    MaxSurface = 4096;
    FastBrush = 2;
    FileBrowser_SetMode(1);
    SaveSystemPrefs();
    EXPECT_EQ(SaveConfigPrefs(), 1);
    const std::string file = Read(Root() + "/default/config.ini");
    // Matching one block of text fixes the order of the keys, their lower-case spelling and the
    // words used for the modes. A search is used because the file may hold other sections.
    EXPECT_NE(file.find("[System]\ncustombrush=4096\nbulle=1\nbrowser=Custom\nbrushmode=Never\n"),
              std::string::npos)
        << file;
    // The fixture does not restore these settings, so the test does it here.
    ChangeBulleMode(2);
    FileBrowser_SetMode(0);
    FastBrush = 0;
    MaxSurface = 200000;
}

TEST_F(MainPrefs, ToolBinFolder)
{
    // The null pointer matters as much as the deletion: SaveBinPrefs takes it to mean that there
    // is no folder to save.
    delete BinFileReqStruct; // left by the tests before
    BinFileReqStruct = nullptr;
    SaveBinPrefs(); // no browser yet: nothing written
    EXPECT_EQ(Saved(L"ToolsBin", L"Path"), "<none>");

    SavePrefString(L"ToolsBin", L"Path", L"/bins/mine");
    LoadBinPrefs();
    ASSERT_NE(BinFileReqStruct, nullptr);
    EXPECT_EQ(BinFileReqStruct->Path(), cWString(L"/bins/mine"));
    BinFileReqStruct->mChosenPath = L"/bins/other"; // as a run that chose it leaves it
    // Saving also ends the browser's life: it writes the chosen path in preference to the loaded
    // one, frees the object and clears the pointer. Nothing may use BinFileReqStruct after this
    // call without a new load.
    SaveBinPrefs();
    EXPECT_EQ(BinFileReqStruct, nullptr);
    EXPECT_EQ(Saved(L"ToolsBin", L"Path"), "/bins/other");
}

// The project is built with 0.5 and saved as a Ratio of 2.000, its inverse. The other values are
// written as they were given, the frame rate with three decimals.
TEST_F(MainPrefs, ProjectDefaultsAndLightTable)
{
    cMultiProject project(720, 576, "clip", 25.0, 0.5, 2, 100);
    // Only the pointer is registered and the project lives on the stack, so it has to be
    // unregistered before the test returns.
    MultiProject_SetCurrentDirect(&project);

    SavePrefString(L"Config", L"LightTableMode", L"3");
    LoadAllPrefs();
    EXPECT_EQ(project.mLightTableMode, 3);

    // Without "LockPageSize" set to on, [Config] is left as it was.
    for (wchar_t const* value : {L"", L"Off", L"onward", L"1"}) {
        // This switch needs the exact word: "onward" is refused here, though PanelToFront accepts
        // it. PageWidth serves as the sign that the project's values were written.
        SavePrefString(L"Main", L"LockPageSize", value);
        SaveMainPrefs();
        EXPECT_EQ(Saved(L"Config", L"PageWidth"), "<none>");
    }
    SavePrefString(L"Main", L"LockPageSize", L"on");
    SaveMainPrefs();
    EXPECT_EQ(Saved(L"Config", L"PageWidth"), "720");
    EXPECT_EQ(Saved(L"Config", L"PageHeight"), "576");
    EXPECT_EQ(Saved(L"Config", L"FrameRate"), "25.000");
    EXPECT_EQ(Saved(L"Config", L"Ratio"), "2.000");
    EXPECT_EQ(Saved(L"Config", L"StartFrame"), "100");
    EXPECT_EQ(Saved(L"Config", L"Field"), "2");
    EXPECT_EQ(Saved(L"Config", L"LightTableMode"), "3");
    EXPECT_EQ(Saved(L"Main", L"LockPageSize"), "on");
    MultiProject_SetCurrentDirect(nullptr);
}

TEST_F(MainPrefs, MaximizeModeAndDevicePanelSettings)
{
    struct Case {
        wchar_t const* value;
        int mode;
    };
    for (Case const& c : {Case{L"1", 1}, Case{L"on", 1}, Case{L"On top", 1}, Case{L"0", 0}, Case{L"OFF", 0},
                          Case{L"", 0}}) {
        SavePrefString(L"Zoom", L"Maximize", c.value);
        // Starts from the opposite mode, so the load has to change it. Saving then writes ON or
        // OFF whatever the original spelling: "On top" comes back as "ON".
        HImage.maximizeMode = 1 - c.mode;
        LoadMaxiReqPrefs();
        EXPECT_EQ(HImage.maximizeMode, c.mode);
        SaveMaxiReqPrefs();
        EXPECT_EQ(Saved(L"Zoom", L"Maximize"), c.mode ? "ON" : "OFF");
    }
    HImage.maximizeMode = 0;

    // Defaults of an empty section, then a round trip of every value.
    DeletePrefsSection(L"DeviceSet");
    LoadDeviceSetPrefs();
    EXPECT_EQ(nDeviceSet::VideoINGrabMode, 1);
    EXPECT_EQ(nDeviceSet::VideoINGrabDup, 1);
    EXPECT_EQ(nDeviceSet::VideoOUTSizeMode, 1);
    EXPECT_EQ(nDeviceSet::VideoOUTEnable, 0);
    EXPECT_EQ(Toggle_Panel_DeviceSet, 0);

    // The switch is stored as 0 or 1, so 5 is read as 1.
    SavePrefString(L"DeviceSet", L"VideoOUTEnable", L"5");
    SavePrefString(L"DeviceSet", L"Display", L"on");
    LoadDeviceSetPrefs();
    EXPECT_EQ(nDeviceSet::VideoOUTEnable, 1);
    EXPECT_EQ(Toggle_Panel_DeviceSet, 1);
    EXPECT_NE(nDeviceSet::VDeviceReq, nullptr); // "ON" opens the panel
    // Closing the panel here is what makes the save below write "OFF": Display follows the open
    // panel, not the text last loaded.
    CloseVDeviceMenu();
    EXPECT_EQ(nDeviceSet::VDeviceReq, nullptr);

    nDeviceSet::ReqX = 40;
    nDeviceSet::ReqY = 50;
    nDeviceSet::VideoINGrabMode = 0;
    nDeviceSet::VideoINGrabDup = 12;
    nDeviceSet::VideoINGrabFix = 3;
    nDeviceSet::VideoOUTSizeMode = 2;
    nDeviceSet::VideoOUTKeyer = 1;
    SetCurrentVideoDeviceNum(2);
    SaveDeviceSetPrefs();
    EXPECT_EQ(Saved(L"DeviceSet", L"Display"), "OFF"); // no panel is open
    // Overwrites the saved values with others, so that the comparison after the load cannot pass
    // on leftovers.
    nDeviceSet::ReqX = nDeviceSet::ReqY = nDeviceSet::VideoINGrabDup = 0;
    SetCurrentVideoDeviceNum(0);
    nDeviceSet::VideoINGrabMode = nDeviceSet::VideoINGrabFix = nDeviceSet::VideoOUTKeyer = 9;
    LoadDeviceSetPrefs();
    // Comparing two lists checks eight settings at once, and a failure prints them side by side.
    // Both lists must keep the same order.
    EXPECT_EQ((std::vector<int>{nDeviceSet::ReqX, nDeviceSet::ReqY, nDeviceSet::VideoINGrabMode,
                                nDeviceSet::VideoINGrabDup, nDeviceSet::VideoINGrabFix, nDeviceSet::VideoOUTSizeMode,
                                nDeviceSet::VideoOUTKeyer, GetCurrentVideoDeviceNum()}),
              (std::vector<int>{40, 50, 0, 12, 3, 2, 1, 2}));
    EXPECT_EQ(Toggle_Panel_DeviceSet, 0);
    nDeviceSet::VideoINGrabMode = 1;
    nDeviceSet::VideoINGrabDup = 1;
    nDeviceSet::VideoINGrabFix = 0;
    nDeviceSet::VideoOUTSizeMode = 1;
    nDeviceSet::VideoOUTEnable = nDeviceSet::VideoOUTKeyer = 0;
    SetCurrentVideoDeviceNum(0);
}

namespace {

// A display device with modes, for the per-device keys.
struct KeyedDisplay {
    // This has to stay the first member: the callbacks receive a PIDisplay pointer and cast it
    // back to the KeyedDisplay around it. They are lambdas without captures, as plain function
    // pointers require, so the record's address is their one way to the state.
    PIDisplay record{};
    int mode = 0;
    int opens = 0;
    explicit KeyedDisplay(char const* name)
    {
        // The record keeps the pointer and not a copy, so the name must outlive it. The string
        // literals used below do.
        record.name = const_cast<char*>(name);
        record.OpenDisplay = [](PIDisplay* d, int, int) {
            ++reinterpret_cast<KeyedDisplay*>(d)->opens;
            return 1;
        };
        record.CloseDisplay = [](PIDisplay*) { return 1; };
        record.Clear = [](PIDisplay*, unsigned long) { return 1; };
        record.WritePIBlock = [](PIDisplay*, PIBlock const*, int, int, int, int, int, int, unsigned long) {
            return 1;
        };
        record.GetCurrentVideoMode = [](PIDisplay* d) { return reinterpret_cast<KeyedDisplay*>(d)->mode; };
        record.SetCurrentVideoMode = [](PIDisplay* d, int m) {
            reinterpret_cast<KeyedDisplay*>(d)->mode = m;
            return 0;
        };
    }
};

} // namespace

TEST_F(MainPrefs, DisplayDevicesKeepEnableAndModeUnderTheirOwnNames)
{
    KeyedDisplay first("Card Out 1"), second("Other");
    ASSERT_EQ(InstallDisplayDevice(&first.record), 1);
    ASSERT_EQ(InstallDisplayDevice(&second.record), 1);
    EnableDisplayDevice("Card Out 1", true);
    first.mode = 3;
    SaveDeviceSetPrefs();
    // The keys carry the names exactly, case and spaces included.
    EXPECT_EQ(Saved(L"DeviceSet", L"Enabled+Card Out 1"), "ON");
    EXPECT_EQ(Saved(L"DeviceSet", L"Mode+Card Out 1"), "3");
    EXPECT_EQ(Saved(L"DeviceSet", L"Enabled+Other"), "OFF");

    EnableDisplayDevice("", false);
    first.mode = 0;
    // The second device was never enabled by a call, so it can become enabled only through this
    // key. The first must get back both its switch and mode 3 from what was saved.
    SavePrefString(L"DeviceSet", L"Enabled+Other", L"on");
    LoadDeviceSetPrefs();
    EXPECT_EQ(GetDisplayDeviceEnable("Card Out 1"), 1);
    EXPECT_EQ(GetDisplayDeviceEnable("Other"), 1);
    EXPECT_EQ(first.mode, 3);
    // The devices are locals that the program knows by address, so they must be closed before the
    // test ends.
    CloseAllDisplayDevices();
}

// The percentage becomes a fraction between 0 and 1: 40 gives 0.4, 150 is held to 1.0 and -20 to
// 0.0.
TEST_F(MainPrefs, VideoOpacityIsClampedToAWholeVideo)
{
    auto* project = new cMultiProject(16, 8, "video", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    VideoDevice_Opacity(150);
    EXPECT_DOUBLE_EQ(project->mVideoOpacity, 1.0);
    VideoDevice_Opacity(-20);
    EXPECT_DOUBLE_EQ(project->mVideoOpacity, 0.0);
    VideoDevice_Opacity(40);
    EXPECT_DOUBLE_EQ(project->mVideoOpacity, 0.4);
    // Unregister first, then delete, so that the program never holds a pointer to a freed project.
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

TEST_F(MainPrefs, LongNamesAreShortenedInTheMiddle)
{
    char shown[64];
    // The name has 41 characters and would fit the 64-byte buffer, so it is the limit of 80 that
    // forces the dots.
    AdjustStringLength("A very long device name that does not fit", shown, sizeof shown, 80);
    std::string const s = shown;
    EXPECT_NE(s.find("..."), std::string::npos);
    EXPECT_EQ(s.substr(0, 2), "A ");
    // A name longer than the panel's buffer is cut, never overrun.
    std::string const huge(2000, 'x');
    // Of the 2000 characters, kOutDeviceSize - 1 are kept, which leaves one byte for the
    // terminating zero.
    ChooseOutDeviceName(huge.c_str());
    EXPECT_EQ(std::strlen(nDeviceSet::sgCurrentVideoOutDevice), std::size_t(nDeviceSet::kOutDeviceSize - 1));
    ChooseOutDeviceName("");
}
