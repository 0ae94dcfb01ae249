#include "app/vlmain.h"

#include "app/closeall.h"
#include "app/configmanager.h"
#include "app/interfacehooks.h"
#include "app/toolkithooksinstall.h"
#include "app/keytable.h"
#include "app/localstring.h"
#include "app/mainmenu.h"
#include "app/lastseenpanels.h"
#include "app/mainprefs.h"
#include "app/maitre.h"
#include "app/myfilereq.h"
#include "app/prefs.h"
#include "app/programreaders.h"
#include "app/quickexit.h"
#include "app/saveallprefs.h"
#include "app/startfiles.h"
#include "app/startmenu.h"
#include "app/startupscreen.h"
#include "app/startupscript.h"
#include "app/tabletid.h"
#include "app/tempdirprefs.h"
#include "app/wincolorprefs.h"
#include "app/workfolders.h"
#include "blend/pixelmix.h"
#include "colour/gradient/gradientlist.h"
#include "core/textnumber.h"
#include "custompanels/panelprefs.h"
#include "core/fastwarn.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "project/copyundo.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "keyframes/motionpaths.h"
#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "app/devicesetprefs.h"
#include "app/videodevices.h"
#include "project/displaydevices.h"
#include "project/externaldisplay.h"
#include "pluginhost/plugins.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectchange.h"
#include "project/sourceclip.h"
#include "project/undolist.h"
#include "projectfile/filebrowser.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/reqbroadcast.h"
#include "requester/waitmove.h"
#include "tools/mainpanel.h"
#include "tools/metafonction.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

int SaveConfig = 1;
cWString sgMessageQuit;

namespace {

// Whether the first start file can be read. Asked quietly: the start files are
// loaded later, and a file that cannot be is reported then, once.
bool FirstStartFileReadable()
{
    const cMBString list(sgImageStart, cWString::eUTF8);
    const std::vector<std::string> files = SplitStartFiles(list.Chars());
    if (files.empty())
        return false;
    int w = 0, h = 0, kind = -1;
    return nFormatsHooks::GetCacheFileInfo(files.front().c_str(), &w, &h, &kind) && kind != -1;
}

// Steps 4 to 9 of start-up: the screen and the page images. False after the
// failure's message and CloseAll.
bool OpenScreenAndImages()
{
    HImage.screen = HOpenScreen(nullptr);
    if (!HImage.screen) {
        FastWarn(GetLocalString(1400));
        CloseAll();
        return false;
    }
    HImage.width = 1;
    HImage.height = 1;
    HImage.pageBlock = AllocBlock(HImage.width, HImage.height);
    if (!HImage.pageBlock) {
        HCloseScreen(HImage.screen);
        HImage.screen = nullptr;
        FastWarn(GetLocalString(1000));
        CloseAll();
        return false;
    }
    HImage.page = HImage.pageBlock;
    // The page's 16-bit mask is the drawing context's stroke mask.
    HImage.ToolCtx.StrokeMask = AllocMaskBlock(HImage.width, HImage.height);
    if (!HImage.ToolCtx.StrokeMask) {
        FastWarn(GetLocalString(1000));
        CloseAll();
        return false;
    }
    HImage.undo = AllocBlockFast(HImage.width, HImage.height);
    if (!HImage.undo) {
        FastWarn(GetLocalString(1401));
        CloseAll();
        return false;
    }
    HImage.ToolCtx.Width = HImage.width;
    HImage.ToolCtx.Height = HImage.height;
    HImage.ToolCtx.Image = HImage.page;
    HImage.ToolCtx.UndoImage = HImage.undo;
    HImage.startWord = -1;
    HImage.depthWord = 32;
    HImage.currentReq = nullptr;
    HImage.spare = nullptr;
    HImage.screen->fillColour = nPixel::Make(255, 0, 0, 0);
    return true;
}

// Shut-down after the main loop.
void ShutDown()
{
    // The panels as they were on the screen, before the tools below go back
    // to their defaults and the tool panel with them.
    std::string const lastSeen = LastSeenPanelsText();
    ShutDownBegun();
    if (!sgMessageQuit.IsEmpty())
        HWarn(sgMessageQuit);
    SaveTabletID();
    MouseChange(2);
    WaitMove(0);
    // The user's shape (also when a temporary one has set it aside), before
    // shut-down falls back to the default one.
    int const shape = GetUserShapeID();
    SetDefaultCurrentTools();
    Shape_Activate_Dot();
    SaveTabletID();
    FaitMetaFonction(nullptr, nullptr);
    AllReqLockRefresh();
    if (SaveConfig) {
        SaveAllPrefs(lastSeen);
        SaveShapePref(shape);
    }
    // Saving frees the gradients; unsaved, they go here.
    FreeGradPrefs();
    // The same for the custom panels.
    EndMenuAnimators();

    CloseAll();

    if (SaveConfig)
        SaveWinColorPrefs();
    else
        ForgetConfigPrefs();
    char text[16];
    std::snprintf(text, sizeof text, "%d", SaveConfig);
    SavePrefString(L"Main", L"SaveConfig", cWString(text, cWString::eUTF8));
    (void)SaveConfigPrefsAtQuit(); // a failure is said by it

    FreeKeyFrameList();
    FreeSysLocalTable();
    FreeAllToolType();
    cPackAnimParent::DeleteList();
    cConfigManager::DeleteInstance();
}

// [Main] "CacheSize" for the image cache; a missing key keeps the size set so far.
void LoadCacheSizePref()
{
    char def[64];
    std::snprintf(def, sizeof def, "%f", double(GetCacheMemSize()));
    char text[4097];
    LoadPrefString(L"Main", L"CacheSize", text, cWString(def, cWString::eDefault), sizeof text);
    SetCacheMemSize(ParseCacheSize(text));
}

} // namespace

