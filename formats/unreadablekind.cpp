#include "formats/unreadablekind.h"

#include "formats/formatshooks.h"

#include <sys/stat.h>

cLoadRefusal UnreadableKindRefusal(char const* path)
{
    struct stat st;
    if (path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return RefuseUnknownKind(eRefusalDetail::kEmptyFile);
    if (auto const movie = FormatsHooks().movieRefusal; path && movie)
        if (cLoadRefusal refused = movie(path))
            return refused;
    return RefuseUnknownKind();
}

void WarnUnreadableKind(char const* path, bool named)
{
    WarnLoadRefusal(UnreadableKindRefusal(path), named ? path : nullptr);
}
