/*
 * Keeps one folder string for the whole process, filled on first request and ending in a slash so
 * that a file name can be appended directly.
 */
#include "app/fastsavedir.h"

#include "core/filesystempath.h"

#include <string>

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

} // namespace

char const* FastSaveDir()
{
    std::string& folder = Folder();
    if (folder.empty()) {
        folder = cFileSystemPath(cFileSystemPath::kTemporary).Chars();
        if (folder.empty() || folder.back() != '/')
            folder += '/';
    }
    return folder.c_str();
}

void SetFastSaveDir(char const* folder)
{
    std::string& f = Folder();
    // Empty marks the default, which the next FastSaveDir looks up.
    f = folder ? folder : "";
    if (!f.empty() && f.back() != '/')
        f += '/';
}