int VLMain(int, char**)
{
    InstallInterfaceHooks();
    InstallToolkitHooks();
    RegisterProgramReaders();
    std::srand(unsigned(std::time(nullptr)));
    InitQuickExit();
    PreInitCaches();

    if (!InitSysLocal()) {
        FastWarn("Local file not found");
        return 0;
    }
    if (!OpenScreenAndImages()) {
        cConfigManager::Instance()->SayIfNotReadWhole();
        return 1;
    }

    AIGUIColor()->ReadDefaultColorFromLocFile();
    ULInit();
    MultiProject_Init();
    WaitMove(0);
    OpenAero();
    MyFileReqStruct = new cFileBrowser();
    MouseChange(2);
    WaitMove(0);

    sgUsePutImageStart = 0;

    bool chooseProject = sgImageStart.IsEmpty();
    if (!chooseProject) {
        Disk_InitializePlugIns();
        chooseProject = !FirstStartFileReadable();
    }
    if (chooseProject && !OpenStartMenu()) {
        CloseAll();
        cConfigManager::Instance()->SayIfNotReadWhole(); // on standard error: the window has gone
        FreeSysLocalTable();
        cConfigManager::DeleteInstance();
        // A signal ends the program normally wherever it comes.
        return QuitWithoutAsking() ? 0 : 1;
    }

    LoadWinColorPrefs();
    MacOSXLoadPrefs();
    char text[251];
    LoadPrefString(L"Main", L"FullScreen", text, L"0", sizeof text);
    if (PrefIsOn(text))
        DisplayFullSize(HImage.screen);

    StartupScreen_Open();
    // Configuration files read so far and not whole are said now, in panels
    // over the main window.
    cConfigManager::Instance()->SayIfNotReadWhole();
    Disk_InitializePlugIns();
    WaitMove(0);

    InitTempDir();
    LoadPluginsDir();
    LoadBrushDir();

    StartupScreen_Text(L"Caches :");
    LoadCacheSizePref();
    if (!InitCaches()) {
        CloseAll();
        FreeSysLocalTable();
        return 1;
    }
    ReInitProxies();

    StartupScreen_Text(L"Init :");
    LoadAvantMainPrefs();
    LoadPrefString(L"Main", L"SaveConfig", text, L"1", sizeof text);
    SaveConfig = TextInt(text);

    StartupScreen_Text(L"Tools :");
    LoadAllTools();
    ResizeCache();

    StartupScreen_Text(L"Undo :");
    MUStart();
    InitMacOSXVideoOut();
    InitMacOSXVideoIn();

    StartupScreen_Text(L"Plugins :");
    InitFilters();
    OpenMultiMainMenu();

    StartupScreen_Text(L"Config :");
    std::set<int> const before = OpenRequesterIds();
    LoadAllPrefs();
    // The panel the preferences opened already comes to the front without the flash
    // that draws the eye to a raised window: at start-up every window is new.
    OpenMainPanel(0);
    // Then the panels lie over one another as they were last seen.
    RestoreLastSeenPanelsFromPrefs(before);
    VD_Start();
    MouseChange(2);
    if (HImage.page && HImage.undo)
        CopyUndo(HImage.page, HImage.undo);
    CreateDisplayRefresh();
    NewConfKeyRebuildTable();
    MouseChange(1);

    SetMainLoopRecovery(true);
    try {
        Maitre(nullptr);
    } catch (cFastQuitJump const&) {
    }
    SetMainLoopRecovery(false);

    ShutDown();
    return StartupScriptExitStatus();
}
