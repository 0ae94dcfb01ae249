/*
 * Keeps the presets in one vector for the whole process. GereCB_CreateAlias appends a record; the
 * three listing functions each copy out one field in vector order, so their indexes match as long
 * as nothing is registered or freed between the calls.
 */
#include "pluginhost/filteralias.h"

#include "pluginhost/pifilterinfo.h"

#include <cstring>
#include <string>

namespace {

struct cFilterAlias {
    cFileSystemPath file;
    cWString name;
    cWString command;
};

// Built at first use, so it is ready whenever a plug-in registers.
std::vector<cFilterAlias>& sgFilterAlias()
{
    static std::vector<cFilterAlias> aliases;
    return aliases;
}

} // namespace

intptr_t GereCB_CreateAlias(PIFilter* filter, intptr_t* block)
{
    auto const* alias = reinterpret_cast<char const*>(block[0]);
    auto const* line = reinterpret_cast<char const*>(block[1]);
    if (!alias || !line)
        return 0;
    PIFilterInfo const* info = InfoOf(filter);
    // The length is bounded by the array size, so a name that fills it without a final 0 is still
    // read correctly.
    std::string name(filter->name, strnlen(filter->name, sizeof filter->name));
    // Plug-in "Blur" with alias "Soft" or "/Soft" gives "Blur/Soft" either way.
    if (alias[0] != '/')
        name += '/';
    name += alias;
    std::string const path(info->path, strnlen(info->path, sizeof info->path));
    sgFilterAlias().push_back({cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)),
                               cWString(name.c_str(), cWString::eDefault), cWString(line, cWString::eDefault)});
    return 1;
}

std::vector<cFileSystemPath> PluginsAliasFiles()
{
    std::vector<cFileSystemPath> files;
    for (cFilterAlias const& a : sgFilterAlias())
        files.push_back(a.file);
    return files;
}

std::vector<cWString> PluginsAliasNames()
{
    std::vector<cWString> names;
    for (cFilterAlias const& a : sgFilterAlias())
        names.push_back(a.name);
    return names;
}

std::vector<cWString> PluginsAliasCmds()
{
    std::vector<cWString> commands;
    for (cFilterAlias const& a : sgFilterAlias())
        commands.push_back(a.command);
    return commands;
}

void FreeFilterAliases()
{
    sgFilterAlias().clear();
    // clear alone would keep the vector's capacity.
    sgFilterAlias().shrink_to_fit();
}
