#include "app/configmanager.h"

#include "core/fileconfig.h"

#include <climits>
#include <unistd.h>

namespace {

// The folder of the running executable.
cFileSystemPath ExecutableFolder()
{
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return cFileSystemPath();
    buffer[n] = 0;
    return cFileSystemPath(cWString(buffer, cWString::eUTF8)).Path();
}

} // namespace

cConfigManager* cConfigManager::Instance()
{
    static cConfigManager* sInstance = new cConfigManager();
    return sInstance;
}

cConfigManager::cConfigManager()
    : mRoot(cFileSystemPath(cFileSystemPath::kApplicationData) + L"velmora"),
      mResourceDir(ExecutableFolder() + L"../Resources"),
      mPluginsDir(mResourceDir + L"Plugins")
{
    SelectCurrentConfig();
}

void cConfigManager::Initialize(cFileSystemPath const& resourceFolder, cWString const& root)
{
    mResourceDir = resourceFolder;
    if (!root.IsEmpty())
        mRoot = cFileSystemPath(root);
    SelectCurrentConfig();
}

void cConfigManager::SelectCurrentConfig()
{
    cFileConfig system(mRoot + L"system.ini");
    cWString name = system.Get(L"System", L"Config", L"");
    mCurrentConfigHome = mRoot + (name.IsEmpty() ? cWString(L"default") : name);
}
