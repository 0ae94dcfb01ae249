// Custom panels read from outside text: the panels of section "ToolBoxList" of the
// current configuration, a panel file of the plug-ins folder (section "ToolBox")
// and the panel bin's index "toolbox.bin" (section "ToolBoxBin"). The same text is
// each of them; the panels it describes open on a headless screen, are saved back
// and closed.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "custompanels/panelprefs.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "pluginhost/hosthooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/reqlist.h"
#include "fuzzinput.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string sgHome;    // the configuration folder
std::string sgPlugins; // the plug-ins folder
std::unique_ptr<cFileConfig> sgConfig;
std::string sgFolder; // holds both, removed at exit

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(sgFolder, ignored);
}

void Setup()
{
    sgFolder = FuzzTempFolder("velmora-fuzz-panels");
    std::atexit(RemoveFolder);
    sgHome = sgFolder + "/config/";
    sgPlugins = sgFolder + "/Plugins";
    std::filesystem::create_directories(sgHome);
    std::filesystem::create_directories(sgPlugins);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!PlatformInit() || !(HImage.screen = HOpenScreen(nullptr)))
        std::abort();
    HResizeScreen(HImage.screen, 1024, 768);
    HImage.page = new RGBABlock();
    cCustomPanelHooks hooks;
    hooks.configHome = [] { return cFileSystemPath(cWString(sgHome.c_str(), cWString::eUTF8)); };
    hooks.currentConfigFile = [] { return sgConfig.get(); };
    SetCustomPanelHooks(hooks);
    cHostHooks host;
    host.pluginsDir = [] { return sgPlugins.c_str(); };
    SetHostHooks(host);
}

void WriteFile(std::string const& path, std::uint8_t const* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(data), std::streamsize(size));
    if (!out)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const ready = (Setup(), true);
    (void)ready;

    // The text as the current configuration, as the bin's index and as a panel file.
    sgConfig = std::make_unique<cFileConfig>();
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(sgConfig->LoadFile(&in));
    WriteFile(sgHome + "toolbox.bin", data, size);
    WriteFile(sgPlugins + "/panel.bin", data, size);

    cMenuAnimator::LoadAll();
    cMenuAnimator::LoadBin();
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i)
        cMenuAnimator::smList[i]->Relayout();
    cMenuAnimator::SaveAll();

    EndMenuAnimators();
    cMenuAnimator::smBin.Remove(0, cMenuAnimator::smBin.Count());
    while (sgReqList.Count() > 0)
        FreeHReq(static_cast<HReq*>(sgReqList[sgReqList.Count() - 1]));
    sgConfig.reset();
    return 0;
}
