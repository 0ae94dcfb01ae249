/*
 * Keeps one folder path that ends in a slash, and falls back to the temporary folder while none is
 * set.
 */
#include "platform/fastsavedir.h"

#include "core/filesystempath.h"

#include <string>

namespace {

constexpr size_t kFolderSize = 4096;

std::string& Folder()
{
    static std::string folder;
    return folder;
}

std::string WithSlash(std::string folder)
{
    // Leaves room for the slash and a terminator: 4094 + 1 + 1 = 4096.
    if (folder.size() > kFolderSize - 2)
        folder.resize(kFolderSize - 2);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

char const* DefaultFastSaveDir()
{
    static std::string folder;
    // The returned pointer may hold only until the next call, which rebuilds the string.
    folder = WithSlash(cFileSystemPath(cFileSystemPath::kTemporary).Chars());
    return folder.c_str();
}

char const* FastSaveDir()
{
    std::string& folder = Folder();
    if (folder.empty())
        folder = DefaultFastSaveDir();
    return folder.c_str();
}

void SetFastSaveDir(char const* folder)
{
    Folder() = folder && *folder ? WithSlash(folder) : std::string(DefaultFastSaveDir());
}
