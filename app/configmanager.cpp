#include "app/configmanager.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/unreadconfig.h"
#include "core/fileutils.h"
#include "platform/mousechange.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"

#include <climits>
#include <unistd.h>

namespace {

cConfigManager* sgInstance = nullptr;

// The root's name under the application-data folder: the program's name.
constexpr wchar_t kTreeName[] = L"velmora";
constexpr wchar_t kModelName[] = L"default config";
constexpr wchar_t kDefaultName[] = L"default";
constexpr wchar_t kTreeFile[] = L"system.ini";
constexpr wchar_t kConfigFile[] = L"config.ini";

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
    if (!sgInstance)
        sgInstance = new cConfigManager();
    return sgInstance;
}

void cConfigManager::DeleteInstance()
{
    delete sgInstance;
    sgInstance = nullptr;
}

cConfigManager::cConfigManager()
    : mResourceDir(ExecutableFolder() + L"../Resources"),
      mPluginsDir(mResourceDir + L"Plugins"),
      mInitialized(false),
      mCurrentFile(nullptr),
      mSystemFile(nullptr)
{
}

cConfigManager::~cConfigManager()
{
    delete mCurrentFile;
    delete mSystemFile;
}

bool cConfigManager::IsValidName(cWString const& name)
{
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    for (int i = 0; i < name.Length(); ++i) {
        wchar_t c = name.Chars()[i];
        // Path separators (a backslash also splits a path) and the end of a C text.
        if (c == L'/' || c == L'\\' || c == 0)
            return false;
    }
    return true;
}

void cConfigManager::EnsureInitialized()
{
    if (!mInitialized)
        Initialize(mResourceDir, cWString());
}

int cConfigManager::FindName(cWString const& name) const
{
    for (int i = 0; i < mNames.Count(); ++i)
        if (Compare(mNames[i], name) == 0)
            return i;
    return -1;
}

void cConfigManager::ListFolders(cArray<cWString>& names) const
{
    cArray<cWString> entries;
    nOS::nFileUtils::Directory(mRoot, entries);
    for (int i = 0; i < entries.Count(); ++i)
        if (nOS::nFileUtils::Type(mRoot + entries[i]) == 2)
            names.Append(entries[i]);
}

bool cConfigManager::MakeFromModel(cWString const& name)
{
    const cFileSystemPath folder = mRoot + name;
    // A missing model copies nothing and leaves an empty configuration.
    bool copied = nOS::nFileUtils::Copy(mResourceDir + kModelName, folder);
    bool made = nOS::nFileUtils::MkDir(folder, false, 0777);
    return copied && made;
}

void cConfigManager::Initialize(cFileSystemPath const& resourceFolder, cWString const& root)
{
    mInitialized = true;
    // A new start: the files read from now on are said, once, when the program
    // is ready to say them.
    ForgetSaidNotReadWhole();
    mResourceDir = resourceFolder;
    mRoot = root.IsEmpty() ? cFileSystemPath(cFileSystemPath::kApplicationData) + kTreeName
                           : cFileSystemPath(root);
    mNames = cArray<cWString>();
    mCurrentName = cWString();
    mCurrentHome = cFileSystemPath();
    delete mCurrentFile;
    mCurrentFile = nullptr;
    delete mSystemFile;
    mSystemFile = nullptr;

    // A first start: the tree with a copy of the model. The folders above it
    // are made too (a new account may have no ~/.config yet).
    if (!mRoot.Exists()) {
        nOS::nFileUtils::MkDir(mRoot, true, 0777);
        MakeFromModel(kDefaultName);
    }

    const cFileSystemPath treeFile = mRoot + kTreeFile;
    if (!treeFile.Exists()) {
        cFileConfig system(treeFile);
        cWString name;
        if (nOS::nFileUtils::Type(mRoot + kDefaultName) == 2) {
            name = kDefaultName;
        } else {
            cArray<cWString> folders;
            ListFolders(folders);
            if (folders.Count() > 0) {
                name = folders[0];
            } else {
                MakeFromModel(kDefaultName);
                name = kDefaultName;
            }
        }
        system.Set(L"System", L"Config", name);
        cError::Delete(system.SaveChange());
    }

    ListFolders(mNames);
    mSystemFile = new cFileConfig(treeFile);
    // Something at the name that is no file (a folder, FIFO) is told once too.
    ::SayIfNotReadWhole(*mSystemFile);

    // The named configuration, else the first one, else a new "default": one
    // is always current, since every preference access needs it.
    if (mSystemFile->Exists(L"System", L"Config")) {
        cWString name = mSystemFile->Get(L"System", L"Config", L"");
        if (name.IsEmpty())
            name = kDefaultName;
        if (UseConfig(name))
            return;
    }
    if (mNames.Count() > 0) {
        UseConfig(mNames[0]);
        return;
    }
    // Even when the folder cannot be made, a configuration is current (in memory).
    MakeFromModel(kDefaultName);
    mNames.Append(cWString(kDefaultName));
    Select(kDefaultName);
}

