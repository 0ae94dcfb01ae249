// Readable cWString values in test failure messages.
#pragma once

#include "core/mbstring.h"
#include "core/wstring.h"

#include <ostream>

inline void PrintTo(const cWString& s, std::ostream* os)
{
    *os << '"' << cMBString(s, cWString::eUTF8).Chars() << '"';
}
