#include "app/velmoramain.h"

#include "app/configmanager.h"
#include "app/startfiles.h"
#include "app/startupscript.h"
#include "app/vlmain.h"
#include "core/fastwarn.h"
#include "core/savebreak.h"
#include "core/filesystempath.h"
#include "core/wstring.h"
#include "platform/eventloop.h"
#include "platform/filesizesignal.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "pluginhost/scriptdir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

char VelmoraDir[4096];

namespace {

// The file names of the command line as absolute paths. Names that lead to no
// file are kept under the working folder, to be reported when the start files
// are loaded.
std::vector<std::string> StartFiles(int argc, char** argv)
{
    std::vector<std::string> files;
    std::string here;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        here = cwd;
        std::free(cwd);
    }
    for (int i = 1; i < argc; ++i) {
        if (!argv[i][0])
            continue;
        if (char* full = ::realpath(argv[i], nullptr)) {
            files.emplace_back(full);
            std::free(full);
        } else {
            files.push_back(argv[i][0] == '/' || here.empty() ? std::string(argv[i]) : here + "/" + argv[i]);
        }
    }
    return files;
}

} // namespace

int VelmoraMain(int argc, char** argv)
{
    InstallQuitSignals();
    IgnoreFileSizeSignal();
    // A quit during the first reads, the settings files', stops them; the
    // interface's hooks take over from VLMain on.
    cSaveBreakHooks early;
    early.pending = QuitPending;
    SetSaveBreakHooks(early);
    std::vector<std::string> startFiles = StartFiles(argc, argv);

    char folder[4096];
    ExecutableFolder(argc > 0 ? argv[0] : nullptr, folder, sizeof folder - 20);
    // The working folder stays the one the program was started in, so that
    // relative names resolve from there; resources are found by absolute path.
    std::string resources = std::string(folder) + "/../Resources";
    std::string dir;
    if (char* full = ::realpath(resources.c_str(), nullptr)) {
        if (std::strlen(full) < 4000)
            dir = full;
        std::free(full);
    }
    if (dir.empty()) {
        dir = resources;
        if (dir[0] != '/')
            if (char* cwd = ::getcwd(nullptr, 0)) {
                dir = std::string(cwd) + "/" + dir;
                std::free(cwd);
            }
    }
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    std::size_t len = dir.size() < sizeof VelmoraDir - 1 ? dir.size() : sizeof VelmoraDir - 1;
    std::memcpy(VelmoraDir, dir.data(), len);
    VelmoraDir[len] = 0;

    cFileSystemPath path(cWString(VelmoraDir, cWString::eUTF8));
    cConfigManager* config = cConfigManager::Instance();
    config->Initialize(path, cWString());
    config->SetPluginsDir(path + L"Plugins");
    ChangeQuorvelDir((config->GetResourceDir() + L"Devevir").Chars());

    if (!PlatformInit()) {
        FastWarn("The window system cannot be started.");
        return 1;
    }
    // Before anything is loaded for a run that could never end by itself.
    if (NoWindowAndNoScript()) {
        PlatformShutdown();
        return 1;
    }
    for (std::string const& f : startFiles)
        if (!AddStartFile(f.c_str()))
            std::fprintf(stderr, "%s: the name holds a double quote and is not opened.\n", f.c_str());

    int const status = VLMain(0, nullptr);

    FlushIntuiMessages();
    PlatformShutdown();
    return status;
}
