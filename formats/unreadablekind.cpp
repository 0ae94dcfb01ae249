/*
 * Finds why a file can't be loaded through a chain of tests in which the first match decides: an
 * empty regular file, an icon or cursor, the movie hook's own refusal, then the plain unknown
 * kind. A cLoadRefusal that tests false means no match and lets the chain go on. The warning is
 * that same result, shown with or without the path.
 */
#include "formats/unreadablekind.h"

#include "formats/filereader.h"
#include "formats/formatshooks.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// An icon or cursor file: its directory (reserved 0, type 1 or 2, at least one
// entry) whose first entry points within the file at a BMP info header or a PNG.
bool IsIconFile(char const* path)
{
    cFileReader file(64);
    std::uint8_t head[22];
    if (!path || !file.Open(path) || !file.Read(head, sizeof head))
        return false;
    unsigned const type = GetLE16(head + 2);
    if (GetLE16(head) != 0 || (type != 1 && type != 2) || GetLE16(head + 4) == 0)
        return false;
    // Kept in 64 bits so that the sum below can't wrap: at 0xFFFFFFF0 with size 0x20 gives
    // 0x100000010, past the end, not 0x10.
    std::uint64_t const size = GetLE32(head + 14), at = GetLE32(head + 18);
    std::int64_t const length = file.Length();
    std::uint8_t data[8];
    if (size < sizeof data || at < sizeof head || length < 0 || at + size > std::uint64_t(length) || !file.Seek(at)
        || !file.Read(data, sizeof data))
        return false;
    static std::uint8_t const kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return GetLE32(data) == 40 || std::equal(data, data + 8, kPng);
}

} // namespace

cLoadRefusal OtherKindNotRead(char const* path)
{
    return IsIconFile(path) ? RefuseUnknownKind(eRefusalDetail::kIcon) : cLoadRefusal();
}

cLoadRefusal UnreadableKindRefusal(char const* path)
{
    struct stat st;
    // Devices and pipes can report size 0 too, hence the regular file test.
    if (path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return RefuseUnknownKind(eRefusalDetail::kEmptyFile);
    if (cLoadRefusal other = OtherKindNotRead(path))
        return other;
    if (auto const movie = FormatsHooks().movieRefusal; path && movie)
        if (cLoadRefusal refused = movie(path))
            return refused;
    return RefuseUnknownKind();
}

void WarnUnreadableKind(char const* path, bool named)
{
    WarnLoadRefusal(UnreadableKindRefusal(path), named ? path : nullptr);
}
