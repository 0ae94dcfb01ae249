/*
 * Compares, cuts and replaces the extension at the end of an 8-bit name, editing the caller's
 * buffer in place. FileNameAddExt asks test_ext first and goes on to FaitExtension only when the
 * ending differs, so a name that already fits is never rewritten.
 */
#include "formats/imagefilename.h"

#include "core/warn.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

int test_ext(char const* name, char const* ext)
{
    if (!name || !ext)
        return -1;
    std::size_t const n = std::strlen(name), e = std::strlen(ext);
    if (e > n)
        return -1;
    char const* tail = name + n - e;
    for (std::size_t i = 0; i < e; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(ext[i])))
            return -1;
    return 0;
}

void FileNameRemoveExt(char* name)
{
    if (!name)
        return;
    std::size_t const n = std::strlen(name);
    // Looks back from the end: "a.jpg" is cut at back 4, while "a.jpeg" has its dot at 5 and stays
    // whole. A dot at index 0 also ends the search, so ".gif" is kept.
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        std::size_t const at = n - back;
        if (name[at] == '.') {
            if (at > 0)
                name[at] = 0;
            return;
        }
    }
}

char* FaitExtension(char* name, std::size_t size, char const* ext)
{
    if (!name || !ext)
        return nullptr;
    std::size_t cut = std::strlen(name);
    // Stopping at a slash keeps a dot in a directory name from being taken: "a.b/c" gets ext
    // appended at its end.
    for (std::size_t i = cut; i-- > 0;) {
        if (name[i] == '/')
            break;
        if (name[i] == '.') {
            cut = i;
            break;
        }
    }
    // The 1 is for the terminating zero; testing before the copy leaves name untouched on failure.
    if (cut + std::strlen(ext) + 1 > size)
        return nullptr;
    std::strcpy(name + cut, ext);
    return name;
}

char* FileNameAddExt(char* name, std::size_t size, char const* ext)
{
    if (!name || !ext)
        return nullptr;
    if (test_ext(name, ext) == 0)
        return name;
    return FaitExtension(name, size, ext);
}

void WarnFileErreur(char const* text)
{
    // Read before any other call, which could change errno.
    int const err = errno;
    HWarnEx("%s\n%s", text ? text : "", std::strerror(err));
}