cFileSystemPath const& cConfigManager::GetRoot()
{
    EnsureInitialized();
    return mRoot;
}

cArray<cWString> const& cConfigManager::GetConfigNames()
{
    EnsureInitialized();
    return mNames;
}

cWString cConfigManager::GetCurrentConfigName()
{
    EnsureInitialized();
    return mCurrentName;
}

cFileSystemPath const& cConfigManager::GetCurrentConfigHome()
{
    EnsureInitialized();
    return mCurrentHome;
}

cFileSystemPath cConfigManager::GetCurrentConfigHome(cWString const& sub)
{
    EnsureInitialized();
    return mCurrentHome + sub;
}

cFileConfig* cConfigManager::GetCurrentConfigFile()
{
    EnsureInitialized();
    return mCurrentFile;
}

void cConfigManager::Select(cWString const& name)
{
    mCurrentName = name;
    mCurrentHome = mRoot + name;
    delete mCurrentFile;
    mCurrentFile = nullptr;

    if (nOS::nFileUtils::Type(mCurrentHome) != 2)
        MakeFromModel(name);
    if (FindName(name) < 0)
        mNames.Append(name);
    mCurrentFile = new cFileConfig(mCurrentHome + kConfigFile);
    ::SayIfNotReadWhole(*mCurrentFile);

    // Recorded at once (unless the file names it already); the copy held since
    // Initialize stays as it was read.
    cFileConfig system(mRoot + kTreeFile);
    if (!system.Exists(L"System", L"Config") || system.Get(L"System", L"Config", L"") != name) {
        system.Set(L"System", L"Config", name);
        cError::Delete(system.SaveChange());
    }
}

int cConfigManager::UseConfig(cWString const& name)
{
    EnsureInitialized();
    if (!IsValidName(name))
        return 0;
    // A configuration whose folder cannot exist (a file is in its way) is not used.
    if (nOS::nFileUtils::Type(mRoot + name) != 2) {
        MakeFromModel(name);
        if (nOS::nFileUtils::Type(mRoot + name) != 2)
            return 0;
    }
    Select(name);
    return 1;
}

cError* cConfigManager::NewConfig(cWString const& name)
{
    EnsureInitialized();
    if (FindName(name) >= 0)
        return cError::New("cConfigManager", "NewConfig", "Config already exists");
    if (!IsValidName(name))
        return cError::New("cConfigManager", "NewConfig", "Invalid config name");
    cBusyPointer busy;
    if (!MakeFromModel(name))
        return cError::New("cConfigManager", "NewConfig", "Copy failed");
    mNames.Append(name);
    Select(name);
    return nullptr;
}

cError* cConfigManager::DeleteConfig(cWString const& name)
{
    EnsureInitialized();
    int index = FindName(name);
    if (index < 0)
        return cError::New("cConfigManager", "DeleteConfig", "Config doesn't exists");
    // The folder always holds its files: it goes with everything in it.
    if (!nOS::nFileUtils::Remove(mRoot + name, true))
        return cError::New("cConfigManager", "DeleteConfig", "Remove failed");
    mNames.Remove(index);
    if (mNames.Count() == 0) {
        MakeFromModel(kDefaultName);
        mNames.Append(cWString(kDefaultName));
    }
    Select(mNames[0]);
    return nullptr;
}

void cConfigManager::SayIfNotReadWhole()
{
    StartSayingNotReadWhole();
}
