/*
 * Keeps the two folder paths in function-local strings that the load functions fill and the
 * getters return as C strings. A pointer from a getter is good only until the next store to the
 * same string.
 */
#include "app/workfolders.h"

#include "app/configmanager.h"
#include "app/prefs.h"
#include "core/mbstring.h"

#include <string>

namespace {

constexpr size_t kFolderSize = 4096;

std::string& Plugins()
{
    static std::string folder;
    return folder;
}

std::string& Brushes()
{
    static std::string folder;
    return folder;
}

void Store(std::string& to, char const* text)
{
    to = text;
    if (to.size() > kFolderSize - 1)
        to.resize(kFolderSize - 1);
}

} // namespace

char const* PluginsDir()
{
    // An empty string is filled on demand, so LoadPluginsDir finds a default here even when nobody
    // asked for the folder before.
    if (Plugins().empty())
        Store(Plugins(), cConfigManager::Instance()->GetPluginsDir().Chars());
    return Plugins().c_str();
}

char const* BrushDir()
{
    return Brushes().c_str();
}

void LoadPluginsDir()
{
    const cWString def(PluginsDir(), cWString::eUTF8);
    Store(Plugins(), cMBString(LoadPrefString(L"Main", L"PluginsDir", def), cWString::eUTF8).Chars());
}

void LoadBrushDir()
{
    Store(Brushes(), cConfigManager::Instance()->GetCurrentConfigHome(L"brushes").Chars());
}
