// The file-name part of a path.
#pragma once

#include <cstring>

// The text after the last '/': the whole text when there is none, "" when the
// text ends with '/' (a pointer to its terminating zero). Null gives "".
inline char const* FileNameRemovePath(char const* path)
{
    if (!path)
        return "";
    char const* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
