// cPrintf: a cWString formatted from a wide printf format ("%d", "%.2f", "%ls" for
// a wide C text, ...), cut to its first 8191 characters. The format must be the
// program's own text, never text from a file, a script or the user.
#pragma once

#include "core/wstring.h"

class cPrintf : public cWString {
public:
    enum { kMaxLength = 8191 };
    explicit cPrintf(const wchar_t* format, ...);
};
