// The argument parsing of every script command, through the command parser: the
// first two bytes pick a command of the table (and whether the line is bracketed), the rest is its argument text (one
// line, bracketed or not), run on a small current project. The line runs in a
// working folder of its own: names lose their slashes, so that what a command
// writes stays there.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "platform/eventloop.h"
#include "platform/fastsavedir.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "tools/tooltype.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string sgFolder;
int sgCommands = 0;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(sgFolder, ignored);
}

bool Setup()
{
    sgFolder = FuzzTempFolder("velmora-fuzz-commands");
    std::atexit(RemoveFolder);
    // Headless, as the program without a display: requesters take their default answer.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!PlatformInit() || !(HImage.screen = HOpenScreen(nullptr)))
        std::abort();
    HResizeScreen(HImage.screen, 1024, 768);
    SetFastSaveDir(sgFolder.c_str());
    SetCacheMemSize(std::int64_t(64) << 20);
    if (InitCaches() != 1)
        std::abort();
    cHostHooks hooks;
    hooks.resourceDir = [] { return sgFolder.c_str(); };
    SetHostHooks(hooks);
    while (rcl[sgCommands].word)
        ++sgCommands;
    // The tools the commands make live as long as the process, until the shell frees
    // them at its end: so here too, before their list goes.
    ToolTypeCount();
    std::atexit(FreeAllToolType);
    return true;
}

// Back to the harness's own current project (made again when a line closed it),
// the others closed, no undo steps and an empty folder.
void Reset()
{
    static int base = 0;
    Final = 0;
    FlushIntuiMessages();
    if (!PUFindProjectFromID(base)) {
        RexxMsg msg;
        msg.line = "vl_projectnew fuzz 64 48";
        GereRexxMsg(&msg);
        cMultiProject* made = cMultiProject::Current();
        if (!made)
            std::abort();
        base = made->mID;
    }
    MultiProject_Change(base);
    for (int i = cMultiProject::ProjectCount() - 1; i >= 0; --i)
        if (cMultiProject* p = cMultiProject::Project(i); p && p->mID != base)
            MultiProject_Delete(p);
    ULReset();
    std::error_code ec;
    for (auto const& entry : std::filesystem::directory_iterator(sgFolder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const ready = Setup();
    (void)ready;
    cFuzzBytes in(data, size);
    unsigned const pick = in.Word();
    std::string line = pick & 0x8000 ? "[" : "";
    line += rcl[(pick & 0x7fff) % unsigned(sgCommands)].word;
    line += ' ';
    line.append(reinterpret_cast<char const*>(in.Data()), in.Size());
    for (char& c : line)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    // Relative names are the working folder's: the harness's own while the line runs.
    static std::filesystem::path const home = std::filesystem::current_path();
    if (::chdir(sgFolder.c_str()) != 0)
        std::abort();
    Reset();
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    std::filesystem::current_path(home);
    return 0;
}
