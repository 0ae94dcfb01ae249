#include "pluginhost/scriptdir.h"

#include <string>

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

} // namespace

void ChangeQuorvelDir(char const* folder)
{
    if (folder)
        Folder() = folder;
}

char const* QuorvelDir()
{
    return Folder().c_str();
}
