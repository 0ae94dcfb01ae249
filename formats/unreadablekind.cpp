#include "formats/unreadablekind.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/formatshooks.h"

#include <sys/stat.h>

namespace {

// "This file is of no known or readable kind."
constexpr int kNoKnownKind = 2355;
// "This file is empty."
constexpr int kEmptyFile = 70103;
// "The pictures of this movie are larger than this program can open."
constexpr int kMovieTooLarge = 70104;

int TextFor(char const* path)
{
    struct stat st;
    if (path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return kEmptyFile;
    auto tooLarge = FormatsHooks().movieTooLarge;
    if (path && tooLarge && tooLarge(path))
        return kMovieTooLarge;
    return kNoKnownKind;
}

} // namespace

void WarnUnreadableKind(char const* path, bool named)
{
    char const* text = GetLocalString(TextFor(path));
    if (named && path)
        HWarnEx("%s\n%s", path, text);
    else
        HWarn(text);
}
