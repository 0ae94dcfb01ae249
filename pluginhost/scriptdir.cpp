#include "pluginhost/scriptdir.h"

#include <string>

namespace {

// At most this many bytes of the folder are kept.
constexpr std::size_t kMaxFolder = 4095;

std::string& Folder()
{
    static std::string folder = "quorvel";
    return folder;
}

} // namespace

void ChangeQuorvelDir(char const* folder)
{
    if (folder)
        Folder() = std::string(folder).substr(0, kMaxFolder);
}

char const* QuorvelDir()
{
    return Folder().c_str();
}
