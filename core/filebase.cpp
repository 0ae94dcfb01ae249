/*
 * Builds line reading and text writing on the derived stream's Read and Write.
 */
#include "core/filebase.h"

#include "core/mbstring.h"
#include "core/wstring.h"

int cFileBase::GetString(char* buffer, int size)
{
    if (!buffer || size < 1)
        return 0;
    int count = 0;
    // Leaves room for the closing 0: with size 4, "abcdef" stores "abc" and the rest stays unread.
    while (count < size - 1) {
        unsigned char c;
        if (Read(&c, 1) != 1)
            break;
        if (c == '\r')
            continue;
        if (c == 0)
            break;
        buffer[count++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[count] = 0;
    return count;
}

int cFileBase::PutString(cWString const& text)
{
    cMBString bytes(text);
    return Write(bytes.Chars(), bytes.Length());
}
