/*
 * Sets an extension in place: a comparison of the tail decides whether anything is needed, then
 * the old extension is cut and the new one copied onto the end.
 */
#include "core/filename.h"

#include <cstring>

namespace {

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(char const* name, std::size_t nameLength, char const* ext, std::size_t extLength)
{
    if (extLength > nameLength)
        return false;
    char const* tail = name + (nameLength - extLength);
    for (std::size_t i = 0; i < extLength; ++i) {
        if (FoldCase(tail[i]) != FoldCase(ext[i]))
            return false;
    }
    return true;
}

} // namespace

void FileNameAddExt(char* name, char const* ext)
{
    if (!name || !ext)
        return;
    const std::size_t nameLength = std::strlen(name);
    const std::size_t extLength = std::strlen(ext);
    if (EndsWithNoCase(name, nameLength, ext, extLength))
        return;
    // Looking only after the last slash protects dots in folder names: "a.b/c" with ".png" becomes
    // "a.b/c.png".
    char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    if (char* dot = std::strrchr(base, '.'))
        *dot = 0;
    // The length is measured again because the cut may have shortened name.
    std::memmove(name + std::strlen(name), ext, extLength + 1);
}
