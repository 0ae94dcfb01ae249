#include "projectfile/locatefile.h"

#include "core/mbstring.h"
#include "platform/platformhooks.h"
#include "projectfile/projectfilehooks.h"
#include "tools/toolhooks.h"

#include <unistd.h>

#include <cerrno>

#include <string>
#include <vector>

namespace {

cWString FromUTF8(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

} // namespace

cFileSystemPath WorkingFolderPath(cWString const& name)
{
    if (name.Length() > 0 && name[0] == L'/')
        return cFileSystemPath(name);
    std::vector<char> here(4096);
    while (!::getcwd(here.data(), here.size())) {
        if (errno != ERANGE || here.size() > (1u << 20))
            return cFileSystemPath(name);
        here.resize(here.size() * 2);
    }
    return cFileSystemPath(FromUTF8(here.data())) + name;
}

cFileSystemPath LocateFile(cWString name)
{
    name._GSub(L"\\", 1, L"/", 1);
    cFileSystemPath const itself = WorkingFolderPath(name);
    if (name.IsEmpty() || itself.Exists())
        return itself;

    std::string const resources = nPlatformHooks::ResourceDir();
    std::vector<cFileSystemPath> folders;
    auto add = [&](std::string const& folder) {
        if (!folder.empty())
            folders.push_back(cFileSystemPath(FromUTF8(folder)));
    };
    add(resources);
    if (!resources.empty())
        add(resources + "/data");
    add(nToolHooks::ConfigHome());
    add(nProjectFileHooks::PluginsDir());
    folders.push_back(cFileSystemPath(cFileSystemPath::kHome));
    add(nProjectFileHooks::ScriptDir());
    folders.push_back(cFileSystemPath(cFileSystemPath::kApplicationData));
    folders.push_back(cFileSystemPath(cFileSystemPath::kTemporary));
    for (cFileSystemPath const& folder : folders) {
        cFileSystemPath const candidate = folder + name;
        if (candidate.Exists())
            return candidate;
    }
    return itself;
}
