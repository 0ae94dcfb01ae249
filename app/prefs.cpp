#include "app/prefs.h"

#include "core/mbstring.h"

#include <cstring>

int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                   int size)
{
    if (!buffer || size < 1)
        return 0;
    cMBString text(def);
    int n = text.Length();
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.Chars(), n);
    buffer[n] = 0;
    return n;
}
