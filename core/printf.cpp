#include "core/printf.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

cPrintf::cPrintf(const wchar_t* format, ...)
{
    wchar_t buffer[kMaxLength + 1];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = format ? std::vswprintf(buffer, kMaxLength + 1, format, args) : 0;
    va_end(args);
    if (n >= 0) {
        cWString::operator=(Adopt(cStrRep::Salloc(nullptr, buffer, n, n)));
    } else {
        // Too long for the buffer, or a conversion failed: format without a bound,
        // then keep the first kMaxLength characters (none when formatting fails).
        wchar_t* text = nullptr;
        size_t size = 0;
        int len = 0;
        if (FILE* stream = open_wmemstream(&text, &size)) {
            int r = std::vfwprintf(stream, format, again);
            std::fclose(stream);
            if (r > 0)
                len = r > kMaxLength ? int(kMaxLength) : r;
        }
        cWString::operator=(Adopt(cStrRep::Salloc(nullptr, text, len, len)));
        std::free(text);
    }
    va_end(again);
}
